#pragma once
// The persistent key-value store: bools and floats. Reads see unflushed writes;
// flush persists. With a file, the file is read at open and replaced whole on
// flush (a file of its own beside it, then a rename), so a crash mid-write keeps
// the old contents and two games sharing the file leave the last flush's.
// A store file is only ever written over once it has been read whole, or its
// damaged original has been kept: whatever it held is never lost.
#include <map>
#include <string>
#include <variant>

namespace engine {

class Store {
public:
    // A missing file is an empty store; a damaged line is reported (naming the file
    // and the line), the readable entries are kept and the original is copied
    // beside the file under a free name ("FILE.damaged", "FILE.damaged.1", ...).
    // A symbolic link is followed: flushes replace the file it leads to. A file
    // that cannot be read, is not a regular file (never waited on, as a FIFO
    // would be) or whose damaged original cannot be copied is reported and left
    // as it is: the store runs in memory and every flush is reported as refused.
    // `fresh`: the file's contents are ignored, as on a fresh install, and the
    // next flush replaces them.
    void open(const std::string& path, bool fresh = false);
    void close();  // back to an unsaved in-memory store
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue = false) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void flush();
    // Whether a flush waits until the file is on the disk (the default), so that
    // not even a power cut loses it. Off where a frame cannot wait (real time):
    // then only a crash of the whole system can undo the last flushes.
    void setSyncing(bool on) { sync_ = on; }

    // Writes by the Android side (the activity), not by the game: not reported.
    void seedBool(const std::string& key, bool value) { values_[key] = value; }
    void seedFloat(const std::string& key, float value) { values_[key] = value; }

    using Value = std::variant<bool, float>;
    const std::map<std::string, Value>& values() const { return values_; }

private:
    void readEntries(const std::string& bytes, unsigned mode);
    // Copies the damaged original under the first free name; false if none could be made.
    bool keepDamaged(const std::string& bytes, unsigned mode);

    std::map<std::string, Value> values_;
    std::string path_;
    std::string target_;   // the file flushes replace: path_ with its links followed
    std::string refusal_;  // non-empty: why flushes leave the file alone
    bool sync_ = true;
};

}  // namespace engine
