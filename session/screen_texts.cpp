/*
 * Builds one ScreenTexts by running a marked message for each field through the caller's translate
 * function, so the struct holds finished strings in a single language. Plain labels go through a
 * small lambda with no values, while button descriptions and sum bit names come from loops, since
 * they carry a number. No state is kept between calls, so another language needs a new call.
 */
#include "screen_texts.h"

#include "plain_text.h"

namespace session {

namespace {
// "Operand A, bit 0 (least significant)": the ends of an operand named.
nand_adder::Message operandBit(circuit::Net input)
{
    const std::string operand(1, circuit::operandOf(input));
    const int bit = circuit::bitOf(input);
    // The ends of the operand have their own wording. Bit 0 is spelled out in its message, so only
    // the operand letter is passed; the other two messages take the bit as %2.
    if (bit == 0)
        return {TRANSLATABLE("screen", "Operand %1, bit 0 (least significant)"), {operand}};
    if (bit == 3)
        return {TRANSLATABLE("screen", "Operand %1, bit %2 (most significant)"), {operand, std::to_string(bit)}};
    return {TRANSLATABLE("screen", "Operand %1, bit %2"), {operand, std::to_string(bit)}};
}
}  // namespace

ScreenTexts screenTexts(Translate translate)
{
    const auto words = [translate](const char* context, const char* text) { return translate({context, text, {}}); };
    ScreenTexts texts;
    texts.views = words(TRANSLATABLE("screen", "Views"));
    texts.nextWindow = words(TRANSLATABLE("screen", "Next window"));
    texts.previousWindow = words(TRANSLATABLE("screen", "Previous window"));
    // Buttons count from 1 and the array from 0, so button 1 fills slot 0. The inner translate
    // runs first, and its finished text becomes %1 of the outer message.
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        texts.buttonDescriptions[std::size_t(button - 1)] = translate(
            {TRANSLATABLE("screen", "%1; press to toggle"), {translate(operandBit(circuit::inputOfButton(button)))}});
    texts.schematic = words(TRANSLATABLE("screen", "Schematic of the 4-bit adder"));
    texts.readouts = words(TRANSLATABLE("screen", "Readouts"));
    texts.timingTitle = words(TRANSLATABLE("screen", "Timing diagram"));
    texts.timingOpened
        = words(TRANSLATABLE("screen", "The timing diagram's window opened; F6 moves between the windows."));
    texts.exerciseTitle = words(TRANSLATABLE("screen", "Exercise"));
    texts.exerciseOpened = words(TRANSLATABLE("screen", "The exercise's window opened; F6 moves between the windows."));
    for (int bit = 0; bit < kSumBitCount; ++bit)
        texts.sumBitNames[std::size_t(bit)]
            = translate({TRANSLATABLE("exercise", "Sum bit %1"), {std::to_string(bit)}});
    texts.sumBitsLabel = words(TRANSLATABLE("screen", "Sum &bits:"));
    texts.sumName = words(TRANSLATABLE("screen", "Sum in decimal"));
    texts.sumLabel = words(TRANSLATABLE("screen", "&Sum (Enter):"));
    texts.gateName = words(TRANSLATABLE("screen", "Predict a gate's output"));
    texts.gateLabel = words(TRANSLATABLE("screen", "&Gate (Enter predicts):"));
    texts.check = words(TRANSLATABLE("screen", "&Check"));
    texts.next = words(TRANSLATABLE("screen", "&Next task"));
    return texts;
}

}  // namespace session
