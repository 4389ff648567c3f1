// The schematic as one list of shapes (drawing.h), built here once for the
// raster painter (painter.h) and the SVG writer (schematic_svg.h) alike:
//
//   const schematic::Drawing drawing = schematic::schematicDrawing(panel, view);
//
// Every shape the schematic can show has its own place in the painting
// order, its slot, whatever the state: first the four sides of each gate's
// frame (slow motion, gate delays; under every picture item, so wires and
// bubbles cross them), then the scene's entries in order (a label or
// button shows nothing there), then the marks, the overflow flag (its
// text, its lamp's outline, the lamp), last the bottom side of a frame that
// the drawing's edge leaves no room for below its symbol (C3's).
// A slot's area is fixed; the state and the view decide only whether it
// shows, and in which colour or with which digit. So a repaint of one area
// needs to visit only the slots that meet it, and paints what a full
// repaint paints there.
//
// The controls (labels, buttons, the signed view's overflow line) are
// shapes too, for a picture of the whole client area; on screen the front
// ends show them as widgets above the painter's frame.
#pragma once

#include "controls.h"
#include "drawing.h"
#include "scene.h"
#include "view.h"

#include "circuit/panel.h"

#include <string_view>

namespace schematic {

// Whether the item is painted: symbols, bubbles and base items always are,
// an overlay exactly while its net is 1, and never in a blank view.
bool isShown(const SceneEntry& item, const circuit::Panel& panel, const View& view = {});

// The pixels a picture item paints: its extent, within its picture.
Rect paintedArea(const SceneEntry& item);
// The colour of a wire item (a solid picture) in `view`.
Rgb wireItemColour(const SceneEntry& item, const View& view);

inline constexpr int kFrameSideSlotBase = 0;
inline constexpr int kSceneSlotBase = kFrameSideSlotBase + 4 * circuit::kGateCount;
inline constexpr int kMarkSlotBase = kSceneSlotBase + kSceneEntryCount;
inline constexpr int kOverflowSlotBase = kMarkSlotBase + circuit::kGateCount;
// The bottom side of C3's frame, which closes over its symbol
// (kFrameClosingGate), again, over everything else.
inline constexpr int kFrameClosingSlot = kOverflowSlotBase + 3;
inline constexpr int kSlotCount = kFrameClosingSlot + 1;

// The pixels slot `slot` (0 <= slot < kSlotCount) may paint, in every state.
Rect slotArea(int slot);

// The shape in slot `slot` in this state and view, into `shape`; false,
// and `shape` unspecified, when the slot shows nothing.
bool shapeInSlot(int slot, const circuit::Panel& panel, const View& view, Shape& shape);

// The drawing, kDrawingWidth x kDrawingHeight on the window colour: every
// slot's shape that shows, in slot order.
Drawing schematicDrawing(const circuit::Panel& panel, const View& view);

// The box of a label at `place` showing `caption`: from its place, as wide
// as its caption in its font and one line tall. A label keeps its left and
// top edges and grows or shrinks with its caption.
Rect labelBox(const SceneEntry& place, const LabelLook& look, std::string_view caption);

// What the window shows over the drawing, beyond the panel.
struct ControlsState {
    int focusedButton = 0;          // the button drawn with the focus (1..8), 0 for none
    std::string_view overflowLine;  // the signed view's line on the sum (session::overflowText), empty for none
};

// The whole client area, kClientWidth x kClientHeight: the drawing, then
// the labels, the buttons above them and the overflow line, in scene order
// and as the window shows them. Its texts are the panel's captions and
// the controls' overflow line: both outlive the drawing.
Drawing clientAreaDrawing(const circuit::Panel& panel, const View& view, const ControlsState& controls);

}  // namespace schematic
