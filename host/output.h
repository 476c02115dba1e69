#pragma once
// Where the trace goes: a file descriptor (the trace file or standard output)
// behind a stream. A flush hands what was written to a writer thread of its
// own, which writes it out within a millisecond: the host flushes after every
// frame that wrote lines, and a write(2) there would cost more than a headless
// frame does. A failed write is kept with the system's reason, so the run can
// say why it stopped ("No space left on device").
#include <array>
#include <atomic>
#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>

namespace host {

class FdOutput final : public std::streambuf {
public:
    // `owned`: the descriptor is closed with close() or the destructor.
    FdOutput(int fd, bool owned);
    ~FdOutput() override;
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;

    int fd() const { return fd_; }
    // Why a write (or the close) failed; "" while everything landed.
    std::string failure() const;
    // Writes out everything handed over, stops the writer and closes an owned
    // descriptor; false once anything failed. A stream that is not owned takes
    // writes after it, written at once.
    bool close();

protected:
    int overflow(int c) override;
    int sync() override;

private:
    bool handOver();  // the put area to the writer; false once a write failed
    void writeLoop();
    void writeOut(const std::string& bytes);

    int fd_;
    bool owned_;
    std::array<char, 64 * 1024> buffer_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // told of a close, and of room in a full outbox
    std::string outbox_;               // handed over, not yet written
    bool closing_ = false;
    std::string failure_;
    std::atomic<bool> failed_{false};
    std::thread writer_;
};

// Opens (or creates, emptied) the trace file. Never waits: a FIFO that nobody
// reads is refused. -1 with the system's reason in `why` on failure.
int openTraceFile(const std::string& path, std::string& why);

// The reason a stream's writes failed: its FdOutput's, or a general one.
std::string writeFailure(const std::ostream& stream);

}  // namespace host
