/*
 * Plays a press's steps in order: each showNext shows one step and books the next with the clock,
 * until m_next reaches the end.
 */
#include "slow_motion.h"

#include <utility>

namespace nand_adder {

SlowMotion::SlowMotion(StepClock* clock, ShowStep show) : m_clock(clock), m_show(std::move(show)) {}

void SlowMotion::play(std::vector<circuit::SteppedPanel> steps, int milliseconds)
{
    finish();
    m_steps = std::move(steps);
    m_next = 0;
    m_milliseconds = milliseconds;
    showNext();
}

void SlowMotion::finish()
{
    if (!isPlaying())
        return;
    m_clock->stop();
    // Moved to the end before the callback runs, so isPlaying() is already false inside it.
    m_next = m_steps.size();
    m_show(m_steps.back());
}

void SlowMotion::setClock(StepClock* clock)
{
    finish();
    m_clock = clock;
}

void SlowMotion::showNext()
{
    if (!isPlaying())
        return;
    const circuit::SteppedPanel& step = m_steps[m_next++];
    // The last step books no call.
    if (isPlaying())
        m_clock->start(m_milliseconds, [this] { showNext(); });
    m_show(step);
}

}  // namespace nand_adder
