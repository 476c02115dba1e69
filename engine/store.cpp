#include "engine/store.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/director.h"

namespace engine {
namespace {

// One entry a line: KIND TAB KEY TAB VALUE, with KIND "bool" (true/false) or
// "float" (enough digits to read back the same float). Keys hold no tab or newline.
bool parseLine(const std::string& line, std::string& key, Store::Value& value) {
    const auto first = line.find('\t');
    const auto last = line.rfind('\t');
    if (first == std::string::npos || last == first) return false;
    const std::string kind = line.substr(0, first);
    const std::string text = line.substr(last + 1);
    key = line.substr(first + 1, last - first - 1);
    if (key.empty()) return false;
    if (kind == "bool") {
        if (text == "true") value = true;
        else if (text == "false") value = false;
        else return false;
        return true;
    }
    if (kind == "float") {
        if (text.empty()) return false;
        char* end = nullptr;
        const float f = std::strtof(text.c_str(), &end);
        if (end != text.c_str() + text.size()) return false;
        value = f;
        return true;
    }
    return false;
}

}  // namespace

void Store::open(const std::string& path) {
    values_.clear();
    path_ = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;  // a fresh install
    Observer& observer = Director::get().observer();
    std::ifstream in(path);
    if (!in || std::filesystem::is_directory(path, ec)) {
        observer.error("cannot read store file \"" + path + "\"");
        return;
    }
    std::string line;
    int number = 0;
    bool damaged = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string key;
        Value value;
        if (parseLine(line, key, value)) {
            values_[key] = value;
        } else {
            damaged = true;
            observer.error("store file \"" + path + "\" line " + std::to_string(number) + ": damaged entry");
        }
    }
    // The next flush rewrites the file from the readable entries only, so the
    // damaged original is kept beside it for whoever wants to look at it.
    if (damaged) {
        const std::string copy = path + ".damaged";
        in.close();
        if (std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec))
            observer.error("store file \"" + path + "\": damaged original kept as \"" + copy + "\"");
        else
            observer.error("store file \"" + path + "\": could not keep the damaged original");
    }
}

void Store::close() {
    values_.clear();
    path_.clear();
}

bool Store::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    return defaultValue;
}

float Store::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

void Store::setBool(const std::string& key, bool value) {
    values_[key] = value;
    Director::get().observer().storeBoolSet(key, value);
}

void Store::setFloat(const std::string& key, float value) {
    values_[key] = value;
    Director::get().observer().storeFloatSet(key, value);
}

void Store::flush() {
    Observer& observer = Director::get().observer();
    if (!path_.empty()) {
        // Written aside and renamed over the old file: a crash mid-write leaves the
        // previous contents whole.
        const std::string temp = path_ + ".tmp";
        std::error_code ec;
        const auto parent = std::filesystem::path(path_).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        bool ok = false;
        if (std::FILE* f = std::fopen(temp.c_str(), "w")) {
            ok = true;
            for (const auto& [key, value] : values_) {
                int n;
                if (const bool* b = std::get_if<bool>(&value)) n = std::fprintf(f, "bool\t%s\t%s\n", key.c_str(), *b ? "true" : "false");
                else n = std::fprintf(f, "float\t%s\t%.9g\n", key.c_str(), static_cast<double>(std::get<float>(value)));
                ok = ok && n > 0;
            }
            ok = (std::fclose(f) == 0) && ok;
        }
        if (ok) ok = std::rename(temp.c_str(), path_.c_str()) == 0;
        if (!ok) {
            std::remove(temp.c_str());
            observer.error("cannot write store file \"" + path_ + "\"");
        }
    }
    observer.storeFlushed();
}

}  // namespace engine
