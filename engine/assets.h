#pragma once
// The asset catalog: "assets.tsv" under the asset root (kind, name, width, height,
// tab-separated; names may contain spaces; sizes are plain non-negative decimals).
// A picture's size is that of a real PNG of that name under the root when one
// exists and is whole, else the catalog's; a PNG that is not whole is reported
// (once, when the picture's size is first asked for).
#include <map>
#include <optional>
#include <string>

#include "engine/types.h"

namespace engine {

class Assets {
public:
    // Returns false (and reports an error) when the catalog cannot be read (nor is
    // waited on: a FIFO or a folder is refused). A damaged row is reported, naming
    // its line, and left out.
    bool load(const std::string& root);
    const std::string& root() const { return root_; }

    std::optional<Size> pictureSize(const std::string& name) const;
    bool hasSound(const std::string& name) const;
    bool hasParticle(const std::string& name) const;
    // Path of a real PNG for this picture, or empty.
    std::string picturePath(const std::string& name) const;

    // Width and height from a PNG file's header, once every chunk of the file has
    // been found whole (none cut short, none failing its checksum) with the image
    // data and the end mark there. Else nothing, with what is wrong in `why`.
    static std::optional<Size> readPng(const std::string& path, std::string& why);

private:
    struct Entry { std::string kind; Size size; };
    std::map<std::string, Entry> entries_;
    mutable std::map<std::string, std::optional<Size>> pngCache_;
    std::string root_;
};

}  // namespace engine
