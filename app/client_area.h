// Pictures of the window's client area, labels and buttons included, as the
// reference images show it and as the snapshot tool draws it from the core
// (the tests hold the two to the same pixels). The window itself never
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

// Whether a picture shows the keyboard focus on Button1, as the window
// does on screen, or no focus at all, as a printed handout does.
enum class PictureFocus : bool { OnButton1, None };

// The client area of a new, shown and active window in the views `views`
// after `presses` (buttons 1..8, clicked in order). Needs the application object.
QImage clientAreaAfter(const std::vector<int>& presses, const session::ViewOptions& views = {},
                       PictureFocus focus = PictureFocus::OnButton1);

// The client area at each step while `steppedPresses` play one after another
// from the state `presses` reach instantly: as gate delays when `views` asks
// for them, else in slow motion.
std::vector<QImage> clientAreaSteps(const std::vector<int>& presses, const std::vector<int>& steppedPresses,
                                    const session::ViewOptions& views = {},
                                    PictureFocus focus = PictureFocus::OnButton1);

}  // namespace nand_adder
