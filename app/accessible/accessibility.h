// The window's own accessible objects for screen readers: the input buttons
// as two-state controls and the schematic's gates grouped by stage (see
// button_accessible.h and schematic_accessible.h), the captions that say
// nothing of their own hidden, and popup menus as children of their window
// with the entries that can be checked told as check boxes and radio buttons.
#pragma once

#include <QStringList>

class QWidget;

namespace nand_adder {

class TimingWindow;

// Tells a screen reader which of the timing diagram's lines changed from `before`.
void showLinesChanged(TimingWindow* window, const QStringList& before);

// Says `text` in `window`, a window beside the main one (the timing
// diagram's, the exercise's), as a fresh notification; false, and nothing
// said, for any other window.
bool announceIn(QWidget* window, const QString& text);

// The keypad's keys in `window` go to the screen reader (its review keys),
// never to a shortcut. The filter lives as long as `window`.
void leaveKeypadToScreenReader(QWidget* window);

// Makes Qt ask for the window's own accessible objects. Called once at
// start-up, after the application object exists and before the window is
// built; safe to call again.
void installAccessibility();

}  // namespace nand_adder
