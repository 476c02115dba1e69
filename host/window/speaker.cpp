#include "host/window/speaker.h"

#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace window {

Speaker::Speaker(std::string program) : program_(std::move(program)) {}

Speaker::~Speaker() { stop(); }

void Speaker::say(const std::string& text) {
    stop();
    if (text.empty()) return;
    // The text goes in on standard input, so that one starting with '-' is never
    // taken for an option; what the program says of a missing sound device is
    // not the game's business and goes nowhere.
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    std::string voice = "en-us";
    std::string fromInput = "--stdin";
    argv.push_back(program_.data());
    argv.push_back(const_cast<char*>("-v"));
    argv.push_back(voice.data());
    argv.push_back(fromInput.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    if (failed == 0) {
        pid_ = pid;
        // A voice that dies early must not take the game with it through SIGPIPE.
        const auto old = std::signal(SIGPIPE, SIG_IGN);
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t n = ::write(in[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        std::signal(SIGPIPE, old);
    }
    ::close(in[1]);
}

void Speaker::stop() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

void Speaker::reap() {
    if (pid_ != 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
}

}  // namespace window
