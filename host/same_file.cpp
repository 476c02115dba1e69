#include "host/same_file.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace host {
namespace {

// Only regular files count by inode: a terminal or /dev/null on both standard
// input and output is no clash.
std::optional<std::pair<dev_t, ino_t>> regularFile(const RunFile& f) {
    struct stat st {};
    const int rc = f.path.empty() ? ::fstat(f.fd, &st) : ::stat(f.path.c_str(), &st);
    if (rc != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

// The path with its links followed as far as they exist: "t" and "./t" are one.
std::string canonical(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal().string() : p.string();
}

}  // namespace

std::string sharedOutput(const std::vector<RunFile>& files) {
    std::vector<std::optional<std::pair<dev_t, ino_t>>> ids;
    std::vector<std::string> paths;
    for (const auto& f : files) {
        ids.push_back(regularFile(f));
        paths.push_back(canonical(f.path));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (!files[i].written && !files[j].written) continue;
            const bool samePath = !paths[i].empty() && paths[i] == paths[j];
            const bool sameFile = ids[i] && ids[i] == ids[j];
            if (samePath || sameFile) {
                const RunFile& out = files[j].written ? files[j] : files[i];
                const RunFile& other = &out == &files[j] ? files[i] : files[j];
                return out.name + " is the same file as " + other.name + ": it would be written over";
            }
        }
    }
    return {};
}

}  // namespace host
