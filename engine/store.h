#pragma once
// The persistent key-value store: bools and floats. Reads see unflushed writes;
// flush persists. With a file, the file is read at open and written atomically on
// flush (temporary file, then rename), so a crash mid-write keeps the old contents.
#include <map>
#include <string>
#include <variant>

namespace engine {

class Store {
public:
    // A missing file is an empty store; a damaged line is reported (naming the file
    // and the line) and the readable entries are kept.
    void open(const std::string& path);
    void close();  // back to an unsaved in-memory store
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue = false) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void flush();

    // Writes by the Android side (the activity), not by the game: not reported.
    void seedBool(const std::string& key, bool value) { values_[key] = value; }
    void seedFloat(const std::string& key, float value) { values_[key] = value; }

    using Value = std::variant<bool, float>;
    const std::map<std::string, Value>& values() const { return values_; }

private:
    std::map<std::string, Value> values_;
    std::string path_;
};

}  // namespace engine
