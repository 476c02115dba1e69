/*
 * Cuts a byte stream into lines, chunk by chunk. next() copies from `pending_` into the caller's
 * string and calls fill() only once `pending_` is used up, because a refill overwrites the buffer
 * it points into. A line may therefore span several chunks.
 */
#include "host/lines.h"

#include <cerrno>
#include <system_error>

#include <poll.h>
#include <unistd.h>

namespace host {

namespace {
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
}

LineReader::LineReader(int fd, int wakeFd)
    : fd_(fd), wakeFd_(wakeFd), buffer_(std::make_unique<std::array<char, 64 * 1024>>()) {}

// At its end from the start, so fill() returns before it touches the descriptor or the buffer,
// neither of which is set here.
LineReader::LineReader(std::string_view text) : atEnd_(true), pending_(text) {}

LineReader::Status LineReader::fill() {
    if (atEnd_) return Status::End;
    for (;;) {
        // Waits for input or a stop, whichever comes first; a signal's handler
        // makes `wakeFd_` readable, so one that lands just before the wait still counts.
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = ::poll(fds, wakeFd_ >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        // Tested before the read, so a stop wins even when input is ready too.
        if (wakeFd_ >= 0 && (fds[1].revents & POLLIN)) return Status::Interrupted;
        const ssize_t n = ::read(fd_, buffer_->data(), buffer_->size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) break;
        if (n == 0) {
            atEnd_ = true;
            return Status::End;
        }
        pending_ = std::string_view(buffer_->data(), static_cast<std::size_t>(n));
        return Status::Line;
    }
    // Both breaks directly follow the failed call, so errno still holds its reason.
    failure_ = std::generic_category().message(errno);
    return Status::Failed;
}

LineReader::Status LineReader::next(std::string& line) {
    line.clear();
    bool any = false;  // a last line without its "\n" is a line too
    for (;;) {
        const auto nl = pending_.find('\n');
        const std::size_t take = nl == std::string_view::npos ? pending_.size() : nl;
        // With 8000 bytes held and 500 to add, 192 are copied and the line is refused; exactly
        // 8192 bytes still pass.
        if (line.size() + take > kMaxLineBytes) {
            line.append(pending_.substr(0, kMaxLineBytes - line.size()));
            pending_ = {};
            return Status::TooLong;
        }
        line.append(pending_.substr(0, take));
        // An empty line counts through its "\n": "a\n\nb" gives "a", "" and "b", then End.
        any = any || take > 0 || nl != std::string_view::npos;
        if (nl != std::string_view::npos) {
            pending_.remove_prefix(nl + 1);
            break;
        }
        pending_ = {};
        const Status got = fill();
        if (got == Status::End) {
            if (!any) return Status::End;
            break;
        }
        if (got != Status::Line) return got;
    }
    if (first_ && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) line.erase(0, kByteOrderMark.size());
    first_ = false;
    return Status::Line;
}

}  // namespace host
