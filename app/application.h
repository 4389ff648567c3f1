// Start-up shared by the program and the tools that render its window.
#pragma once

class QApplication;

namespace nand_adder {

// Before the application object exists: whole-number scaling on high-density
// screens, so the schematic is enlarged pixel for pixel.
void prepareScaling();

// After it exists: the classic unthemed look, with colours of its own.
void applyClassicLook();

// Before the application object exists: where no session bus is running,
// keeps the accessibility bridge from having one started for it. A session
// bus that is running (named by DBUS_SESSION_BUS_ADDRESS or the per-user bus
// in XDG_RUNTIME_DIR) is used as before.
void preventSessionBusLaunch();

}  // namespace nand_adder
