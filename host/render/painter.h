#pragma once
// Draws a scene graph into a cairo context whose user space is the window
// (1024 x 768 pixels, y down).
#include <map>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {
class Node;
}

namespace render {

// Real PNGs of the asset root, each decoded once for as long as the cache lives.
class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The decoded image of this picture, or null when it has no readable PNG.
    cairo_surface_t* find(const std::string& file);

private:
    std::map<std::string, cairo_surface_t*> images_;
};

// Every visible node of the subtree in drawing order, each under its full
// transform and with its own opacity.
void paintTree(cairo_t* cr, const engine::Node& root, ImageCache& images);

}  // namespace render
