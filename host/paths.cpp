/*
 * Works out file locations from the build, the running executable and the environment.
 * projectPath() probes a list of places in order and takes the first that exists, while
 * defaultStorePath() settles on one base folder and creates what is missing below it. Filesystem
 * errors come back through error codes instead of exceptions.
 */
#include "host/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace host {

std::string projectPath(std::string_view relative) {
    std::vector<fs::path> candidates;
#ifdef QM_SOURCE_DIR
    candidates.push_back(fs::path(QM_SOURCE_DIR) / relative);
#endif
    std::error_code ec;
    // A build folder sits one or two levels below the project (build/default).
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        // For /p/build/default/host this tries /p/build/default, /p/build and /p. The count also
        // ends the walk at "/", whose parent is itself.
        for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
            candidates.push_back(dir / relative);
        }
    }
    // Added unconditionally, so the list is never empty and front() below is valid.
    candidates.push_back(fs::path(relative));
    for (const auto& c : candidates) {
        if (fs::exists(c, ec)) return c.string();
    }
    return candidates.front().string();
}

std::string defaultStorePath(std::string& error, std::string& note) {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored: they would depend on the current folder.
    const bool relative = xdg && *xdg && !fs::path(xdg).is_absolute();
    if (relative) {
        note = "XDG_DATA_HOME=" + std::string(xdg) + " is ignored: it is not an absolute path";
    }
    // An empty variable counts as unset. A relative one falls through to HOME with `note` filled
    // in, so a note can accompany a usable path.
    if (xdg && *xdg && !relative) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        error = relative ? note + ", and HOME is not set: no place for the store (use --store FILE)"
                         : "no place for the store: neither XDG_DATA_HOME nor HOME is set (use --store FILE)";
        return {};
    }
    const fs::path dir = base / "quenmorrow";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The code is tested, not the result, which is false for a folder that already exists.
    if (ec) {
        error = "cannot create the store folder " + dir.string() + ": " + ec.message();
        return {};
    }
    return (dir / "store").string();
}

}  // namespace host
