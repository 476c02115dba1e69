#include "host/render/renderer.h"

#include "host/render/frame.h"

namespace render {

bool writeSnapshot(const std::string& path, std::string& error) {
    return drawCurrentFrame().writePng(path, error);
}

}  // namespace render
