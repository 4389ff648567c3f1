/*
 * Lays presses end to end as moments, a lead-in and then one per gate delay. Both timelineOf forms
 * hand a press to append, which adds the span and its moments together so that their indices
 * agree. The form with a panel also toggles its own copy of it, so the next press starts from the
 * state this one left.
 */
#include "timeline.h"

#include "circuit/toggle.h"

namespace waveforms {

namespace {

// The press's moments after those of the timeline's presses before it.
void append(Timeline& timeline, const circuit::DelayedPress& delays)
{
    PressSpan span;
    span.button = delays.button;
    span.a = circuit::operandValue(delays.before, 'A');
    span.b = circuit::operandValue(delays.before, 'B');
    span.firstMoment = int(timeline.moments.size());
    span.settledAfter = delays.settledAfter();
    // Taken before the span is pushed, so it is the index the span will get.
    const int press = int(timeline.presses.size());
    timeline.moments.push_back({press, kLeadIn, delays.before});
    // The end is included: a press settled after 3 delays adds delays 0 to 3, five moments with
    // its lead-in.
    for (int delay = 0; delay <= delays.settledAfter(); ++delay)
        timeline.moments.push_back({press, delay, delays.levels[std::size_t(delay)]});
    timeline.presses.push_back(span);
}

}  // namespace

Timeline timelineOf(const circuit::Panel& start, const std::vector<int>& buttons, std::vector<circuit::Net> nets)
{
    Timeline timeline;
    timeline.nets = std::move(nets);
    circuit::Panel panel = start;
    for (int button : buttons) {
        append(timeline, circuit::delaysOfPress(panel, button));
        circuit::toggle(panel, button);
    }
    return timeline;
}

Timeline timelineOf(const circuit::DelayedPress& press, std::vector<circuit::Net> nets)
{
    Timeline timeline;
    timeline.nets = std::move(nets);
    append(timeline, press);
    return timeline;
}

std::string pressCaption(const PressSpan& press) { return circuit::pressCaption(press.button, press.a, press.b); }

std::string fileStem(const PressSpan& press)
{
    const auto twoDigits = [](int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
    return "nand-adder-a" + twoDigits(press.a) + "-b" + twoDigits(press.b) + "-"
        + std::string(circuit::netName(circuit::inputOfButton(press.button)));
}

}  // namespace waveforms
