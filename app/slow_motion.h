// Slow motion: the steps of one press shown one after another, each held
// for a set time, paced by a StepClock.
//
//   SlowMotion playback(clock, [](const circuit::SteppedPanel& step) { ...show it... });
//   circuit::Panel after = panel;
//   playback.play(circuit::toggleInSteps(after, 4), 150);   // the first step shows now
//
// Whatever happens, every step's show is called in order and the last one
// is the panel of an instant press: finish() shows the rest of a playback at
// once (only the last step; the earlier ones are skipped, not lost, since
// each step's panel is the whole state).
#pragma once

#include "step_clock.h"

#include "circuit/toggle.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace nand_adder {

class SlowMotion {
public:
    using ShowStep = std::function<void(const circuit::SteppedPanel&)>;

    SlowMotion(StepClock* clock, ShowStep show);

    // Shows the first step now and each further one `milliseconds` after the
    // one before; a playback still running is finished first.
    void play(std::vector<circuit::SteppedPanel> steps, int milliseconds);
    // Shows the last step now, if a playback is running, and stops it.
    void finish();
    bool isPlaying() const { return m_next < m_steps.size(); }

    // A running playback is finished first.
    void setClock(StepClock* clock);

private:
    void showNext();

    StepClock* m_clock;
    ShowStep m_show;
    std::vector<circuit::SteppedPanel> m_steps;
    std::size_t m_next = 0;
    int m_milliseconds = 0;
};

}  // namespace nand_adder
