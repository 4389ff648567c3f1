// The window's picture as an SVG document, for handouts that print sharply
// at any size:
//
//   schematic::SvgOptions options;
//   options.focusedButton = 1;                       // as the window starts
//   const std::string svg = schematic::schematicSvg(panel, view, options);
//
// It writes the schematic's drawing (schematic_drawing.h), the list of
// shapes the painter paints (painter.h), as SVG (drawing_svg.h), one user
// unit a pixel: every line a rectangle with crisp edges, so that an SVG
// renderer drawing it at 1x gives the painter's pixels there; the gate
// symbols' ampersands, the bubbles and the dots drawn round and smooth for
// print. Texts (the marks, the overflow flag, the labels' and buttons'
// captions, the overflow line) are <text> in a font, at the places and in
// the colours the window sets them; only their glyphs differ from the
// window's. A label lies on the window colour and no picture item meets
// it, so it is its text alone.
#pragma once

#include "view.h"

#include "circuit/panel.h"

#include <string>

namespace schematic {

struct SvgOptions {
    // The whole client area, kClientWidth x kClientHeight with the labels
    // and buttons; else the drawing alone, kDrawingWidth x kDrawingHeight.
    bool controls = true;
    // The document's size in the renderer's pixels: `scale` (>= 1) user
    // units a pixel of the window.
    int scale = 1;
    // The button drawn with the focus (1..8), 0 for none.
    int focusedButton = 0;
    // With the controls: the signed view's line on the sum, as the window
    // shows it (session::overflowText, translated), empty for none.
    std::string overflowLine;
};

std::string schematicSvg(const circuit::Panel& panel, const View& view, const SvgOptions& options = {});

}  // namespace schematic
