#pragma once
// Stand-in for a picture that has no real PNG: a box of the picture's size in a
// colour that says which picture it is, with the file name written inside.
#include <string_view>

#include "host/render/frame.h"

typedef struct _cairo cairo_t;

namespace render {

// Stable across runs, builds and machines (unlike std::hash), so snapshots of
// the same state are byte-identical everywhere.
Rgb placeholderColour(std::string_view file);

// Draws into the picture's own space under the current matrix: (0, 0) is the
// picture's top-left corner, y down, as rows of an image.
void drawPlaceholder(cairo_t* cr, std::string_view file, double width, double height);

}  // namespace render
