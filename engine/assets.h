#pragma once
// The asset catalog: "assets.tsv" under the asset root (kind, name, width, height,
// tab-separated; names may contain spaces). A picture's size is that of a real PNG
// of that name under the root when one exists (read from its header), else the
// catalog's.
#include <map>
#include <optional>
#include <string>

#include "engine/types.h"

namespace engine {

class Assets {
public:
    // Returns false (and reports an error) when the catalog cannot be read.
    bool load(const std::string& root);
    const std::string& root() const { return root_; }

    std::optional<Size> pictureSize(const std::string& name) const;
    bool hasSound(const std::string& name) const;
    bool hasParticle(const std::string& name) const;
    // Path of a real PNG for this picture, or empty.
    std::string picturePath(const std::string& name) const;

    // Reads width and height from a PNG file's header.
    static std::optional<Size> readPngSize(const std::string& path);

private:
    struct Entry { std::string kind; Size size; };
    std::map<std::string, Entry> entries_;
    mutable std::map<std::string, std::optional<Size>> pngCache_;
    std::string root_;
};

}  // namespace engine
