/*
 * Plays button presses on a panel and lays out their steps as text, one table per press. It works
 * in two passes: the first runs the presses in order and keeps each title, row of cells and set of
 * sum bits as strings, the second measures the cells and joins them into lines, since a column's
 * width depends on the rows of every press. The caller's panel carries the state from one press to
 * the next. Widths are counted in characters, not bytes, so translated words keep the columns
 * straight.
 */
#include "step_trace.h"

#include "circuit/readouts.h"
#include "circuit/toggle.h"

#include <algorithm>
#include <array>

namespace snapshot {

using nand_adder::Message;

// The two bytes C4 8D of one accented letter count as 1: C4 & C0 is C0, which counts, while 8D &
// C0 is 80, which does not.
std::size_t characterCount(std::string_view text)
{
    // Every byte but a continuation byte (10xxxxxx) starts a character.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

std::string paddedText(std::string text, std::size_t width)
{
    const std::size_t count = characterCount(text);
    // The sizes are unsigned: without this check, width - count would wrap to a huge number for a
    // text longer than the column.
    if (count < width)
        text.append(width - count, ' ');
    return text;
}

std::string rightAligned(const std::string& text, std::size_t width)
{
    const std::size_t count = characterCount(text);
    return std::string(count < width ? width - count : 0, ' ') + text;
}

namespace {
using circuit::Net;

std::string levelOf(const circuit::Panel& panel, Net net)
{
    return std::string(circuit::netName(net)) + " = " + circuit::bitText(panel.level(net));
}

// C3 S3 S2 S1 S0, each under its heading.
std::string sumBits(const circuit::Panel& panel)
{
    std::string bits;
    // This order must match the heading text "C3 S3 S2 S1 S0" that stepTrace writes above the
    // bits.
    for (Net net : {Net::C3, Net::S3, Net::S2, Net::S1, Net::S0})
        bits += "  " + circuit::bitText(panel.level(net));
    return bits;
}

// The columns before the sum bits: step, gate, first, second, out, changed.
constexpr std::size_t kColumns = 6;
using Row = std::array<std::string, kColumns>;
}  // namespace

std::string pressHeading(const circuit::Panel& panel, int button, std::string (*translate)(const nand_adder::Message&))
{
    return translate({TRANSLATABLE("trace", "press Button%1 (%2) at A = %3, B = %4"),
                      {std::to_string(button), std::string(circuit::netName(circuit::inputOfButton(button))),
                       std::to_string(circuit::operandA(panel)), std::to_string(circuit::operandB(panel))}});
}

std::string stepTrace(circuit::Panel& panel, const std::vector<int>& presses,
                      std::string (*translate)(const nand_adder::Message&))
{
    const auto words = [translate](const char* context, const char* text) { return translate({context, text, {}}); };
    const std::string yes = words(TRANSLATABLE("trace", "yes"));
    const std::string no = words(TRANSLATABLE("trace", "no"));
    const std::string readouts = words(TRANSLATABLE("trace", "readouts"));
    const Row heading{words(TRANSLATABLE("trace", "step")),  words(TRANSLATABLE("trace", "gate")),
                      words(TRANSLATABLE("trace", "first")), words(TRANSLATABLE("trace", "second")),
                      words(TRANSLATABLE("trace", "out")),   words(TRANSLATABLE("trace", "changed"))};
    // Each press's heading line, then its rows and their sum bits.
    struct Press {
        std::string title;
        std::vector<std::pair<Row, std::string>> rows;
    };
    std::vector<Press> played;
    // Declared outside the loop over presses, so a second press goes on counting where the first
    // one stopped.
    int number = 0;
    for (int button : presses) {
        // The title reads A and B from `panel`, so it has to be made before toggleInSteps changes
        // them.
        Press press{pressHeading(panel, button, translate), {}};
        // toggleInSteps leaves `panel` as the press leaves it.
        const circuit::Panel start = panel;
        const circuit::Panel* before = &start;
        for (const circuit::SteppedPanel& stepped : circuit::toggleInSteps(panel, button)) {
            const circuit::Panel& after = stepped.panel;
            const Net net = stepped.step.net;
            const std::string step = std::to_string(++number);
            Row row;
            switch (stepped.step.kind) {
            case circuit::StepKind::Input:
                row = {step, std::string(circuit::netName(net)), "-", "-", circuit::bitText(after.level(net)), yes};
                break;
            case circuit::StepKind::OperandReadouts:
                row = {step,
                       readouts,
                       "A = " + after.labelCaption(circuit::kLabelA),
                       "B = " + after.labelCaption(circuit::kLabelB),
                       "-",
                       "-"};
                break;
            case circuit::StepKind::Gate: {
                const circuit::Gate& gate = circuit::gateDriving(net);
                // The inputs and the output shown are those after the step; only this comparison
                // looks back. A gate whose output was 1 and is now 0 gets "yes", one that stays at
                // 1 gets "no".
                const bool changed = before->level(net) != after.level(net);
                row = {step,
                       std::string(circuit::netName(net)),
                       levelOf(after, gate.first),
                       levelOf(after, gate.second),
                       circuit::bitText(after.level(net)),
                       changed ? yes : no};
                break;
            }
            case circuit::StepKind::SumReadouts:
                row = {step,
                       readouts,
                       translate({TRANSLATABLE("trace", "sum = %1"), {after.labelCaption(circuit::kLabelSum)}}),
                       "-",
                       "-",
                       "-"};
                break;
            }
            press.rows.emplace_back(std::move(row), sumBits(after));
            // Points into the steps being looped over, so it holds only within this loop; the next
            // press starts from its own `start`.
            before = &after;
        }
        played.push_back(std::move(press));
    }

    // As wide as the English columns at least, so that English keeps its layout.
    std::array<std::size_t, kColumns> widths{4, 8, 9, 9, 3, 7};
    const auto widen = [&widths](const Row& row) {
        for (std::size_t column = 0; column < kColumns; ++column)
            widths[column] = std::max(widths[column], characterCount(row[column]));
    };
    widen(heading);
    // The widths are shared by all presses, so their tables line up with each other. The sum bits
    // end the line and need no width.
    for (const Press& press : played)
        for (const auto& [row, sum] : press.rows)
            widen(row);
    // The sum bits' heading stands over the bits, which start two columns in.
    const auto lineOf = [&widths](const Row& row, const std::string& sum, bool isHeading) {
        std::string line = isHeading ? paddedText(row[0], widths[0]) : rightAligned(row[0], widths[0]);
        for (std::size_t column = 1; column < kColumns; ++column)
            line += "  " + paddedText(row[column], widths[column]);
        // A heading has two spaces and then "C3", putting the 3 at offset 3. A row has one space
        // here and two more from sumBits, so its first bit is at offset 3 too, under the digit.
        return line + (isHeading ? "  " : " ") + sum + "\n";
    };
    std::string text;
    for (const Press& press : played) {
        // An empty line goes between tables, not before the first; with no presses the result is
        // an empty string.
        if (!text.empty())
            text += "\n";
        text += press.title + "\n";
        text += lineOf(heading, "C3 S3 S2 S1 S0", true);
        for (const auto& [row, sum] : press.rows)
            text += lineOf(row, sum, false);
    }
    return text;
}

}  // namespace snapshot
