/*
 * Builds the start state of a panel and reads the operands and the sum back from its levels. The
 * three readers share weighted, which looks only at net levels, never at captions or readouts.
 */
#include "panel.h"

namespace circuit {

namespace {
constexpr std::array<const char*, kLabelCount> kStartLabelCaptions{
    "A", "B", "LSB", "LSB", "0", "0", "0", "0", "0", "LSB", "0", "0", "0",
};

int weighted(const Panel& panel, std::initializer_list<Net> mostSignificantFirst)
{
    int value = 0;
    // Doubling before each addition weights the bits: levels 1, 0, 1, 1 give 1, 2, 5, 11.
    for (Net net : mostSignificantFirst)
        value = value * 2 + (panel.level(net) ? 1 : 0);
    return value;
}
}  // namespace

Panel startPanel()
{
    Panel panel;
    for (int n = 0; n < kNetCount; ++n) {
        const Net net = netAt(n);
        // Overlay numbers start at 1, as overlayId expects.
        for (int i = 1; i <= overlayCount(net); ++i)
            panel.overlayShown[overlayId(net, i)] = startLevel(net);
    }
    panel.buttonCaptions.fill("0");
    for (int label = 0; label < kLabelCount; ++label)
        panel.labelCaptions[label] = kStartLabelCaptions[label];
    return panel;
}

int operandA(const Panel& panel) { return weighted(panel, {Net::A3, Net::A2, Net::A1, Net::A0}); }
int operandB(const Panel& panel) { return weighted(panel, {Net::B3, Net::B2, Net::B1, Net::B0}); }
int sumFromLevels(const Panel& panel) { return weighted(panel, {Net::C3, Net::S3, Net::S2, Net::S1, Net::S0}); }

}  // namespace circuit
