// The SVG back end of a drawing (drawing.h): a standalone document that
// prints sharply at any size, one user unit a pixel.
//
//   const std::string svg = schematic::drawingSvg(drawing, 2);   // twice as large
//
// Boxes are rectangles with crisp edges, so that a renderer drawing the
// document at 1x gives the raster back end's pixels there. The round
// shapes are drawn round and smooth instead of as their pixels: the gate
// symbol's ampersand a stroked path, the bubble a ring, a dot a disc
// filling its square's circle. Texts are <text>: the small font's in a
// monospace font with the baseline at the bottom of the 5 x 7 glyphs, the
// window's in its look; only their glyphs differ from the pixels.
#pragma once

#include "drawing.h"

#include <cstddef>
#include <string>
#include <vector>

namespace schematic {

// What a run of shapes shows: the SVG wraps them in a group with this id
// and a <title> that a viewer shows on hover and a screen reader reads.
struct ShapeGroup {
    std::size_t first = 0;  // shapes[first, first + count)
    std::size_t count = 0;
    std::string id;  // unique in the document: letters, digits, '_' and '-'
    std::string title;
};

// The data a document carries beside its shapes: its <title> (none when
// empty) and groups, nested or apart, listed by their first shape, an
// outer one before those inside it.
struct SvgAnnotations {
    std::string title;
    std::vector<ShapeGroup> groups;
};

// `scale` (>= 1): the document's size in the renderer's pixels is the
// drawing's times `scale`.
std::string drawingSvg(const Drawing& drawing, int scale = 1);
std::string drawingSvg(const Drawing& drawing, const SvgAnnotations& annotations, int scale = 1);

}  // namespace schematic
