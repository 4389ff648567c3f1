// The fixed words of the screen besides the drawing and the views menu's
// entries, in the listener's language, for every front end alike: the
// extra windows' titles, labels and buttons, the names and descriptions a
// screen reader hears with the controls, and the line said as an extra
// window opens. A window's words keep their accelerator marks ("&Check");
// session::withoutMarks drops them where a page shows none.
#pragma once

#include "press_session.h"
#include "spoken.h"

#include "circuit/netlist.h"

#include <array>
#include <string>

namespace session {

struct ScreenTexts {
    std::string views;       // the views menu's name: "Views"
    std::string nextWindow;  // F6 and Shift+F6, after the table's entries
    std::string previousWindow;
    // Each button's description after its name: "Operand A, bit 0 (least
    // significant); press to toggle", by button number - 1.
    std::array<std::string, circuit::kButtonCount> buttonDescriptions;
    std::string schematic;  // the drawing as a whole: "Schematic of the 4-bit adder"
    std::string readouts;   // the notifications' status bar

    std::string timingTitle;   // "Timing diagram"
    std::string timingOpened;  // "The timing diagram's window opened; F6 moves between the windows."

    std::string exerciseTitle;  // "Exercise"
    std::string exerciseOpened;
    std::array<std::string, kSumBitCount> sumBitNames;  // "Sum bit 0" .. "Sum bit 4"
    std::string sumBitsLabel;                           // "Sum &bits:"
    std::string sumName;                                // the typed sum's field: "Sum in decimal"
    std::string sumLabel;                               // "&Sum (Enter):"
    std::string gateName;                               // the gate list: "Predict a gate's output"
    std::string gateLabel;                              // "&Gate (Enter predicts):"
    std::string check;                                  // "&Check"
    std::string next;                                   // "&Next task"
};

ScreenTexts screenTexts(Translate translate);

}  // namespace session
