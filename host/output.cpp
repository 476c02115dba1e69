#include "host/output.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ostream>
#include <system_error>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace host {
namespace {

// How long handed-over lines may wait for the writer, and how much of them may
// wait before the run waits for the writer instead (a reader that stops reading
// a pipe must not make the run's memory grow).
constexpr auto kWriteInterval = std::chrono::milliseconds(1);
constexpr std::size_t kMaxOutbox = 1 << 20;

}  // namespace

FdOutput::FdOutput(int fd, bool owned) : fd_(fd), owned_(owned) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // The stop signals go to the run's own thread, which looks at them between ticks.
    sigset_t stops, previous;
    sigemptyset(&stops);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, s);
    ::pthread_sigmask(SIG_BLOCK, &stops, &previous);
    writer_ = std::thread([this] { writeLoop(); });
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

FdOutput::~FdOutput() { close(); }

std::string FdOutput::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

bool FdOutput::handOver() {
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    if (pending > 0 && !writer_.joinable()) {
        // Closed: whatever still comes is written at once.
        writeOut(std::string(pbase(), pending));
    } else if (pending > 0) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return outbox_.size() < kMaxOutbox || failed_; });
        // After a failure nothing more is written: the trace on disk stays a run
        // of whole lines up to the failure, never one with a hole in it.
        if (!failed_) outbox_.append(pbase(), pending);
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return !failed_;
}

int FdOutput::overflow(int c) {
    if (!handOver()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutput::sync() { return handOver() ? 0 : -1; }

void FdOutput::writeLoop() {
    std::string bytes;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Woken by the clock rather than by each hand-over, which would cost the
        // run a system call per frame again.
        changed_.wait_for(lock, kWriteInterval, [&] { return closing_; });
        const bool last = closing_;
        bytes.swap(outbox_);
        lock.unlock();
        changed_.notify_all();
        writeOut(bytes);
        bytes.clear();
        lock.lock();
        if (last && outbox_.empty()) return;
    }
}

void FdOutput::writeOut(const std::string& bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (!failed_ && p < end) {
        const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(end - p));
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            p += n;
            continue;
        }
        const std::string why = std::generic_category().message(n < 0 ? errno : EIO);
        std::lock_guard lock(mutex_);
        failure_ = why;
        failed_ = true;
    }
}

bool FdOutput::close() {
    if (writer_.joinable()) {
        handOver();
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        writer_.join();
    }
    if (owned_ && fd_ >= 0) {
        if (::close(fd_) != 0 && !failed_) {
            std::lock_guard lock(mutex_);
            failure_ = std::generic_category().message(errno);
            failed_ = true;
        }
        fd_ = -1;
    }
    return !failed_;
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
    if (const auto* out = dynamic_cast<const FdOutput*>(stream.rdbuf())) {
        if (std::string why = out->failure(); !why.empty()) return why;
    }
    return "the write failed";
}

}  // namespace host
