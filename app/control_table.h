// How the thirteen labels and eight buttons look and what they mean to a
// screen reader. Their places are in the scene (schematic/scene.h).
#pragma once

#include "circuit/panel.h"

#include <QColor>
#include <QtGlobal>

#include <array>

namespace nand_adder {

struct LabelLook {
    int pixelHeight;
    bool bold;
    QRgb colour;
    const char* meaning;  // read out before the caption, translated; nullptr for the fixed captions
};

inline constexpr QRgb kWindowText = 0xff000000;  // the classic window text colour
inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kBlue = 0xff0000ff;

// [0] is Label1.
inline constexpr std::array<LabelLook, circuit::kLabelCount> kLabelLooks{{
    {19, true, kWindowText, nullptr},  // "A" beside the A buttons
    {19, true, kWindowText, nullptr},  // "B" beside the B buttons
    {11, false, kBlack, nullptr},      // "LSB" above Button4
    {11, false, kBlack, nullptr},      // "LSB" below Button8
    {16, true, kBlack, QT_TRANSLATE_NOOP("Readouts", "sum bit 0")},
    {16, true, kBlack, QT_TRANSLATE_NOOP("Readouts", "sum bit 1")},
    {16, true, kBlack, QT_TRANSLATE_NOOP("Readouts", "sum bit 2")},
    {16, true, kBlack, QT_TRANSLATE_NOOP("Readouts", "sum bit 3")},
    {16, true, kBlack, QT_TRANSLATE_NOOP("Readouts", "sum bit 4")},
    {11, false, kBlack, nullptr},  // "LSB" under sum bit 0
    {19, true, kBlue, QT_TRANSLATE_NOOP("Readouts", "A")},
    {19, true, kBlue, QT_TRANSLATE_NOOP("Readouts", "B")},
    {19, true, kBlue, QT_TRANSLATE_NOOP("Readouts", "sum")},
}};

// Buttons show their bit in 16-pixel bold; like the classic push button
// they draw the caption in the button text colour.
inline constexpr int kButtonFontPixelHeight = 16;

}  // namespace nand_adder
