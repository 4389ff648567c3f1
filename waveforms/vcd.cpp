/*
 * Writes a header that declares one wire per net, then walks the moments and prints the nets whose
 * level differs from the moment before. A net's index in timeline.nets gives its code in the
 * declarations and in the changes alike, which is what ties the two together.
 */
#include "vcd.h"

namespace waveforms {

namespace {
// Identifier codes are printable ASCII from '!'; a timeline has at most the
// 40 nets, each a code of one character.
std::string codeOf(std::size_t net) { return {char('!' + net)}; }

// A null before writes the level of every net, as the first dump needs. Otherwise the text stays
// untouched when no level changed, and vcdOf relies on that.
void appendLevels(std::string& text, const Timeline& timeline, const circuit::NetLevels* before,
                  const circuit::NetLevels& now)
{
    for (std::size_t s = 0; s < timeline.nets.size(); ++s) {
        const circuit::Net net = timeline.nets[s];
        if (before != nullptr && before->level(net) == now.level(net))
            continue;
        text.append(now.level(net) ? "1" : "0").append(codeOf(s)).append("\n");
    }
}
}  // namespace

std::string vcdOf(const Timeline& timeline, std::string_view writtenBy)
{
    std::string text;
    text.append("$version\n   ").append(writtenBy).append("\n$end\n");
    text += "$comment\n   The 4-bit NAND adder's presses played as gate delays: one time unit is one gate "
            "delay.\n$end\n";
    text += "$timescale 1 ns $end\n$scope module nand_adder $end\n";
    for (std::size_t s = 0; s < timeline.nets.size(); ++s)
        text.append("$var wire 1 ")
            .append(codeOf(s))
            .append(" ")
            .append(circuit::netName(timeline.nets[s]))
            .append(" $end\n");
    text += "$upscope $end\n$enddefinitions $end\n";
    for (std::size_t t = 0; t < timeline.moments.size(); ++t) {
        const Moment& moment = timeline.moments[t];
        if (moment.delay == kLeadIn)
            text.append("$comment ")
                .append(pressCaption(timeline.presses[std::size_t(moment.press)]))
                .append(" $end\n");
        if (t == 0) {
            text += "#0\n$dumpvars\n";
            appendLevels(text, timeline, nullptr, moment.levels);
            text += "$end\n";
            continue;
        }
        // Gathered apart, because the stamp has to stand before the changes and is left out when
        // there are none.
        std::string changes;
        appendLevels(changes, timeline, &timeline.moments[t - 1].levels, moment.levels);
        if (!changes.empty())
            text.append("#").append(std::to_string(t)).append("\n").append(changes);
    }
    // The count is one past the last index: five moments, times 0 to 4, end with #5.
    if (!timeline.moments.empty())
        text.append("#").append(std::to_string(timeline.moments.size())).append("\n");
    return text;
}

}  // namespace waveforms
