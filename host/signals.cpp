#include "host/signals.h"

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What a handler may touch: a flag and a pipe. They are the process's because
// signals are.
volatile std::sig_atomic_t caughtSignal = 0;
int wakePipe[2] = {-1, -1};
struct sigaction previous[std::size(kStopSignals)];

void onStopSignal(int signal) {
    const int savedErrno = errno;
    if (caughtSignal == 0) caughtSignal = signal;
    const char byte = 1;
    if (wakePipe[1] >= 0) (void)!::write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals() {
    caughtSignal = 0;
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    for (const int s : kStopSignals) sigaddset(&stop.sa_mask, s);
    // No SA_RESTART: a wait in a system call ends, and the run gets to look.
    stop.sa_flags = 0;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        ::sigaction(kStopSignals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &stop, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) ::sigaction(kStopSignals[i], &previous[i], nullptr);
    for (int& fd : wakePipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int StopSignals::caught() { return caughtSignal; }

const volatile std::sig_atomic_t* StopSignals::flag() { return &caughtSignal; }

int StopSignals::wakeFd() const { return wakePipe[0]; }

std::string signalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
    }
}

}  // namespace host
