/*
 * Turns the levels of the panel's wires into the text of its labels. The two refresh functions
 * read the nets, keep each bit's weight and the totals in `panel.readouts`, and write captions in
 * decimal. `writeNumbers` works from those stored totals and not from the wires, so a changed
 * level shows there once its refresh has run. A refresh puts decimal text back, so a signed or hex
 * view has to be written again after it.
 */
#include "readouts.h"

#include <cctype>
#include <charconv>

namespace circuit {

namespace {
// Labels count from 1 and the captions from 0, so `label` must be at least 1. The trace gets an
// entry even when the text stays the same.
void setLabel(Panel& panel, int label, const std::string& text, ToggleTrace* trace)
{
    panel.labelCaptions[label - 1] = text;
    if (trace)
        trace->push_back("Label" + std::to_string(label));
}

std::int32_t weight(const Panel& panel, Net net, std::int32_t value) { return panel.level(net) ? value : 0; }
}  // namespace

const std::string& bitText(bool level)
{
    static const std::string kZero = "0";
    static const std::string kOne = "1";
    return level ? kOne : kZero;
}

std::string decimalText(int value) { return std::to_string(value); }

int signedValue(int bits)
{
    // Masking first lets a sum with its carry come in too: 18 gives 2, while 13 gives 13 - 16 =
    // -3.
    const int low = bits & 0xf;
    return low >= 8 ? low - 16 : low;
}

namespace {
// Upper-case digits after "0x", as std::to_chars writes them in lower case;
// without printf, whose formatting machinery the page would carry for this alone.
std::string hexText(int value)
{
    // Eight digits hold a 32-bit value; `to_chars` writes no terminator, so its end pointer bounds
    // the loop.
    char digits[8];
    const auto written = std::to_chars(digits, digits + sizeof digits, unsigned(value), 16).ptr;
    std::string text = "0x";
    for (const char* digit = digits; digit != written; ++digit)
        text += char(std::toupper(static_cast<unsigned char>(*digit)));
    return text;
}
}  // namespace

std::string operandText(NumberView view, int value)
{
    switch (view) {
    case NumberView::Signed:
        return std::to_string(signedValue(value));
    case NumberView::Hex:
        return hexText(value);
    case NumberView::Unsigned:
        break;
    }
    return decimalText(value);
}

std::string sumText(NumberView view, int value)
{
    // The signed sum is the 4-bit result: C3 carries out of it.
    return view == NumberView::Signed ? std::to_string(signedValue(value)) : operandText(view, value);
}

void writeNumbers(Panel& panel, NumberView view)
{
    const ReadoutIntegers& r = panel.readouts;
    // Written directly and not through `setLabel`, so a change of view leaves no trace entries.
    panel.labelCaptions[kLabelA - 1] = operandText(view, r.aTotal);
    panel.labelCaptions[kLabelB - 1] = operandText(view, r.bTotal);
    panel.labelCaptions[kLabelSum - 1] = sumText(view, r.sumTotal);
}

// 7 + 1 carries into bit 3 but not out of it, so it overflows; 15 + 15, which is -1 + -1, does
// both and does not.
bool overflow(const Panel& panel) { return panel.level(Net::C2) != panel.level(Net::C3); }

void refreshOperandReadouts(Panel& panel, ToggleTrace* trace)
{
    ReadoutIntegers& r = panel.readouts;
    r.aWeight8 = weight(panel, Net::A3, 8);
    r.aWeight4 = weight(panel, Net::A2, 4);
    r.aWeight2 = weight(panel, Net::A1, 2);
    r.aWeight1 = weight(panel, Net::A0, 1);
    r.bWeight8 = weight(panel, Net::B3, 8);
    r.bWeight4 = weight(panel, Net::B2, 4);
    r.bWeight2 = weight(panel, Net::B1, 2);
    r.bWeight1 = weight(panel, Net::B0, 1);
    r.aTotal = r.aWeight8 + r.aWeight4 + r.aWeight2 + r.aWeight1;
    r.bTotal = r.bWeight8 + r.bWeight4 + r.bWeight2 + r.bWeight1;
    setLabel(panel, kLabelA, decimalText(r.aTotal), trace);
    setLabel(panel, kLabelB, decimalText(r.bTotal), trace);
}

void refreshSumReadouts(Panel& panel, ToggleTrace* trace)
{
    ReadoutIntegers& r = panel.readouts;
    r.sumWeight16 = weight(panel, Net::C3, 16);
    r.sumWeight8 = weight(panel, Net::S3, 8);
    r.sumWeight4 = weight(panel, Net::S2, 4);
    r.sumWeight2 = weight(panel, Net::S1, 2);
    r.sumWeight1 = weight(panel, Net::S0, 1);
    // Bit 4 first: Label9 is the leftmost of the row.
    constexpr std::array<Net, 5> kSumBitsFromBit4{Net::C3, Net::S3, Net::S2, Net::S1, Net::S0};
    // i = 0 writes C3 to Label9 and i = 4 writes S0 to Label5, the order the trace records.
    for (int i = 0; i < 5; ++i)
        setLabel(panel, kLabelSumBit4 - i, bitText(panel.level(kSumBitsFromBit4[i])), trace);
    r.sumTotal = r.sumWeight16 + r.sumWeight8 + r.sumWeight4 + r.sumWeight2 + r.sumWeight1;
    setLabel(panel, kLabelSum, decimalText(r.sumTotal), trace);
}

}  // namespace circuit
