// What paces slow motion: one call back after a delay. The window uses a
// timer; the tests and the snapshot tool step by hand, without waiting.
#pragma once

#include <QTimer>

#include <functional>

namespace nand_adder {

class StepClock {
public:
    StepClock() = default;
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;
    virtual ~StepClock() = default;

    // Calls `tick` once, `milliseconds` from now; a call still pending is dropped.
    virtual void start(int milliseconds, std::function<void()> tick) = 0;
    // Drops the pending call, if any.
    virtual void stop() = 0;
};

// The real clock: a single-shot timer of the GUI thread's event loop.
class TimerStepClock final : public StepClock {
public:
    TimerStepClock();
    void start(int milliseconds, std::function<void()> tick) override;
    void stop() override;

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};

// A clock whose time passes only when told to.
class ManualStepClock final : public StepClock {
public:
    void start(int milliseconds, std::function<void()> tick) override;
    void stop() override;

    bool isPending() const { return static_cast<bool>(m_tick); }
    // The delay of the last start.
    int milliseconds() const { return m_milliseconds; }
    // Makes the pending call as if its time had come; false when none was pending.
    bool advance();

private:
    std::function<void()> m_tick;
    int m_milliseconds = 0;
};

}  // namespace nand_adder
