#pragma once
// Where the trace goes: a file descriptor (the trace file or standard output)
// behind a stream. A failed write is kept with the system's reason, so the run
// can say why it stopped ("No space left on device").
#include <array>
#include <iosfwd>
#include <streambuf>
#include <string>

namespace host {

class FdOutput final : public std::streambuf {
public:
    // `owned`: the descriptor is closed with close() or the destructor.
    FdOutput(int fd, bool owned) : fd_(fd), owned_(owned) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ~FdOutput() override;
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;

    int fd() const { return fd_; }
    // Why a write (or the close) failed; "" while everything landed.
    const std::string& failure() const { return failure_; }
    // Writes what is left and closes an owned descriptor; false once anything failed.
    bool close();

protected:
    int overflow(int c) override;
    int sync() override;

private:
    bool drain();

    int fd_;
    bool owned_;
    std::string failure_;
    std::array<char, 64 * 1024> buffer_;
};

// Opens (or creates, emptied) the trace file. Never waits: a FIFO that nobody
// reads is refused. -1 with the system's reason in `why` on failure.
int openTraceFile(const std::string& path, std::string& why);

// The reason a stream's writes failed: its FdOutput's, or a general one.
std::string writeFailure(const std::ostream& stream);

}  // namespace host
