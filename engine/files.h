#pragma once
// Whole-file reads and writes for the store and the host's scripts. None of them
// blocks on opening a file (a FIFO or a device is refused, not waited on), and
// none writes over a file it did not mean to.
#include <string>
#include <string_view>

namespace engine::files {

// The file that `path` leads to: symbolic links followed, a relative one from
// the folder of the link. A loop is left for opening to report.
std::string followLinks(const std::string& path);

enum class ReadResult {
    Missing,  // no such file (or no such folder); `why` says which
    Read,     // `bytes` holds the whole file, `mode` its permission bits
    Refused,  // `why` says what is wrong: a permission, a folder, a FIFO, ...
};
ReadResult readAll(const std::string& path, std::string& bytes, unsigned& mode, std::string& why);

// Opens `path` for reading, without waiting (a FIFO is refused, not waited on)
// and only when it is a regular file: the descriptor, or -1 with what is wrong
// in `why` (and the system's error number in `error`, 0 for a file of another kind).
// `mode`, when given, gets the file's permission bits.
int openRegular(const std::string& path, std::string& why, int& error, unsigned* mode = nullptr);

// What is wrong when `path` exists and is not a regular file ("it is a FIFO, not
// a regular file"), else "".
std::string notRegular(const std::string& path);

// Creates `path` holding `bytes` unless the name is in use (then `taken`). False
// with `why` when it could not be made; a partial file is removed.
bool createNew(const std::string& path, std::string_view bytes, unsigned mode, bool& taken, std::string& why);

// Writes `bytes` into a file of its own beside `path` (a new name each time, so
// two writers never share one), gives it the mode of the file it replaces, and
// renames it over `path`: `path` always holds one whole version, the last one
// renamed. With `Sync::ToDisk` the new file is synced before the rename and the
// folder after it, so that a power cut cannot leave an empty file either; that
// waits for the disk, for tens of milliseconds when it is busy. False, with the
// system's reason in `why`, when `path` is there and not a regular file or any
// step fails; nothing is left beside it then and `path` is as it was.
enum class Sync { ToDisk, Cached };
bool replace(const std::string& path, std::string_view bytes, Sync sync, std::string& why);

}  // namespace engine::files
