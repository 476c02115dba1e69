#pragma once
// The `quenmorrow` command: options, script, trace output and exit status.
//
//   quenmorrow [options] [SCRIPT]
//   quenmorrow --window [options] [SCRIPT]
//
// Exit status: 0 when the script ran to its end (or the game ended the app) and
// for --help and --version, 1 when the run recorded an `error` line or the trace
// could not be written, 2 for a usage or script error, 128 + N when signal N
// (SIGTERM, SIGINT, SIGHUP) stopped the run.
#include <iosfwd>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

struct CommandLine {
    Options options;
    std::string script;     // empty: the built-in demo; "-": standard input
    std::string tracePath;  // empty: standard output
    bool storeGiven = false;
    bool window = false;    // shown in a window, in real time; no script: a person plays
    bool help = false;
    bool version = false;
};

// Returns what is wrong with the arguments (without the program name), or "".
std::string parseCommandLine(const std::vector<std::string>& args, CommandLine& out);

const char* usageText();

// `in` is the descriptor a SCRIPT of "-" is read from (standard input).
int runCommand(const std::vector<std::string>& args, int in, std::ostream& out, std::ostream& err);

}  // namespace host
