// Pictures of the window's client area, labels and buttons included, as the
// snapshot tool and the reference images show it. The window itself never
// needs them.
#pragma once

#include "tform1.h"

#include "session/view_options.h"

#include <QImage>

#include <vector>

namespace nand_adder {

// The client area as `form` shows it now, at its zoom, whole even where the
// window is smaller than the screen would need.
QImage renderClientArea(const TForm1& form);

// The client area of a new, shown and active window in the views `views`
// after `presses` (buttons 1..8, clicked in order). Needs the application object.
QImage clientAreaAfter(const std::vector<int>& presses, const session::ViewOptions& views = {});

// The client area at each step while `steppedPresses` play one after another
// from the state `presses` reach instantly: as gate delays when `views` asks
// for them, else in slow motion.
std::vector<QImage> clientAreaSteps(const std::vector<int>& presses, const std::vector<int>& steppedPresses,
                                    const session::ViewOptions& views = {});

}  // namespace nand_adder
