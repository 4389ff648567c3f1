// How the thirteen labels and eight buttons look and what they mean to a
// person who hears them: one table for the window and the page. Their
// places are in the scene (scene.h). The texts are English, marked for the
// translation tools; a front end translates them (or not) itself.
#pragma once

#include "pictures.h"
#include "scene.h"

#include "view.h"

#include "circuit/netlist.h"
#include "circuit/panel.h"
#include "circuit/readouts.h"
#include "plain_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// The readouts of the numbers (A, B, the sum bits, the sum), as told apart
// from the fixed captions by their blue.
constexpr bool isReadout(const LabelLook& look) { return look.colour == kBlue; }

// A label's text colour in `palette`: the table's in the light palettes;
// on a dark window the readouts in the palette's readout colour, the rest
// in its ink.
constexpr Rgb labelColour(const LabelLook& look, Palette palette)
{
    if (paletteColours(palette).ink == kBlack)
        return look.colour;
    return isReadout(look) ? paletteColours(palette).readout : paletteColours(palette).ink;
}
static_assert(paletteColours(Palette::Classic).readout == kBlue
              && paletteColours(Palette::ColourBlind).readout == kBlue);

// Buttons show their bit in 16-pixel bold; like the classic push button
// they draw the caption in the button text colour.
inline constexpr int kButtonFontPixelHeight = 16;

// Where the window's text of each size stands: the height of its line (the
// label's height) and the row of its baseline from the line's top. The
// 11- and 16-pixel text is MS Sans Serif's raster strikes, the 19-pixel
// text DejaVu Sans.
struct TextMetrics {
    int pixelHeight;
    int lineHeight;
    int baseline;
};
inline constexpr std::array<TextMetrics, 3> kTextMetrics{{{11, 13, 11}, {16, 20, 16}, {19, 23, 18}}};

constexpr TextMetrics textMetrics(int pixelHeight)
{
    for (const TextMetrics& metrics : kTextMetrics)
        if (metrics.pixelHeight == pixelHeight)
            return metrics;
    return kTextMetrics.front();  // unreachable for the sizes the tables use
}

// The fonts a vector picture names for the window's text: the classic face
// where a system has it, else the nearest sans serif.
inline constexpr std::string_view kTextFontFamilies
    = "'MS Sans Serif', 'Microsoft Sans Serif', 'DejaVu Sans', sans-serif";

// The signed view's line on the sum (session::overflowText) lies in the
// empty band above the sum wire S0, right of stage 0: 12-pixel DejaVu Sans
// from the box's top (the classic raster font lacks letters of the
// translations). A line wider than the box (Czech, with negative operands)
// breaks between words onto a second line, as the window's word-wrapping
// label breaks it; a vector picture cuts it off at the box.
inline constexpr Rect kOverflowLineBox{262, 4, 450, 36};
inline constexpr int kOverflowLinePixelHeight = 12;
inline constexpr int kOverflowLineBaseline = 11;  // the font's ascent: rows from the box's top
inline constexpr int kOverflowLineSpacing = 14;   // the font's line spacing, baseline to baseline
inline constexpr std::string_view kOverflowLineFontFamilies = "'DejaVu Sans', sans-serif";
static_assert(std::none_of(kScene.begin(), kScene.end(),
                           [](const SceneEntry& item) { return extent(item).intersects(kOverflowLineBox); }),
              "the overflow line covers no wire or gate");

// The classic push button's colours; the window's palette takes them from here.
inline constexpr Rgb kButtonFace{0xef, 0xef, 0xef};
inline constexpr Rgb kButtonLight = kWhite;
inline constexpr Rgb kButtonDark{0x9f, 0x9f, 0x9f};
inline constexpr Rgb kButtonShadow{0x76, 0x76, 0x76};
inline constexpr Rgb kButtonText = kBlack;
// The focus rectangle's dots: the face colour with every bit inverted.
inline constexpr Rgb kButtonFocusDots{0xff ^ kButtonFace.r, 0xff ^ kButtonFace.g, 0xff ^ kButtonFace.b};

struct ColouredRect {
    Rect area;
    Rgb colour;
};

// A button as the classic style draws it, from its top-left corner, each
// rectangle over the ones before: a raised bevel 15 x 15 from (1, 1) (white
// above and left, two shades of grey below and right), so that the bottom
// row and the right column stay clear, where the next button overlaps it
// and the operand lines show beneath. The focused button is the default
// button: a frame in the shadow colour 16 x 16 from (0, 0) takes the place
// of the bevel's outer shadow.
constexpr std::array<ColouredRect, 4> buttonBevel(bool focused)
{
    return {{
        {focused ? Rect{0, 0, 16, 16} : Rect{1, 1, 15, 15}, kButtonShadow},
        {{1, 1, 14, 14}, kButtonLight},
        {{2, 2, 13, 13}, kButtonDark},
        {{2, 2, 12, 12}, kButtonFace},
    }};
}

// The focused button's dotted focus rectangle, 9 x 9 from (4, 4): every
// other pixel of its outline, the corners clear, under the caption.
inline constexpr Rect kButtonFocusRect{4, 4, 9, 9};
constexpr bool isFocusDot(int x, int y)
{
    const Rect& r = kButtonFocusRect;
    const bool onOutline
        = (x == r.x || x == r.right() - 1 || y == r.y || y == r.bottom() - 1) && r.contains({x, y, 1, 1});
    return onOutline && (x - r.x + y - r.y) % 2 == 1;
}

// The caption is cut off where the bevel starts.
inline constexpr Rect kButtonCaptionClip{2, 2, 13, 13};

// The baseline of a button's caption from the button's top: the caption's
// line is centred on the button, as the classic button centres it.
inline constexpr int kButtonCaptionBaseline
    = (kButtonSize - textMetrics(kButtonFontPixelHeight).lineHeight) / 2 + textMetrics(kButtonFontPixelHeight).baseline;

// The caption Label `label` (1..13) shows. A blank view is a worksheet: the
// operands stay as the question, the sum readouts are left for the answer.
inline std::string_view shownLabelCaption(const circuit::Panel& panel, const View& view, int label)
{
    const bool sumReadout
        = label == circuit::kLabelSum || (label >= circuit::kLabelSumBit0 && label <= circuit::kLabelSumBit4);
    if (view.blank && sumReadout)
        return {};
    return panel.labelCaption(label);
}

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
