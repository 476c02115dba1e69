#pragma once
// The files a run reads and writes, checked before anything is written: an output
// that is also the script, the store or another output would be written over.
#include <string>
#include <vector>

namespace host {

struct RunFile {
    std::string name;  // as messages show it: "the trace file t.txt", "standard output"
    std::string path;  // empty when only `fd` names it
    int fd = -1;       // an open descriptor (standard input or output), or -1
    bool written = false;
};

// What is wrong when an output is the same file as another of `files`: the same
// path, or the same regular file (device and inode) by any name. "" when none is.
std::string sharedOutput(const std::vector<RunFile>& files);

}  // namespace host
