#include "host/render/painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/picture.h"
#include "engine/progress_bar.h"
#include "host/render/frame.h"
#include "host/render/placeholder.h"

namespace render {
namespace {

using engine::Affine;

// cairo keeps coordinates in 24.8 fixed point; anything beyond this (a parked
// tool at 100000, a far point at 1.2e10) would wrap around onto the screen.
constexpr double kFarLimit = 1.0e6;
// Below this the node has no area on screen and its inverse is not usable.
constexpr double kDegenerateDet = 1.0e-9;

// Design space (y up) to window pixels (y down).
Affine windowFromDesign() { return {1, 0, 0, -1, 0, static_cast<double>(kFrameHeight)}; }

bool finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool degenerate(const Affine& m) {
    return !finite(m) || std::fabs(m.a * m.d - m.b * m.c) < kDegenerateDet;
}

// Whether the node's content box, mapped to the window, can be handed to cairo
// and touches the window at all.
bool worthDrawing(const Affine& window, double w, double h) {
    if (w <= 0 || h <= 0) return false;
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
        const double px = window.a * x + window.c * y + window.tx;
        const double py = window.b * x + window.d * y + window.ty;
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    if (maxX < 0 || minX > kFrameWidth || maxY < 0 || minY > kFrameHeight) return false;
    return std::max({-minX, maxX, -minY, maxY}) < kFarLimit;
}

void setMatrix(cairo_t* cr, const Affine& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// From the node's space (y up) to its picture's rows (y down), flips included.
Affine imageSpace(double w, double h, bool flipX, bool flipY) {
    Affine m{1, 0, 0, -1, 0, h};
    if (flipX) m = m * Affine{-1, 0, 0, 1, w, 0};
    if (flipY) m = m * Affine{1, 0, 0, -1, 0, h};
    return m;
}

void tint(cairo_t* cr, engine::Color3B colour) {
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

// Under the picture's image space: (0, 0) is its top-left corner, (w, h) its
// bottom-right one.
void drawPicture(cairo_t* cr, ImageCache& images, const engine::Picture& picture, double w, double h,
                 int opacity) {
    cairo_surface_t* image = images.find(picture.getFile());
    const engine::Color3B colour = picture.getColor();
    const bool tinted = !(colour == engine::Color3B::white());
    // A group costs a surface of the clip's size, so it is only made when the
    // picture has to be blended as a whole, and kept to the picture's box. A
    // placeholder takes its tint itself.
    const bool grouped = image ? tinted : opacity < 255;
    if (grouped) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_push_group(cr);
    }
    if (image) {
        const int iw = cairo_image_surface_get_width(image);
        const int ih = cairo_image_surface_get_height(image);
        cairo_save(cr);
        cairo_scale(cr, w / iw, h / ih);
        cairo_set_source_surface(cr, image, 0, 0);
        if (grouped) {
            cairo_paint(cr);
            tint(cr, colour);
            cairo_mask_surface(cr, image, 0, 0);
        } else {
            cairo_rectangle(cr, 0, 0, iw, ih);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, opacity / 255.0);
        }
        cairo_restore(cr);
    } else {
        drawPlaceholder(cr, picture.getFile(), w, h, colour);
    }
    if (grouped) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacity / 255.0);
    }
}

void drawBar(cairo_t* cr, ImageCache& images, const engine::ProgressBar& bar, const Affine& window) {
    const engine::Picture* picture = bar.getPicture();
    if (!picture) return;
    const engine::Size size = bar.getContentSize();
    const double w = size.width, h = size.height;
    const engine::Rect part = bar.visibleFraction();
    if (part.size.width <= 0 || part.size.height <= 0) return;
    setMatrix(cr, window);
    cairo_rectangle(cr, part.origin.x * w, part.origin.y * h, part.size.width * w, part.size.height * h);
    cairo_clip(cr);
    setMatrix(cr, window * imageSpace(w, h, picture->isFlippedX(), picture->isFlippedY()));
    drawPicture(cr, images, *picture, w, h, bar.getOpacity());
}

// The marker stays a fixed size in window pixels: it says "emitting here", it
// does not imitate the particles.
void drawParticleMarker(cairo_t* cr, const engine::ParticleSystem& system, const Affine& window) {
    const engine::Vec2 anchor = system.getAnchorPoint();
    const engine::Size size = system.getContentSize();
    const double lx = anchor.x * size.width, ly = anchor.y * size.height;
    const double x = window.a * lx + window.c * ly + window.tx;
    const double y = window.b * lx + window.d * ly + window.ty;
    if (!std::isfinite(x) || !std::isfinite(y) || x < -8 || y < -8 || x > kFrameWidth + 8 ||
        y > kFrameHeight + 8)
        return;
    const double alpha = system.getOpacity() / 255.0;
    cairo_identity_matrix(cr);
    cairo_arc(cr, x, y, 5.0, 0, 2 * std::numbers::pi);
    cairo_set_source_rgba(cr, 1.0, 0.0, 1.0, alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, alpha);
    cairo_stroke(cr);
}

void drawSelf(cairo_t* cr, ImageCache& images, const engine::Node& node, const Affine& window) {
    if (node.getOpacity() <= 0) return;
    const engine::Size size = node.getContentSize();
    cairo_save(cr);
    if (const auto* picture = dynamic_cast<const engine::Picture*>(&node)) {
        if (worthDrawing(window, size.width, size.height)) {
            setMatrix(cr, window * imageSpace(size.width, size.height, picture->isFlippedX(),
                                              picture->isFlippedY()));
            drawPicture(cr, images, *picture, size.width, size.height, node.getOpacity());
        }
    } else if (const auto* bar = dynamic_cast<const engine::ProgressBar*>(&node)) {
        if (worthDrawing(window, size.width, size.height)) drawBar(cr, images, *bar, window);
    } else if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(&node)) {
        if (system->isActive()) drawParticleMarker(cr, *system, window);
    }
    cairo_restore(cr);
}

void paintNode(cairo_t* cr, ImageCache& images, const engine::Node& node, const Affine& world) {
    if (!node.isVisible() || degenerate(world)) return;
    drawSelf(cr, images, node, windowFromDesign() * world);
    for (const engine::Node* child : node.getChildren())
        paintNode(cr, images, *child, world * child->nodeToParentTransform());
}

}  // namespace

ImageCache::~ImageCache() {
    for (auto& [file, image] : images_)
        if (image) cairo_surface_destroy(image);
}

cairo_surface_t* ImageCache::find(const std::string& file) {
    auto it = images_.find(file);
    if (it != images_.end()) return it->second;
    cairo_surface_t* image = nullptr;
    const std::string path = engine::Director::get().assets().picturePath(file);
    if (!path.empty()) {
        image = cairo_image_surface_create_from_png(path.c_str());
        // An unreadable PNG falls back to the placeholder rather than to nothing.
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(image);
            image = nullptr;
        }
    }
    images_.emplace(file, image);
    return image;
}

void paintTree(cairo_t* cr, const engine::Node& root, ImageCache& images) {
    paintNode(cr, images, root, root.nodeToWorldTransform());
}

}  // namespace render
