#include "host/render/placeholder.h"

#include <cairo.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace render {
namespace {

std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Kept away from black and white so a placeholder never looks like the cleared
// view or a fade, and dark text stays readable on it.
std::uint8_t channel(std::uint32_t bits) { return static_cast<std::uint8_t>(64 + (bits & 0xff) * 160 / 255); }

// Text pulls in the font library, which keeps its caches until told to let
// go; without that every process that drew a name ends with a leak report.
// The font library comes in through cairo, so it is looked up rather than
// linked.
void releaseFontCaches() {
    cairo_debug_reset_static_data();
    using Fini = void (*)();
    if (void* fini = dlsym(RTLD_DEFAULT, "FcFini")) reinterpret_cast<Fini>(fini)();
}

void releaseFontCachesAtExit() {
    static const bool registered = std::atexit(releaseFontCaches) == 0;
    (void)registered;
}

}  // namespace

Rgb placeholderColour(std::string_view file) {
    const std::uint32_t h = fnv1a(file);
    return {channel(h), channel(h >> 8), channel(h >> 16)};
}

void drawPlaceholder(cairo_t* cr, std::string_view file, double width, double height) {
    const Rgb c = placeholderColour(file);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    cairo_fill_preserve(cr);

    // The outline is stroked in window pixels so a squeezed or scaled picture
    // still shows a thin, even edge.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, c.r / 510.0, c.g / 510.0, c.b / 510.0);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The name sits in the top-left corner, clipped to the box, so the middle of
    // the box keeps the plain colour that identifies it.
    releaseFontCachesAtExit();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11.0);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    cairo_move_to(cr, 3.0, 12.0);
    const std::string name(file);
    cairo_show_text(cr, name.c_str());
    cairo_restore(cr);
}

}  // namespace render
