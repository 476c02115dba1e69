#include "host/output.h"

#include <cerrno>
#include <ostream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace host {

FdOutput::~FdOutput() {
    if (owned_) close();
}

bool FdOutput::drain() {
    const char* p = pbase();
    while (failure_.empty() && p < pptr()) {
        const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure_ = std::generic_category().message(n < 0 ? errno : EIO);
        else p += n;
    }
    // After a failure nothing more is written: the trace on disk stays a run of
    // whole lines up to the failure, never one with a hole in it.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return failure_.empty();
}

int FdOutput::overflow(int c) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutput::sync() { return drain() ? 0 : -1; }

bool FdOutput::close() {
    drain();
    if (owned_ && fd_ >= 0) {
        if (::close(fd_) != 0 && failure_.empty()) failure_ = std::generic_category().message(errno);
        fd_ = -1;
    }
    return failure_.empty();
}

int openTraceFile(const std::string& path, std::string& why) {
    // O_NONBLOCK for the opening only: a FIFO without a reader fails at once
    // instead of holding the run before it starts.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = errno == ENXIO ? "it is a FIFO that nobody reads" : std::generic_category().message(errno);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        why = std::generic_category().message(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string writeFailure(const std::ostream& stream) {
    if (const auto* out = dynamic_cast<const FdOutput*>(stream.rdbuf()); out && !out->failure().empty()) {
        return out->failure();
    }
    return "the write failed";
}

}  // namespace host
