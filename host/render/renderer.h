#pragma once
// Draws what the running scene shows into a 1024 x 768 image, as the GL view
// would on a device, and writes it as PNG.
#include <string>

namespace render {

class ImageCache;

// Draws the director's current frame (the running scene, or the fade between two)
// and writes it to `path`. On failure returns false with the reason in `error`.
// Real PNGs are decoded into `images` once, for as long as it lives; the
// overload without it decodes them afresh.
bool writeSnapshot(const std::string& path, ImageCache& images, std::string& error);
bool writeSnapshot(const std::string& path, std::string& error);

}  // namespace render
