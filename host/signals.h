#pragma once
// SIGTERM, SIGINT and SIGHUP for the length of a run. Instead of killing the
// process wherever it is, each asks the run to stop at its next tick: the trace
// is then written out whole and the store stays as the game last saved it. The
// command exits with 128 + the signal's number, as a shell reports a signal.
#include <csignal>
#include <string>

namespace host {

class StopSignals {
public:
    // Catches the three, except one that was ignored when the process started
    // (nohup, a background job): that stays ignored. One at a time per process.
    StopSignals();
    // Puts back the handlers that were there before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal that asked to stop, or 0; and the flag that holds it.
    static int caught();
    static const volatile std::sig_atomic_t* flag();
    // Readable once a signal has come, so that a wait for input can watch it.
    int wakeFd() const;
};

// "SIGTERM", "SIGINT", "SIGHUP"; else "signal N".
std::string signalName(int signal);

}  // namespace host
