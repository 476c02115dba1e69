#pragma once
// A program the test starts (the quenmorrow command, xdotool, import): its
// output goes to files, it goes with the test, and the test waits for it with a
// time limit.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace wintest {

class Child {
public:
    using Env = std::vector<std::pair<std::string, std::string>>;

    // `display` empty: started with no DISPLAY at all. `env`: variables set on top.
    Child(const std::vector<std::string>& args, const std::string& display, const std::string& outFile,
          const std::string& errFile, const Env& env = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit status, or -1 when it was still running at the limit (it is then killed).
    int wait(std::chrono::milliseconds limit);
    // Sends `signal` to the program.
    void signal(int signal);
    // Wall time from the start to the exit.
    std::chrono::duration<double> ran() const { return ended_ - started_; }

private:
    pid_t pid_ = 0;
    std::chrono::steady_clock::time_point started_, ended_;
};

// What a file holds (what a program wrote), or empty when there is none.
std::string readFile(const std::string& path);

// Runs to its end (at most `limit`) and returns its exit status.
int runTool(const std::vector<std::string>& args, const std::string& display,
            std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace wintest
