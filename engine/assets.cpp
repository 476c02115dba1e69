/*
 * Loads a tab-separated catalog into a map and answers size and kind lookups from it, letting a
 * whole PNG on disk override a picture's listed size. load() comes first: it sets the root that
 * picturePath() searches and empties both maps. pictureSize() then gets a path from picturePath(),
 * has readPng() check the file, and keeps the outcome in pngCache_ before falling back on the
 * catalog. Failures go to the Director's observer or come back as empty results.
 */
#include "engine/assets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/director.h"
#include "engine/files.h"

namespace engine {
namespace {

// Sizes are written as plain decimals ("1024", "12.5"): what strtod would also
// take ("inf", "1e300", "0x10", " 7") is a damaged entry, not a size.
bool parseDimension(const std::string& text, float& out) {
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const auto dot = text.find('.');
    // With a dot, both sides need digits: "12.5" passes, while ".5", "5." and "1.2.3" (its tail
    // "2.3" still holds a dot) fail.
    const bool plain = dot == std::string::npos
                           ? digits(text)
                           : digits(std::string_view(text).substr(0, dot)) && digits(std::string_view(text).substr(dot + 1));
    if (!plain) return false;
    out = std::strtof(text.c_str(), nullptr);
    // Digits alone can still overflow: a 1 followed by 39 zeros becomes infinity. `out` has been
    // written even when this returns false.
    return std::isfinite(out);
}

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would overflow
// a signed int. The bytes 00 00 04 00 give 1024.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    static constexpr auto kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) c = kTable[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

}  // namespace

bool Assets::load(const std::string& root) {
    root_ = root;
    // Both maps go before the read, so after a failed load the catalog is empty but PNGs under the
    // new root are still found.
    entries_.clear();
    pngCache_.clear();
    const std::string path = root + "/assets.tsv";
    const std::string named = "asset catalog \"" + path + "\"";
    Observer& observer = Director::get().observer();
    std::string text, why;
    unsigned mode = 0;
    if (files::readAll(path, text, mode, why) != files::ReadResult::Read) {
        observer.error("cannot read " + named + ": " + why);
        return false;
    }
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? text.size() : nl + 1;
        // Blank lines count too, so the reported number matches the line in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string row = named + " line " + std::to_string(number);
        // kind TAB name TAB width TAB height; the name may hold spaces but no tab.
        const auto first = line.find('\t');
        const auto last = line.rfind('\t');
        // The row is cut from both ends: kind at the first tab, sizes at the last two. The test
        // for 0 matters because last - 1 would wrap round and search the whole line.
        const auto middle = last == std::string::npos || last == 0 ? std::string::npos : line.rfind('\t', last - 1);
        // With only two tabs, middle lands on first: "picture", "hero.png" and "64" put tabs at 7
        // and 16, so both are 7 and the row is refused.
        if (first == std::string::npos || middle == std::string::npos || middle <= first) {
            observer.error(row + ": damaged entry");
            continue;
        }
        const std::string name = line.substr(first + 1, middle - first - 1);
        const std::string width = line.substr(middle + 1, last - middle - 1);
        const std::string height = line.substr(last + 1);
        Entry entry;
        std::string wrong;
        if (!parseDimension(width, entry.size.width)) wrong = "width \"" + width + "\"";
        else if (!parseDimension(height, entry.size.height)) wrong = "height \"" + height + "\"";
        if (!wrong.empty()) {
            observer.error(row + " (\"" + name + "\"): the " + wrong + " is not a plain non-negative decimal number");
            continue;
        }
        entry.kind = line.substr(0, first);
        // Names are the only key, whatever the kind: a later row replaces an earlier one of the
        // same name.
        entries_[name] = entry;
    }
    return true;
}

std::optional<Size> Assets::pictureSize(const std::string& name) const {
    auto cached = pngCache_.find(name);
    if (cached == pngCache_.end()) {
        const std::string path = picturePath(name);
        std::optional<Size> size;
        if (!path.empty()) {
            std::string why;
            size = readPng(path, why);
            // Drawn as its placeholder, at the catalog's size; said once a run.
            if (!size) Director::get().observer().error("cannot decode picture \"" + path + "\": " + why);
        }
        // An absent or broken file is cached as an empty value too, which avoids further disk
        // reads and repeated reports; a file added later goes unnoticed until the next load().
        cached = pngCache_.emplace(name, size).first;
    }
    if (cached->second) return cached->second;
    auto it = entries_.find(name);
    if (it != entries_.end() && it->second.kind == "picture") return it->second.size;
    return std::nullopt;
}

// The catalog row alone decides; the disk is not consulted.
bool Assets::hasSound(const std::string& name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.kind == "sound";
}

bool Assets::hasParticle(const std::string& name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.kind == "particle";
}

std::string Assets::picturePath(const std::string& name) const {
    if (root_.empty() || name.empty()) return {};
    const std::string path = root_ + "/" + name;
    std::error_code ec;
    // The error_code overload turns a file system failure into "no file" instead of an exception.
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::optional<Size> Assets::readPng(const std::string& path, std::string& why) {
    std::string bytes;
    unsigned mode = 0;
    if (files::readAll(path, bytes, mode, why) != files::ReadResult::Read) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, data)) {
        why = "it is not a PNG file";
        return std::nullopt;
    }
    // Chunk by chunk: LENGTH, TYPE, DATA, CRC of TYPE and DATA. The header comes
    // first; the image data and the end mark must be there, each chunk whole.
    std::optional<Size> size;
    bool imageData = false;
    for (std::size_t at = sizeof kSignature;;) {
        // A chunk takes 12 bytes besides its data. Checking for those first keeps the subtraction
        // from wrapping, and lets the length be read. After the signature, a 33-byte file has 25
        // left, so a 13-byte header just fits; the next pass finds 0 left and fails.
        if (bytes.size() - at < 12 || be32(data + at) > bytes.size() - at - 12) {
            why = "it is cut short";
            return std::nullopt;
        }
        const std::uint32_t length = be32(data + at);
        const std::string type(bytes, at + 4, 4);
        if (crc32(data + at + 4, length + 4) != be32(data + at + 8 + length)) {
            why = "its " + type + " chunk is damaged";
            return std::nullopt;
        }
        // Only the first chunk meets this test, as size is set right after it. The length is
        // compared before the width and height are read from the data's first eight bytes.
        if (!size && (type != "IHDR" || length != 13 || be32(data + at + 8) == 0 || be32(data + at + 12) == 0)) {
            why = "it has no valid IHDR header";
            return std::nullopt;
        }
        if (!size) size = Size(static_cast<float>(be32(data + at + 8)), static_cast<float>(be32(data + at + 12)));
        imageData = imageData || type == "IDAT";
        // Bytes after the end mark are ignored.
        if (type == "IEND") break;
        at += 12 + length;
    }
    if (!imageData) {
        why = "it holds no image data";
        return std::nullopt;
    }
    return size;
}

}  // namespace engine
