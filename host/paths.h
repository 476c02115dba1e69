#pragma once
// Where the host finds the project's files and keeps the per-user store.
#include <string>
#include <string_view>

namespace host {

// A file or folder of the project (e.g. "assets", "playthroughs/demo.txt"): beside
// the sources the host was built from, else beside the executable or in the
// current folder. Falls back to the first candidate when none exists.
std::string projectPath(std::string_view relative);

// $XDG_DATA_HOME/quenmorrow/store, else ~/.local/share/quenmorrow/store; the folder
// is created. Empty, with the reason in `error`, when there is no such place. A
// relative XDG_DATA_HOME is ignored, as the XDG rules say: `note` then says so.
std::string defaultStorePath(std::string& error, std::string& note);

}  // namespace host
