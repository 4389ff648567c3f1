// The window's own accessible objects for screen readers: the input buttons
// as two-state controls and the schematic's gates grouped by stage (see
// button_accessible.h and schematic_accessible.h), the captions that say
// nothing of their own hidden, and popup menus as children of their window
// with the entries that can be checked told as check boxes and radio buttons.
#pragma once

namespace nand_adder {

// Makes Qt ask for the window's own accessible objects. Called once at
// start-up, after the application object exists and before the window is
// built; safe to call again.
void installAccessibility();

}  // namespace nand_adder
