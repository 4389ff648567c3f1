/*
 * Turns circuit levels, played presses and exercise results into the lines a listener hears. Most
 * texts are a message with numbered placeholders handed to translate; longer ones nest, with a
 * translated part becoming a value of the message around it, so word order stays with the
 * translation. The functions keep no state and read only the panel, press, session or exercise
 * passed in. Several return an empty string when there is nothing to say, so callers must expect
 * that.
 */
#include "spoken.h"

#include "circuit/readouts.h"
#include "schematic/controls.h"
#include "schematic/timing_diagram.h"

#include <charconv>

namespace session {

using circuit::Net;
using nand_adder::Message;

namespace {
std::string nameOf(Net net) { return std::string(circuit::netName(net)); }
}  // namespace

// Takes the last character of the net's name, so N1_2 and C2 both give 2. The name must end in a
// digit; subtracting '0' from anything else gives a number that is no stage.
int stageOf(Net output) { return circuit::netName(output).back() - '0'; }

std::string levelText(const circuit::Panel& panel, Net net, std::uint64_t hiddenNets)
{
    // The hidden test comes before the panel is read, so a withheld level cannot reach the text.
    // Bit index(net) of the mask decides: with only bit 5 set, just the net with index 5 is
    // masked.
    if (((hiddenNets >> circuit::index(net)) & 1u) != 0)
        return kNotSettled;
    return circuit::bitText(panel.level(net));
}

std::string gateText(const circuit::Panel& panel, Net output, Translate translate, std::uint64_t hiddenNets)
{
    const circuit::Gate& gate = circuit::gateDriving(output);
    const std::string stage = std::to_string(stageOf(output));
    std::string meaning;
    // The first letter of the net's name picks the meaning. Any letter other than S, C or X leaves
    // the meaning empty, and the gate is then spoken by its name alone.
    switch (circuit::netName(output).front()) {
    case 'S':
        meaning = translate({TRANSLATABLE("SchematicAccessible", "sum bit %1"), {stage}});
        break;
    case 'C':
        // The last stage's carry is also the top bit of the sum: C3 reads "carry out of stage 3
        // and sum bit 4", while C1 is only the carry out of stage 1.
        meaning = stageOf(output) == kStageCount - 1
            ? translate({TRANSLATABLE("SchematicAccessible", "carry out of stage %1 and sum bit %2"),
                         {stage, std::to_string(stageOf(output) + 1)}})
            : translate({TRANSLATABLE("SchematicAccessible", "carry out of stage %1"), {stage}});
        break;
    case 'X':
        meaning = translate({TRANSLATABLE("SchematicAccessible", "A%1 xor B%1"), {stage}});
        break;
    default:
        break;
    }
    const std::string name = meaning.empty()
        ? nameOf(output)
        : translate({TRANSLATABLE("SchematicAccessible", "%1, %2"), {nameOf(output), meaning}});
    // Both inputs and the output go through this one lambda, so the mask applies to each level in
    // the line, not just to the output.
    const auto level = [&panel, hiddenNets](Net net) { return levelText(panel, net, hiddenNets); };
    // A gate with both inputs on one net names that net once instead of repeating the same name
    // and level.
    const std::string inputs = gate.first == gate.second
        ? translate({TRANSLATABLE("SchematicAccessible", "NAND of %1 = %2 on both inputs"),
                     {nameOf(gate.first), level(gate.first)}})
        : translate({TRANSLATABLE("SchematicAccessible", "NAND of %1 = %2, %3 = %4"),
                     {nameOf(gate.first), level(gate.first), nameOf(gate.second), level(gate.second)}});
    return translate({TRANSLATABLE("SchematicAccessible", "%1: %2, output %3"), {name, inputs, level(output)}});
}

std::string spokenNumber(const std::string& caption, Translate translate)
{
    // rfind with position 0 can match only at the very start, so this is a prefix test: a caption
    // with "0x" further in is returned as it is.
    if (caption.rfind("0x", 0) != 0)
        return caption;
    const std::string digits = caption.substr(2);
    // Starts at 0 because from_chars leaves the value untouched when it reads no number. For
    // "0x1F" the digits "1F" give 31, spoken as "hex 1F, 31".
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return translate({TRANSLATABLE("numbers", "hex %1, %2"), {digits, std::to_string(value)}});
}

std::string stageText(int stage, Translate translate)
{
    if (stage == 0)
        return translate({TRANSLATABLE("SchematicAccessible", "Stage 0, half adder of A0 and B0"), {}});
    // The carry into a stage comes from the stage below, hence stage - 1: stage 2 names A2, B2 and
    // C1. Stage 0 has no such carry and is handled above.
    return translate({TRANSLATABLE("SchematicAccessible", "Stage %1, full adder of A%1, B%1 and the carry C%2"),
                      {std::to_string(stage), std::to_string(stage - 1)}});
}

namespace {
// "A0", "C0 and N2_0", "N1_0, N2_0 and C0": the list as the language joins it.
std::string listOf(const std::vector<std::string>& names, Translate translate)
{
    if (names.empty())
        return {};
    // The loop adds the middle names with commas and leaves the last for the "and" message. With
    // N1_0, N2_0 and C0 the list grows from "N1_0" to "N1_0, N2_0" and then "N1_0, N2_0 and C0";
    // two names skip the loop, and one name is returned alone.
    std::string list = names.front();
    for (std::size_t i = 1; i + 1 < names.size(); ++i)
        list = translate({TRANSLATABLE("delays", "%1, %2"), {list, names[i]}});
    if (names.size() > 1)
        list = translate({TRANSLATABLE("delays", "%1 and %2"), {list, names.back()}});
    return list;
}

// "1 1 1 1 1": the sum wires C3 S3 S2 S1 S0, most significant first.
std::string sumWireLevels(const circuit::NetLevels& levels)
{
    std::string bits;
    for (Net net : {Net::C3, Net::S3, Net::S2, Net::S1, Net::S0})
        bits += (bits.empty() ? "" : " ") + circuit::bitText(levels.level(net));
    return bits;
}

// Both ends count as delay steps: with settledAfter() 9, delays 0 to 9 pass and 10 does not. A
// negative delay fails too, so callers give it the settled wording.
bool isDelayStep(const circuit::DelayedPress& press, int delay) { return delay >= 0 && delay <= press.settledAfter(); }
}  // namespace

std::string delayCounterText(const circuit::DelayedPress& press, int delay, Translate translate)
{
    if (press.levels.empty())
        return {};
    const std::string count = std::to_string(press.settledAfter());
    if (isDelayStep(press, delay))
        return translate({TRANSLATABLE("delays", "delay %1 of %2"), {std::to_string(delay), count}});
    return translate({TRANSLATABLE("delays", "settled after %1 gate delays"), {count}});
}

std::string delayCueText(int delay, Translate translate)
{
    return translate({TRANSLATABLE("delays", "delay %1"), {std::to_string(delay)}});
}

std::string delayStepText(const circuit::DelayedPress& press, int delay, Translate translate)
{
    if (press.levels.empty())
        return {};
    // Past the last delay there is no change to report, so the counter text is reused as the first
    // part and the sum wires are read from the last recorded levels.
    if (!isDelayStep(press, delay)) {
        const circuit::NetLevels& settled = press.levels.back();
        return translate({TRANSLATABLE("delays", "%1; the sum wires read %2, %3"),
                          {delayCounterText(press, delay, translate), sumWireLevels(settled),
                           std::to_string(circuit::sumWires(settled))}});
    }
    // The tests above leave delay within 0 to settledAfter(), so indexing relies on press.levels
    // holding an entry for each of those delays.
    const circuit::NetLevels& now = press.levels[std::size_t(delay)];
    // Delay 0 has no earlier entry in levels, so it is compared with the state before the press;
    // that is how the pressed input itself shows up as a change.
    const circuit::NetLevels& before = delay == 0 ? press.before : press.levels[std::size_t(delay) - 1];
    std::vector<std::string> changed;
    for (int n = 0; n < circuit::kNetCount; ++n)
        if (now.level(circuit::netAt(n)) != before.level(circuit::netAt(n)))
            changed.push_back(nameOf(circuit::netAt(n)));
    const std::string switching = changed.size() == 1
        ? translate({TRANSLATABLE("delays", "%1 switches"), {changed.front()}})
        : translate({TRANSLATABLE("delays", "%1 switch"), {listOf(changed, translate)}});
    // Both closing messages use these values in this order: delay, what switches, wire levels,
    // sum. A new placeholder must be added to the end or renumbered in both.
    const std::vector<std::string> values{std::to_string(delay), switching, sumWireLevels(now),
                                          std::to_string(circuit::sumWires(now))};
    // The delay equal to settledAfter() already counts as settled: with 9, delay 8 still says "not
    // settled" and delay 9 says "settled".
    if (delay < press.settledAfter())
        return translate({TRANSLATABLE("delays", "delay %1: %2; the sum wires read %3, %4, not settled"), values});
    return translate({TRANSLATABLE("delays", "delay %1: %2; the sum wires read %3, %4, settled"), values});
}

std::string alwaysInTimingDiagramText(Net net, Translate translate)
{
    return translate(
        {TRANSLATABLE("delays", "%1 always has its row in the timing diagram."), {std::string(circuit::netName(net))}});
}

std::vector<std::string> timingDiagramLines(const circuit::DelayedPress& press, const std::vector<Net>& extraRows,
                                            Translate translate, std::optional<int> markedDelay)
{
    // The clamp keeps the heading from naming a negative last delay.
    const std::string last = std::to_string(std::max(press.settledAfter(), 0));
    // The mark is tested for a value, then for its sign, then against the number of levels. The
    // sign must come before the cast, which would turn a negative delay into a huge index. A mark
    // out of range is dropped, and the lines read as if none were given.
    const bool marked = markedDelay && *markedDelay >= 0 && std::size_t(*markedDelay) < press.levels.size();
    std::vector<std::string> lines{
        marked ? translate({TRANSLATABLE("delays", "timing diagram, gate delays 0 to %1, delay %2 on screen"),
                            {last, std::to_string(*markedDelay)}})
               : translate({TRANSLATABLE("delays", "timing diagram, gate delays 0 to %1"), {last}})};
    for (Net net : schematic::timingRows(extraRows)) {
        std::string levels;
        for (const circuit::NetLevels& atDelay : press.levels)
            levels += (levels.empty() ? "" : " ") + circuit::bitText(atDelay.level(net));
        std::string row = translate({TRANSLATABLE("delays", "%1: %2 before the press, then %3"),
                                     {nameOf(net), circuit::bitText(press.before.level(net)), levels}});
        // The finished row becomes %1 of a longer message. Indexing with the mark is valid here
        // only because marked includes the range test.
        if (marked)
            row = translate({TRANSLATABLE("delays", "%1; at delay %2: %3"),
                             {row, std::to_string(*markedDelay),
                              circuit::bitText(press.levels[std::size_t(*markedDelay)].level(net))}});
        lines.push_back(std::move(row));
    }
    return lines;
}

std::string overflowText(const PressSession& session, Translate translate)
{
    // The line explains a finished sum, so it waits for the whole press, besides needing the flag
    // to be in view.
    if (!session.view().overflowFlag || !session.showsWholePress())
        return {};
    const circuit::Panel& panel = session.panel();
    const circuit::ReadoutIntegers& r = panel.readouts;
    const int b = circuit::signedValue(r.bTotal);
    // Brackets go round a negative B only, since it follows the plus sign: A = -1 and B = -8 give
    // "-1 + (-8) = 7". A comes first in the line and needs none.
    const std::vector<std::string> values{std::to_string(circuit::signedValue(r.aTotal)),
                                          b < 0 ? translate({TRANSLATABLE("numbers", "(%1)"), {std::to_string(b)}})
                                                : std::to_string(b),
                                          std::to_string(circuit::signedValue(r.sumTotal))};
    if (circuit::overflow(panel))
        return translate(
            {TRANSLATABLE("numbers", "%1 + %2 = %3: overflow, the carry into bit 3 differs from the carry out"),
             values});
    return translate(
        {TRANSLATABLE("numbers", "%1 + %2 = %3: no overflow, the carry into bit 3 equals the carry out"), values});
}

std::string overflowFlagText(const PressSession& session, Translate translate)
{
    // Unlike overflowText, this does not ask for the whole press, so the flag is also told during
    // a playback, with the levels the session's panel has at that moment.
    if (!session.view().overflowFlag)
        return {};
    return translate(
        {TRANSLATABLE("numbers", "overflow flag V = %1"), {circuit::bitText(circuit::overflow(session.panel()))}});
}

std::string exerciseTaskText(const ExerciseTask& task, Translate translate)
{
    const std::string a = std::to_string(task.a);
    const std::string b = std::to_string(task.b);
    // A button number that names no real button marks a plain addition, which gets the question
    // without a press.
    if (!circuit::isButton(task.button))
        return translate({TRANSLATABLE("exercise", "What is A = %1 plus B = %2? Predict the sum bits."), {a, b}});
    return translate(
        {TRANSLATABLE("exercise", "From A = %1, B = %2, what does pressing %3 show? Predict the sum bits."),
         {a, b, translate(schematic::buttonName(task.button))}});
}

std::string exerciseVerdictText(const Verdict& verdict, const ExerciseTask& task, Translate translate)
{
    // With no predictions a score would read "0 of 0 right", so this sentence replaces the whole
    // verdict.
    if (verdict.predicted == 0)
        return translate({TRANSLATABLE("exercise", "Nothing was predicted."), {}});
    std::string text = translate({TRANSLATABLE("exercise", "this task: %1 of %2 right."),
                                  {std::to_string(verdict.right), std::to_string(verdict.predicted)}});
    // The right levels are worked out again from the task, not taken from the verdict, so both
    // arguments must belong to the same task.
    const circuit::NetLevels answer = circuit::levelsOf(answerOf(task));
    // A level has two values, so a wrong prediction must have been the opposite of the answer;
    // that is why !level can stand for what was predicted. Each call appends one sentence with a
    // space in front.
    const auto wrong = [&](const std::string& what, bool level) {
        text += ' ';
        text += translate(
            {TRANSLATABLE("exercise", "%1 is %2, not %3."), {what, circuit::bitText(level), circuit::bitText(!level)}});
    };
    for (int bit = 0; bit < kSumBitCount; ++bit)
        if (verdict.sumBits[std::size_t(bit)] == Mark::Wrong)
            wrong(translate({TRANSLATABLE("exercise", "Sum bit %1"), {std::to_string(bit)}}),
                  answer.level(sumBitNet(bit)));
    for (const auto& [gate, mark] : verdict.gates)
        if (mark == Mark::Wrong)
            wrong(std::string(circuit::netName(gate)), answer.level(gate));
    // Every prediction made can be right while the task still does not count, for instance 3 of 3
    // with two sum bits left open. This sentence explains that score.
    if (verdict.right == verdict.predicted && !verdict.allRight())
        text += ' '
            + translate({TRANSLATABLE("exercise", "The task counts as right only with every sum bit predicted."), {}});
    return text;
}

std::string exerciseTallyText(const Exercise& exercise, Translate translate)
{
    nand_adder::Message tally{TRANSLATABLE("exercise", "all tasks so far: %1 of %2 right"),
                              {std::to_string(exercise.tallyRight()), std::to_string(exercise.tallyChecked())}};
    // A finished list replaces the running wording. The new message takes over the two counts
    // already gathered before it is assigned to tally.
    if (exercise.listDone()) {
        tally
            = {TRANSLATABLE("exercise", "%1 of %2 tasks right. Next starts the list again."), std::move(tally.values)};
    } else if (!exercise.list().empty()) {
        // An open task is not in the checked count yet, so 1 is added; once its verdict exists it
        // is counted. With 3 checked and the next one open this gives task 4, and after the check
        // 4 + 0 keeps it at 4. The two values are pushed in the order of %3 and %4.
        tally.values.push_back(std::to_string(exercise.tallyChecked() + (exercise.verdict() ? 0 : 1)));
        tally.values.push_back(std::to_string(exercise.list().size()));
        tally = {TRANSLATABLE("exercise", "all tasks so far: %1 of %2 right; task %3 of %4"), std::move(tally.values)};
    }
    return translate(tally);
}

std::string exerciseListWaitsText(Translate translate)
{
    return translate({TRANSLATABLE("exercise", "Check this task first: the list goes on after it."), {}});
}

std::string exerciseLockedText(const ExerciseTask& task, Translate translate)
{
    // A task with a button is checked by pressing that button, so the text names it; a plain
    // addition has none and points to Check instead.
    if (!circuit::isButton(task.button))
        return translate({TRANSLATABLE("exercise", "Predict first: the buttons wait for the check. Use Check."), {}});
    return translate({TRANSLATABLE("exercise", "Predict first: the buttons wait for the check. Press %1 to check."),
                      {translate(schematic::buttonName(task.button))}});
}

}  // namespace session
