// Paints the schematic into a pixel frame that the caller owns: the shapes
// of its drawing (schematic_drawing.h), the list the SVG writer writes too.
//
//   std::vector<std::uint32_t> pixels(740 * 457);
//   schematic::FrameBuffer frame{pixels.data(), 740, 457, 740};
//   schematic::paintSchematic(frame, panel);
//
// Frame coordinates are client coordinates: pixel (0, 0) of the frame is the
// top-left corner of the window's client area. Labels and buttons are not
// painted here; they lie above the drawing and no picture item that follows
// them in the painting order overlaps them.
//
// Every function takes a View (view.h); the default is the classic look.
#pragma once

#include "drawing.h"
#include "scene.h"
#include "schematic_drawing.h"
#include "view.h"

#include "circuit/panel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace schematic {

// Fills `clip` with the window colour, then paints every shape of the
// drawing that meets it (the framed gates' frames, every shown item in
// scene order, the marks, none in a blank view, and the overflow flag),
// each clipped to `clip`. The pixels inside `clip` are exactly those of a
// full repaint; pixels outside it are untouched.
void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel, Rect clip, const View& view = {});
void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel, const View& view = {});

// The areas a repaint can be asked for, numbered: the extent of each
// overlay (its circuit::overlayId), then each gate's mark, then the four
// sides of each gate's frame (both by gateNumber): the frame's sides and not
// its box, so that moving it does not repaint the gates; last the overflow
// flag's box.
inline constexpr int kMarkAreaBase = circuit::kOverlayTotal;
inline constexpr int kGateFrameAreaBase = kMarkAreaBase + circuit::kGateCount;
inline constexpr int kOverflowAreaId = kGateFrameAreaBase + 4 * circuit::kGateCount;
inline constexpr int kAreaCount = kOverflowAreaId + 1;
Rect areaRect(int areaId);

// What changed on screen between two states and views: the extents of the
// overlays whose shown flag differs, with marks shown the marks of the gates
// whose level differs, the frames of the gates marked before and after
// when they differ, and with the overflow flag shown its box when C2 or C3
// changes. A change of marks or palette is a change of the whole
// frame, which paintSchematic makes.
struct ChangedAreas {
    std::array<std::int16_t, kAreaCount> areaIds;
    int count = 0;

    // 0 <= i < count: the i-th changed area.
    Rect area(int i) const { return areaRect(areaIds[i]); }
};
void findChangedAreas(const std::array<bool, circuit::kOverlayTotal>& before, const circuit::Panel& after,
                      ChangedAreas& changed);
// `view` and `after` differ in marks and palette only where the caller
// repaints the whole frame anyway; their marked gates may differ.
void findChangedAreas(const std::array<bool, circuit::kOverlayTotal>& before, const View& viewBefore,
                      const circuit::Panel& after, const View& viewAfter, ChangedAreas& changed);

// Repaints exactly the changed areas, each as paintSchematic(frame, panel,
// area, view) would, but visiting only the drawing's slots that meet the area.
void repaintChangedAreas(const FrameBuffer& frame, const circuit::Panel& panel, const ChangedAreas& changed,
                         const View& view = {});

}  // namespace schematic
