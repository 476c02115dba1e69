/*
 * Runs a program in a forked copy of the test process and collects its exit status by polling. The
 * constructor returns in the parent at once, while the forked half sets up its environment and
 * output files and then turns into the program. pid_ is the state the methods share: above zero it
 * names a process still to be reaped, and wait() zeroes it after reaping, so that signal() and the
 * destructor then do nothing. ran() is meaningful only after wait() has seen the program end
 * within its limit.
 */
#include "child.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wintest {

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

Child::Child(const std::vector<std::string>& args, const std::string& display, const std::string& outFile,
             const std::string& errFile, const Env& env)
    : started_(std::chrono::steady_clock::now()) {
    pid_ = ::fork();
    // The parent leaves here. A failed fork leaves -1, which the pid_ > 0 checks skip, so wait()
    // then returns -1 at once.
    if (pid_ != 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (display.empty()) ::unsetenv("DISPLAY");
    else ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outFile.empty() ? "/dev/null" : outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.empty() ? "/dev/null" : errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

Child::~Child() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void Child::signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

int Child::wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            ended_ = std::chrono::steady_clock::now();
            pid_ = 0;
            // A program ended by a signal reports 128 plus its number, as a shell does: SIGKILL,
            // 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= until) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

int runTool(const std::vector<std::string>& args, const std::string& display, std::chrono::milliseconds limit) {
    Child tool(args, display, "", "");
    return tool.wait(limit);
}

}  // namespace wintest
