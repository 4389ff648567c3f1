// Start-up shared by the program and the tools that render its window.
#pragma once

class QApplication;

namespace nand_adder {

// Before the application object exists: whole-number scaling on high-density
// screens, so the schematic is enlarged pixel for pixel.
void prepareScaling();

// After it exists: the classic unthemed look, with colours of its own.
void applyClassicLook();

}  // namespace nand_adder
