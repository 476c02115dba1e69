#include "host/render/frame.h"

#include <cairo.h>

#include <algorithm>
#include <utility>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/layer.h"
#include "host/render/painter.h"

namespace render {

Frame::Frame() : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth, kFrameHeight)) {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Frame::~Frame() {
    if (surface_) cairo_surface_destroy(surface_);
}

Frame::Frame(Frame&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Frame& Frame::operator=(Frame&& other) noexcept {
    std::swap(surface_, other.surface_);
    return *this;
}

Rgb Frame::at(int x, int y) const {
    const int row = kFrameHeight - 1 - y;
    if (!surface_ || x < 0 || x >= kFrameWidth || row < 0 || row >= kFrameHeight) return {};
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + row * stride) + x;
    return {static_cast<std::uint8_t>(*pixel >> 16), static_cast<std::uint8_t>(*pixel >> 8),
            static_cast<std::uint8_t>(*pixel)};
}

namespace {

cairo_status_t appendTo(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool Frame::writePng(const std::string& path, std::string& error) const {
    // The caller names the file; this says what went wrong with it.
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, appendTo, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot encode the PNG: ") + cairo_status_to_string(status);
        return false;
    }
    // Never opened where it lands: a FIFO there is refused rather than waited
    // on, and a write that fails leaves no empty or cut PNG. A link is written
    // through. A snapshot need not outlive a power cut: no wait for the disk.
    std::string why;
    if (!engine::files::replace(engine::files::followLinks(path), bytes, engine::files::Sync::Cached, why)) {
        error = "cannot write the PNG: " + why;
        return false;
    }
    return true;
}

Frame drawCurrentFrame() {
    ImageCache images;
    return drawCurrentFrame(images);
}

Frame drawCurrentFrame(ImageCache& images) {
    Frame frame;
    engine::Director& director = engine::Director::get();
    cairo_t* cr = cairo_create(frame.surface());
    const engine::Scene* outgoing = director.isFading() ? director.outgoingScene() : nullptr;
    if (outgoing) {
        // Through black: the old scene darkens over the first half, the new one
        // brightens over the second.
        const double p = std::clamp(director.fadeProgress(), 0.0, 1.0);
        const engine::Scene* shown = p < 0.5 ? outgoing : director.getRunningScene();
        if (shown) paintTree(cr, *shown, images);
        const double black = p < 0.5 ? 2 * p : 2 * (1 - p);
        cairo_identity_matrix(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, black);
        cairo_paint(cr);
    } else if (const engine::Scene* scene = director.getRunningScene()) {
        paintTree(cr, *scene, images);
    }
    cairo_destroy(cr);
    cairo_surface_flush(frame.surface());
    return frame;
}

}  // namespace render
