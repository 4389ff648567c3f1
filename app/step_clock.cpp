#include "step_clock.h"

#include <utility>

namespace nand_adder {

TimerStepClock::TimerStepClock()
{
    m_timer.setSingleShot(true);
    // The hold of a step is what the user asked for, not rounded to 5 %.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The call may start the clock again, which replaces m_tick.
        const std::function<void()> tick = std::exchange(m_tick, nullptr);
        if (tick)
            tick();
    });
}

void TimerStepClock::start(int milliseconds, std::function<void()> tick)
{
    m_tick = std::move(tick);
    m_timer.start(milliseconds);
}

void TimerStepClock::stop()
{
    m_timer.stop();
    m_tick = nullptr;
}

void ManualStepClock::start(int milliseconds, std::function<void()> tick)
{
    m_milliseconds = milliseconds;
    m_tick = std::move(tick);
}

void ManualStepClock::stop() { m_tick = nullptr; }

bool ManualStepClock::advance()
{
    const std::function<void()> tick = std::exchange(m_tick, nullptr);
    if (!tick)
        return false;
    tick();
    return true;
}

}  // namespace nand_adder
