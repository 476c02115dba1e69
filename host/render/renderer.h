#pragma once
// Draws what the running scene shows into a 1024 x 768 image, as the GL view
// would on a device, and writes it as PNG.
#include <string>

namespace render {

// Draws the director's current frame (the running scene, or the fade between two)
// and writes it to `path`. On failure returns false with the reason in `error`.
bool writeSnapshot(const std::string& path, std::string& error);

}  // namespace render
