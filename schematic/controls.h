// How the thirteen labels and eight buttons look and what they mean to a
// person who hears them: one table for the window and the page. Their
// places are in the scene (scene.h). The texts are English, marked for the
// translation tools; a front end translates them (or not) itself.
#pragma once

#include "pictures.h"
#include "scene.h"

#include "circuit/netlist.h"
#include "circuit/panel.h"
#include "plain_text.h"

#include <array>
#include <cstdint>
#include <string>

namespace schematic {

// A text and the context the translation tools file it under.
struct Translatable {
    const char* context = nullptr;
    const char* text = nullptr;  // nullptr: nothing to say
};

struct LabelLook {
    int pixelHeight;
    bool bold;
    Rgb colour;
    Translatable meaning;  // read out before the caption; none for the fixed captions
};

inline constexpr Rgb kWindowText = kBlack;  // the classic window text colour
inline constexpr Rgb kBlue{0, 0, 255};

// [0] is Label1.
inline constexpr std::array<LabelLook, circuit::kLabelCount> kLabelLooks{{
    {19, true, kWindowText, {}},  // "A" beside the A buttons
    {19, true, kWindowText, {}},  // "B" beside the B buttons
    {11, false, kBlack, {}},      // "LSB" above Button4
    {11, false, kBlack, {}},      // "LSB" below Button8
    {16, true, kBlack, {TRANSLATABLE("Readouts", "sum bit 0")}},
    {16, true, kBlack, {TRANSLATABLE("Readouts", "sum bit 1")}},
    {16, true, kBlack, {TRANSLATABLE("Readouts", "sum bit 2")}},
    {16, true, kBlack, {TRANSLATABLE("Readouts", "sum bit 3")}},
    {16, true, kBlack, {TRANSLATABLE("Readouts", "sum bit 4")}},
    {11, false, kBlack, {}},  // "LSB" under sum bit 0
    {19, true, kBlue, {TRANSLATABLE("Readouts", "A")}},
    {19, true, kBlue, {TRANSLATABLE("Readouts", "B")}},
    {19, true, kBlue, {TRANSLATABLE("Readouts", "sum")}},
}};

// Buttons show their bit in 16-pixel bold; like the classic push button
// they draw the caption in the button text colour.
inline constexpr int kButtonFontPixelHeight = 16;

// The scene entry of Label `number` or Button `number`: where it lies.
constexpr const SceneEntry& controlPlace(ItemKind kind, int number)
{
    for (const SceneEntry& item : kScene)
        if (item.kind == kind && item.control == number)
            return item;
    return kScene.front();  // unreachable for 1..13 and 1..8: the scene places every control
}

// The name a person hears for Button `button` (1..8): "A bit 3" .. "B bit 0".
inline nand_adder::Message buttonName(int button)
{
    const circuit::Net input = circuit::inputOfButton(button);
    return {TRANSLATABLE("Controls", "%1 bit %2"),
            {std::string(1, circuit::operandOf(input)), std::to_string(circuit::bitOf(input))}};
}

}  // namespace schematic
