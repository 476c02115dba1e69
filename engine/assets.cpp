#include "engine/assets.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/director.h"

namespace engine {
namespace {

bool parseDimension(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !(v >= 0)) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

bool Assets::load(const std::string& root) {
    root_ = root;
    entries_.clear();
    pngCache_.clear();
    const std::string path = root + "/assets.tsv";
    std::ifstream in(path);
    Observer& observer = Director::get().observer();
    if (!in) {
        observer.error("cannot read asset catalog \"" + path + "\"");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // kind TAB name TAB width TAB height; the name may hold spaces but no tab.
        const auto first = line.find('\t');
        const auto last = line.rfind('\t');
        const auto middle = last == std::string::npos || last == 0 ? std::string::npos : line.rfind('\t', last - 1);
        Entry entry;
        if (first == std::string::npos || middle == std::string::npos || middle <= first ||
            !parseDimension(line.substr(middle + 1, last - middle - 1), entry.size.width) ||
            !parseDimension(line.substr(last + 1), entry.size.height)) {
            observer.error("asset catalog \"" + path + "\" line " + std::to_string(number) + ": damaged entry");
            continue;
        }
        entry.kind = line.substr(0, first);
        entries_[line.substr(first + 1, middle - first - 1)] = entry;
    }
    return true;
}

std::optional<Size> Assets::pictureSize(const std::string& name) const {
    auto cached = pngCache_.find(name);
    if (cached == pngCache_.end()) {
        const std::string path = picturePath(name);
        cached = pngCache_.emplace(name, path.empty() ? std::nullopt : readPngSize(path)).first;
    }
    if (cached->second) return cached->second;
    auto it = entries_.find(name);
    if (it != entries_.end() && it->second.kind == "picture") return it->second.size;
    return std::nullopt;
}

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
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::optional<Size> Assets::readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != signature[i]) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    auto be32 = [&](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
               std::uint32_t{h[at + 3]};
    };
    return Size(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
}

}  // namespace engine
