// Where the main window's companions (the timing diagram's and the
// exercise's windows) go on a screen: whole frames, title bars included,
// in the screen's available area.
//
//   +--------------+ +--------+      beside it on the right, then below,
//   | main window  | | extra  |      then on the left, then above; the
//   |              | +--------+      main window moved the least it must be
//   +--------------+                 when that makes room; only where no
//   +--------+                       room can be made at all does an extra
//   | extra  |                       window lie over the main one, below its
//   +--------+                       title bar, clear of its buttons, with
//                                    its own title bar not under it.
#pragma once

#include "schematic/scene.h"

#include <vector>

namespace nand_adder {

using schematic::Point;
using schematic::Rect;
using schematic::Size;

// The gap left between two frames placed side by side.
inline constexpr int kWindowGap = 8;

struct WindowPlacement {
    Point main;                 // the main window's frame, top-left corner
    std::vector<Point> extras;  // each extra window's frame, in the order asked for
    bool operator==(const WindowPlacement&) const = default;
};

// Places frames of `extraFrames` sizes around the main window's frame
// `mainFrame`, all inside `available`. `keepClear` are rectangles of the main
// frame (relative to its top-left corner: its title bar first, then its
// buttons and readouts) that an extra window covers only where nothing else
// is possible. Where an extra frame must lie over the main one, it keeps off
// the main title bar and the frames placed before it, then the top
// `extraTitleHeight` rows of it (its title bar) reach past the main frame
// where they can, so that it can still be taken and moved when the main
// window is raised over it, and only then does it keep off the buttons and
// readouts. Every
// frame that is no larger than `available` lies wholly inside it; the main
// frame moves only when it lies partly outside or when moving it makes room
// beside it. Screen pixels, as a window system places frames; the sizes are
// not empty.
WindowPlacement placeWindows(const Rect& available, const Rect& mainFrame, const std::vector<Size>& extraFrames,
                             const std::vector<Rect>& keepClear, int extraTitleHeight);

}  // namespace nand_adder
