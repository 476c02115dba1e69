#include "host/render/placeholder.h"

#include <cairo.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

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

// What a tint makes of a colour: each channel multiplied.
double tinted(std::uint8_t channel, std::uint8_t tint) { return channel / 255.0 * (tint / 255.0); }

}  // namespace

Rgb placeholderColour(std::string_view file) {
    const std::uint32_t h = fnv1a(file);
    return {channel(h), channel(h >> 8), channel(h >> 16)};
}

void drawPlaceholder(cairo_t* cr, std::string_view file, double width, double height, engine::Color3B tint) {
    const Rgb c = placeholderColour(file);
    const double r = tinted(c.r, tint.r), g = tinted(c.g, tint.g), b = tinted(c.b, tint.b);
    // See-through: a placeholder cannot know which parts of the real picture
    // are transparent, so it hides none of what lies under it.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source_rgba(cr, r, g, b, kPlaceholderFillAlpha);
    cairo_fill_preserve(cr);

    // The outline is stroked in window pixels so a squeezed or scaled picture
    // still shows a thin, even edge; in the full colour, so that it stands out
    // over whatever shows through.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The name sits in the top-left corner, clipped to the box: dark letters
    // ringed in the picture's colour, readable over anything under them.
    releaseFontCachesAtExit();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11.0);
    const std::string name(file);
    // Glyphs drawn from the font cache: a path of the letters, stroked, would
    // cost more than all the rest of a frame.
    cairo_set_source_rgb(cr, r, g, b);
    for (const auto& [dx, dy] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {0.0, -1.0}, {0.0, 1.0}}) {
        cairo_move_to(cr, 3.0 + dx, 12.0 + dy);
        cairo_show_text(cr, name.c_str());
    }
    cairo_set_source_rgb(cr, 0.08 * tint.r / 255.0, 0.08 * tint.g / 255.0, 0.08 * tint.b / 255.0);
    cairo_move_to(cr, 3.0, 12.0);
    cairo_show_text(cr, name.c_str());
    cairo_restore(cr);
}

}  // namespace render
