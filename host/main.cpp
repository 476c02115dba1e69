#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/command.h"
#include "host/output.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Standard output through its descriptor: a failed write then says why.
    host::FdOutput stdoutFd(STDOUT_FILENO, false);
    std::ostream out(&stdoutFd);
    const int status = host::runCommand(args, STDIN_FILENO, out, std::cerr);
    // A run reports its own trace failures; this catches --help's and --version's.
    if ((!out.flush() || !stdoutFd.close()) && status == 0) {
        std::cerr << "quenmorrow: cannot write to standard output: " << stdoutFd.failure() << '\n';
        return 1;
    }
    return status;
}
