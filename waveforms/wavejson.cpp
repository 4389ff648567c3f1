/*
 * Builds the JSON text by hand: a lane of delay labels, one lane per net and a head of press
 * captions. Each lane walks the same moments from the first to the last, so a column means the
 * same moment in all of them.
 */
#include "wavejson.h"

namespace waveforms {

namespace {
std::string delayLabel(const Moment& moment)
{
    return moment.delay == kLeadIn ? "before" : std::to_string(moment.delay);
}
}  // namespace

std::string waveJsonOf(const Timeline& timeline)
{
    std::string text = R"({"signal": [
  {"name": "delay", "wave": ")";
    text.append(timeline.moments.size(), '=');
    text += R"(", "data": [)";
    for (std::size_t t = 0; t < timeline.moments.size(); ++t)
        text.append(t == 0 ? "\"" : ", \"").append(delayLabel(timeline.moments[t])).append("\"");
    text += "]}";
    for (const circuit::Net net : timeline.nets) {
        text.append(",\n  ").append(R"({"name": ")").append(circuit::netName(net)).append(R"(", "wave": ")");
        for (std::size_t t = 0; t < timeline.moments.size(); ++t) {
            const Moment& moment = timeline.moments[t];
            const bool level = moment.levels.level(net);
            // A lead-in spells its level out even if it did not change, and so does time 0, which
            // has no moment before it. Levels 0, 0, 1, 1 from a lead-in on come out as 0.1. in the
            // wave.
            const bool holds = t > 0 && moment.delay != kLeadIn && timeline.moments[t - 1].levels.level(net) == level;
            text += holds ? '.' : level ? '1' : '0';
        }
        text += "\"}";
    }
    text += "\n],\n\"head\": {\"text\": \"";
    for (std::size_t p = 0; p < timeline.presses.size(); ++p)
        text.append(p == 0 ? "" : "; ").append(pressCaption(timeline.presses[p]));
    text += "\"}\n}\n";
    return text;
}

}  // namespace waveforms
