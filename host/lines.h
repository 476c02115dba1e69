#pragma once
// A script read a line at a time, from a file descriptor (a file or a pipe, where
// each line plays as it comes) or from a text in memory. Memory stays that of one
// line whatever the script's length.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class LineReader {
public:
    // Far longer than any command, a snapshot's file name included; a longer line
    // is a script error rather than memory without bound.
    static constexpr std::size_t kMaxLineBytes = 8192;

    enum class Status {
        Line,         // `line` holds the next line, without its "\n"
        End,          // no more lines
        TooLong,      // the line is longer than kMaxLineBytes (`line` holds its start)
        Failed,       // reading failed: failure() says why
        Interrupted,  // `wakeFd` became readable while the reader waited
    };

    // Reads `fd`, which stays open. While waiting for input it also watches
    // `wakeFd` (when >= 0): a stop asked for by a signal ends the wait.
    explicit LineReader(int fd, int wakeFd = -1);
    // Reads `text`, which must outlive the reader.
    explicit LineReader(std::string_view text);

    // A UTF-8 byte-order mark at the start of the first line is skipped.
    Status next(std::string& line);
    const std::string& failure() const { return failure_; }

private:
    Status fill();  // refills `pending_`; Line when it read something

    int fd_ = -1;
    int wakeFd_ = -1;
    bool atEnd_ = false;
    bool first_ = true;
    std::string_view pending_;  // read and not yet handed out
    std::unique_ptr<std::array<char, 64 * 1024>> buffer_;
    std::string failure_;
};

}  // namespace host
