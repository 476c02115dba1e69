#pragma once
// Stand-in for a picture that has no real PNG: a see-through box of the
// picture's size in a colour that says which picture it is, outlined, with the
// file name written inside. A real picture has transparent parts that a
// placeholder cannot know, so a placeholder hides nothing under it: stacked
// ones all show, and so do their names.
#include <string_view>

#include "engine/types.h"
#include "host/render/frame.h"

typedef struct _cairo cairo_t;

namespace render {

// Stable across runs, builds and machines (unlike std::hash), so snapshots of
// the same state are byte-identical everywhere.
Rgb placeholderColour(std::string_view file);

// How much of the placeholder's colour its fill lays over what lies under it
// (before the picture's own opacity); the outline and the name are solid.
inline constexpr double kPlaceholderFillAlpha = 0.4;

// Draws into the picture's own space under the current matrix: (0, 0) is the
// picture's top-left corner, y down, as rows of an image. `tint` multiplies
// every colour of it, as a tint does a picture's pixels.
void drawPlaceholder(cairo_t* cr, std::string_view file, double width, double height,
                     engine::Color3B tint = engine::Color3B::white());

}  // namespace render
