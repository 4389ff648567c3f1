/*
 * Writes a timeline as comma-separated text: a header, then one row per moment with its press, its
 * delay and the level of each net as 0 or 1.
 */
#include "csv.h"

namespace waveforms {

std::string csvOf(const Timeline& timeline)
{
    std::string text = "time,press,input,delay";
    for (const circuit::Net net : timeline.nets)
        text.append(",").append(circuit::netName(net));
    text += "\n";
    for (std::size_t t = 0; t < timeline.moments.size(); ++t) {
        const Moment& moment = timeline.moments[t];
        // `moment.press` counts from 0 and must be a valid index into `timeline.presses`; the row
        // shows it plus one, so index 0 reads as press 1.
        const PressSpan& press = timeline.presses[std::size_t(moment.press)];
        text.append(std::to_string(t))
            .append(",")
            .append(std::to_string(moment.press + 1))
            .append(",")
            .append(circuit::netName(circuit::inputOfButton(press.button)))
            .append(",")
            .append(moment.delay == kLeadIn ? "before" : std::to_string(moment.delay));
        for (const circuit::Net net : timeline.nets)
            text.append(moment.levels.level(net) ? ",1" : ",0");
        text += "\n";
    }
    return text;
}

}  // namespace waveforms
