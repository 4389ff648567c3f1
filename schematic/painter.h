// Paints the schematic into a pixel frame that the caller owns.
//
//   std::vector<std::uint32_t> pixels(740 * 457);
//   schematic::FrameBuffer frame{pixels.data(), 740, 457, 740};
//   schematic::paintSchematic(frame, panel);
//
// Frame coordinates are client coordinates: pixel (0, 0) of the frame is the
// top-left corner of the window's client area. Labels and buttons are not
// painted here; they lie above the drawing and no picture item that follows
// them in the painting order overlaps them.
#pragma once

#include "scene.h"

#include "circuit/panel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace schematic {

// One 32-bit pixel 0xffRRGGBB (rgb32) a pixel; `data` points at row 0, and
// a row starts `stride` pixels after the one above it.
struct FrameBuffer {
    std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    Rect bounds() const { return {0, 0, width, height}; }
};

// Whether the item is painted: symbols, bubbles and base items always are,
// an overlay exactly while its net is 1.
bool isShown(const SceneEntry& item, const circuit::Panel& panel);

// Fills `clip` with the window colour, then paints every shown item in scene
// order, each clipped to its extent and to `clip`. The pixels inside `clip`
// are exactly those of a full repaint; pixels outside it are untouched.
void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel, Rect clip);
void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel);

// What a press changed on screen: the extents of the overlay items whose
// shown flag differs between the flags before the press and the panel after.
struct ChangedAreas {
    std::array<std::int16_t, circuit::kOverlayTotal> overlayIds;  // circuit::overlayId
    int count = 0;

    // 0 <= i < count: the extent of the i-th changed overlay.
    Rect area(int i) const { return extent(kScene[kOverlayItems[overlayIds[i]]]); }
};
void findChangedAreas(const std::array<bool, circuit::kOverlayTotal>& before, const circuit::Panel& after,
                      ChangedAreas& changed);

// Repaints exactly the changed areas, each as paintSchematic(frame, panel, area)
// would, but visiting only the items that overlap the area.
void repaintChangedAreas(const FrameBuffer& frame, const circuit::Panel& panel, const ChangedAreas& changed);

}  // namespace schematic
