// Start-up shared by the program and the tools that render its window.
#pragma once

#include "plain_text.h"

#include <optional>

class QApplication;

namespace nand_adder {

// The scales QT_SCALE_FACTOR may ask Qt for. Outside them Qt divides by
// zero, mirrors the window, or works with screens of billions of pixels or
// of none.
inline constexpr double kSmallestScaleFactor = 0.25;
inline constexpr double kLargestScaleFactor = 16;

// Before the application object exists: whole-number scaling on high-density
// screens, so the schematic is enlarged pixel for pixel. A QT_SCALE_FACTOR
// that Qt cannot use (not a number, as Qt reads numbers, or one outside
// kSmallestScaleFactor..kLargestScaleFactor) is removed, so that Qt goes on
// at scale 1 as it does for a value that is not a number: the returned line,
// naming the value, says so. An empty QT_SCALE_FACTOR is no value, to Qt too.
[[nodiscard]] std::optional<Message> prepareScaling();

// After it exists: the classic unthemed look, with colours of its own.
void applyClassicLook();

// Before the application object exists: where no session bus is running,
// keeps the accessibility bridge from having one started for it. A session
// bus that is running (named by DBUS_SESSION_BUS_ADDRESS or the per-user bus
// in XDG_RUNTIME_DIR) is used as before.
void preventSessionBusLaunch();

}  // namespace nand_adder
