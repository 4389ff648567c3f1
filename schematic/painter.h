// Paints the schematic into a pixel frame that the caller owns.
//
//   std::vector<std::uint32_t> pixels(740 * 457);
//   schematic::FrameBuffer frame{reinterpret_cast<std::uint8_t*>(pixels.data()),
//                                740, 457, 740 * 4, schematic::PixelFormat::Rgb32};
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

enum class PixelFormat : std::uint8_t {
    Rgb888,  // 3 bytes a pixel: red, green, blue
    Rgb32,   // one native-endian 32-bit word a pixel: 0xffRRGGBB
};

// data points at row 0; a row is `stride` bytes apart from the next. For
// Rgb32, data and stride are multiples of 4.
struct FrameBuffer {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    PixelFormat format = PixelFormat::Rgb32;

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

// Reads one pixel back (for tests and tools).
Rgb pixelAt(const FrameBuffer& frame, int x, int y);

}  // namespace schematic
