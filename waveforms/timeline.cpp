#include "timeline.h"

#include "circuit/toggle.h"

namespace waveforms {

Timeline timelineOf(const circuit::Panel& start, const std::vector<int>& buttons, std::vector<circuit::Net> nets)
{
    Timeline timeline;
    timeline.nets = std::move(nets);
    circuit::Panel panel = start;
    for (int button : buttons) {
        const circuit::DelayedPress delays = circuit::delaysOfPress(panel, button);
        PressSpan span;
        span.button = button;
        span.a = circuit::operandA(panel);
        span.b = circuit::operandB(panel);
        span.firstMoment = int(timeline.moments.size());
        span.settledAfter = delays.settledAfter();
        const int press = int(timeline.presses.size());
        timeline.moments.push_back({press, kLeadIn, delays.before});
        for (int delay = 0; delay <= delays.settledAfter(); ++delay)
            timeline.moments.push_back({press, delay, delays.levels[std::size_t(delay)]});
        timeline.presses.push_back(span);
        circuit::toggle(panel, button);
    }
    return timeline;
}

std::string pressCaption(const PressSpan& press) { return circuit::pressCaption(press.button, press.a, press.b); }

}  // namespace waveforms
