#include "host/window/caption.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "host/render/frame.h"

namespace window {

namespace {

constexpr double kFontSize = 24;
constexpr double kLineHeight = 32;
constexpr double kMargin = 40;        // between the band and the window's sides
constexpr double kPadding = 12;       // between the band's edge and the text
constexpr double kBottomOffset = 48;  // from the window's bottom edge to the band's

// Whole words per line, as many as fit `width`; a word wider than that gets a
// line of its own.
std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', i);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + ' ' + word;
        cairo_text_extents_t ext;
        cairo_text_extents(cr, longer.c_str(), &ext);
        if (ext.x_advance > width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        i = end;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

void Caption::show(std::string text, std::int64_t nowFrame) {
    text_ = std::move(text);
    from_ = nowFrame;
}

bool Caption::showing(std::int64_t nowFrame) const {
    return !text_.empty() && nowFrame >= from_ && nowFrame < from_ + kShownFrames;
}

void Caption::drawOver(render::Frame& frame, std::int64_t nowFrame) const {
    if (!showing(nowFrame)) return;
    cairo_t* cr = cairo_create(frame.surface());
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kFontSize);
    const double textWidth = render::kFrameWidth - 2 * (kMargin + kPadding);
    // Control characters have no glyph; the trace shows them escaped, the caption as spaces.
    std::string printable = text_;
    std::replace_if(printable.begin(), printable.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    const std::vector<std::string> lines = wrap(cr, printable, textWidth);
    if (!lines.empty()) {
        const double bandHeight = lines.size() * kLineHeight + 2 * kPadding;
        const double bandTop = render::kFrameHeight - kBottomOffset - bandHeight;
        cairo_rectangle(cr, kMargin, bandTop, render::kFrameWidth - 2 * kMargin, bandHeight);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, lines[n].c_str(), &ext);
            const double baseline = bandTop + kPadding + (n + 1) * kLineHeight - (kLineHeight - kFontSize) / 2 - 4;
            cairo_move_to(cr, (render::kFrameWidth - ext.x_advance) / 2, baseline);
            cairo_show_text(cr, lines[n].c_str());
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(frame.surface());
}

}  // namespace window
