/*
 * Keeps bools and floats in a map and carries them to and from a text file. Opening resolves the
 * path, reads the bytes and parses them line by line; getters and setters then touch the map alone
 * until a flush writes it out whole. The reading steps and flush are tied together by refusal_: a
 * failure that makes overwriting wrong fills it, and flush then reports the reason instead of
 * writing. Problems go to the director's observer rather than to the caller, so the director must
 * be usable before a store is opened.
 */
#include "engine/store.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/director.h"
#include "engine/files.h"

namespace engine {
namespace {

// How many names the copy of a damaged file tries ("FILE.damaged", then ".1" on).
constexpr int kDamagedCopyNames = 100;

// One entry a line: KIND TAB KEY TAB VALUE, with KIND "bool" (true/false) or
// "float" (enough digits to read back the same float). Keys hold no tab or newline.
bool parseLine(const std::string& line, std::string& key, Store::Value& value) {
    // Splitting at the outermost tabs leaves the key as whatever lies between: "bool", tab,
    // "music", tab, "true" gives the key "music". With a single tab both searches meet at the same
    // place and the line is rejected.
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
        // On empty text strtof consumes nothing, so end would equal the end of the text and the
        // entry would pass as 0.
        if (text.empty()) return false;
        char* end = nullptr;
        const float f = std::strtof(text.c_str(), &end);
        // The number must fill the whole field: "1.5x" stops at the x and counts as damaged.
        if (end != text.c_str() + text.size()) return false;
        value = f;
        return true;
    }
    return false;
}

// How the messages name the file: as it was given, whatever it links to.
std::string named(const std::string& path) { return "store file \"" + path + "\""; }

}  // namespace

void Store::open(const std::string& path, bool fresh) {
    // Clears the entries and any refusal of the previous file, which would otherwise mix into this
    // one or block its flushes.
    close();
    path_ = path;
    target_ = files::followLinks(path);
    Observer& observer = Director::get().observer();
    if (fresh) {
        // Nothing to read, but a folder or a FIFO is still not to be replaced.
        const std::string wrong = files::notRegular(target_);
        if (!wrong.empty()) {
            observer.error(named(path) + ": " + wrong);
            refusal_ = "it is not a regular file";
        }
        return;
    }
    std::string bytes, why;
    unsigned mode = 0;
    switch (files::readAll(target_, bytes, mode, why)) {
    case files::ReadResult::Missing:
        return;  // a fresh install
    case files::ReadResult::Refused:
        observer.error("cannot read " + named(path) + ": " + why);
        refusal_ = "it could not be read";
        return;
    case files::ReadResult::Read:
        readEntries(bytes, mode);
        return;
    }
}

// A last line without a newline is still read, and blank lines are skipped but counted, so
// reported numbers match the file. When a key occurs twice, the later line wins.
void Store::readEntries(const std::string& bytes, unsigned mode) {
    Observer& observer = Director::get().observer();
    int number = 0;
    bool damaged = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t nl = bytes.find('\n', at);
        std::string line = bytes.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? bytes.size() : nl + 1;
        ++number;
        // Accepts files with CRLF line ends; a leftover carriage return would make "true"
        // unreadable.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string key;
        Value value;
        if (parseLine(line, key, value)) {
            values_[key] = value;
        } else {
            damaged = true;
            observer.error(named(path_) + " line " + std::to_string(number) + ": damaged entry");
        }
    }
    // The next flush rewrites the file from the readable entries only, so the
    // damaged original is kept beside it first; without that copy it stays put.
    if (damaged && !keepDamaged(bytes, mode)) refusal_ = "its damaged original could not be kept";
}

// Moves on to another name just when createNew says the name is taken; another kind of failure
// ends the search at once. The names run from ".damaged" through ".damaged.1" to ".damaged.99".
bool Store::keepDamaged(const std::string& bytes, unsigned mode) {
    Observer& observer = Director::get().observer();
    const std::string about = named(path_) + ": ";
    const std::string base = target_ + ".damaged";
    std::string why;
    for (int n = 0; n < kDamagedCopyNames; ++n) {
        const std::string copy = n == 0 ? base : base + "." + std::to_string(n);
        bool taken = false;
        if (files::createNew(copy, bytes, mode, taken, why)) {
            observer.error(about + "damaged original kept as \"" + copy + "\"");
            return true;
        }
        if (!taken) {
            observer.error(about + "could not keep the damaged original as \"" + copy + "\" (" + why +
                           "), so the file is left as it is");
            return false;
        }
    }
    observer.error(about + "could not keep the damaged original: \"" + base + "\" to \"" + base + "." +
                   std::to_string(kDamagedCopyNames - 1) + "\" are all taken, so the file is left as it is");
    return false;
}

// The sync_ setting is left alone, so it carries over to the next open.
void Store::close() {
    values_.clear();
    path_.clear();
    target_.clear();
    refusal_.clear();
}

bool Store::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // An entry of the other type is not converted: the caller gets the default, as for a missing
    // key.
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
    // Replaces the type along with the value, so a key that held a float now reads as a bool.
    values_[key] = value;
    Director::get().observer().storeBoolSet(key, value);
}

void Store::setFloat(const std::string& key, float value) {
    values_[key] = value;
    Director::get().observer().storeFloatSet(key, value);
}

void Store::flush() {
    Observer& observer = Director::get().observer();
    // Checked before the path, which stays set after a refusal so that the message can name the
    // file. With neither a refusal nor a path the store is in memory and nothing is written.
    if (!refusal_.empty()) {
        observer.error("cannot write " + named(path_) + ": " + refusal_ + ", so it is left as it was");
    } else if (!path_.empty()) {
        std::string text;
        char buf[64];
        // The map iterates in key order, so equal contents give the same text whatever the order
        // of the writes.
        for (const auto& [key, value] : values_) {
            if (const bool* b = std::get_if<bool>(&value)) {
                text += "bool\t" + key + (*b ? "\ttrue\n" : "\tfalse\n");
            } else {
                // Nine significant digits identify a float exactly: 0.1f is written as 0.100000001
                // and reads back as the same value.
                std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(value)));
                text += "float\t" + key + '\t' + buf + '\n';
            }
        }
        // The store's folder is made on its first flush (the default one may not exist yet).
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(target_).parent_path();
        // The error_code overload reports a failure through ec instead of throwing; the result of
        // replace decides what is reported.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        std::string why;
        const files::Sync sync = sync_ ? files::Sync::ToDisk : files::Sync::Cached;
        if (!files::replace(target_, text, sync, why)) observer.error("cannot write " + named(path_) + ": " + why);
    }
    // Reached after a refusal or a failed write too, so it marks the call and not its success.
    observer.storeFlushed();
}

}  // namespace engine
