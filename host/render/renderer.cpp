/*
 * Renders the current frame and writes it as PNG; the shorter overload decodes pictures into a
 * cache that dies with the call.
 */
#include "host/render/renderer.h"

#include "host/render/frame.h"
#include "host/render/painter.h"

namespace render {

bool writeSnapshot(const std::string& path, ImageCache& images, std::string& error) {
    return drawCurrentFrame(images).writePng(path, error);
}

bool writeSnapshot(const std::string& path, std::string& error) {
    ImageCache images;
    return writeSnapshot(path, images, error);
}

}  // namespace render
