/*
 * Writes a table for each press, working on the caller's panel. The circuit gives the levels of
 * all nets at each delay, neighbouring moments are compared to find what switched, and the press
 * is then made on the panel so that the next one starts from its result.
 */
#include "delay_trace.h"

#include "step_trace.h"

#include "circuit/gate_delays.h"
#include "circuit/readouts.h"
#include "circuit/toggle.h"

#include <algorithm>
#include <cstddef>

namespace snapshot {

namespace {
using circuit::Net;

// "N1_0=0 C0=1": every net whose level differs between the two moments.
std::string switching(const circuit::NetLevels& before, const circuit::NetLevels& after)
{
    // Stays empty when no level differs.
    std::string text;
    for (int n = 0; n < circuit::kNetCount; ++n) {
        const Net net = circuit::netAt(n);
        if (before.level(net) == after.level(net))
            continue;
        if (!text.empty())
            text += ' ';
        text.append(circuit::netName(net)).append("=").append(circuit::bitText(after.level(net)));
    }
    return text;
}

}  // namespace

std::string delayTrace(circuit::Panel& panel, const std::vector<int>& presses,
                       std::string (*translate)(const nand_adder::Message&))
{
    const std::string delayWord = translate({TRANSLATABLE("trace", "delay"), {}});
    const std::string switchingWord = translate({TRANSLATABLE("trace", "switching"), {}});
    // As wide as the English column at least, so that English keeps its layout.
    const std::size_t delayWidth = std::max<std::size_t>(5, characterCount(delayWord));
    std::string text;
    for (int button : presses) {
        if (!text.empty())
            text += "\n";
        text += pressHeading(panel, button, translate) + "\n";
        const circuit::DelayedPress press = circuit::delaysOfPress(panel, button);
        std::vector<std::string> changes;
        // Delay 0 is compared with the levels before the press, each later one with the delay
        // before it. The end is included: settling after 2 gives three rows, 0 to 2.
        for (int delay = 0; delay <= press.settledAfter(); ++delay)
            changes.push_back(switching(delay == 0 ? press.before : press.levels[std::size_t(delay) - 1],
                                        press.levels[std::size_t(delay)]));
        // All changes are gathered before a row is written, because the widest one sets the
        // column.
        std::size_t width = characterCount(switchingWord);
        for (const std::string& change : changes)
            width = std::max(width, change.size());
        text += paddedText(delayWord, delayWidth) + "  " + paddedText(switchingWord, width) + "  C3 S3 S2 S1 S0\n";
        for (int delay = 0; delay <= press.settledAfter(); ++delay) {
            // One space here and two before each level put the digit under the second character of
            // a heading such as C3.
            text += rightAligned(std::to_string(delay), delayWidth) + "  "
                + paddedText(changes[std::size_t(delay)], width) + " ";
            const circuit::NetLevels& levels = press.levels[std::size_t(delay)];
            for (Net net : {Net::C3, Net::S3, Net::S2, Net::S1, Net::S0})
                text += "  " + circuit::bitText(levels.level(net));
            text += "\n";
        }
        text += translate(
                    {TRANSLATABLE("trace", "settled after %1 gate delays"), {std::to_string(press.settledAfter())}})
            + "\n";
        // Toggled last: the heading and the delays above need the panel as it was before the
        // press.
        circuit::toggle(panel, button);
    }
    return text;
}

}  // namespace snapshot
