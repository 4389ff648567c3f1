/*
 * Simulates one button press in steps of one gate delay. delaysOfPress copies the panel's levels,
 * flips the pressed input and recomputes the gates from the previous step until a step changes
 * nothing. The other functions turn levels or a press into numbers and text.
 */
#include "gate_delays.h"

namespace circuit {

NetLevels levelsOf(const Panel& panel)
{
    NetLevels levels;
    for (int n = 0; n < kNetCount; ++n)
        levels.set(netAt(n), panel.level(netAt(n)));
    return levels;
}

namespace {
// Every gate's output one delay after `now`.
NetLevels oneDelayLater(const NetLevels& now)
{
    // The copy carries the inputs over. Gates read `now` and write `next`; updating in place would
    // let a change run through several gates in one delay.
    NetLevels next = now;
    for (const Gate& gate : kGates)
        next.set(gate.output, !(now.level(gate.first) && now.level(gate.second)));
    return next;
}

GateSet gatesChanged(const NetLevels& before, const NetLevels& after)
{
    // The shift drops the eight inputs, so bit i stands for kGates[i]: a change of S0, net 11,
    // lands in bit 3.
    const std::uint64_t changed = (before.bits ^ after.bits) >> kInputCount;
    return GateSet(changed & ((std::uint64_t(1) << kGateCount) - 1));
}
}  // namespace

DelayedPress delaysOfPress(const Panel& panel, int button)
{
    DelayedPress press;
    press.button = button;
    press.before = levelsOf(panel);
    if (!isButton(button))
        return press;
    NetLevels now = press.before;
    now.set(inputOfButton(button), !now.level(inputOfButton(button)));
    press.levels.push_back(now);
    // An empty set for delay 0 keeps `switched` and `levels` on the same index.
    press.switched.push_back(0);
    // A combinational circuit of 32 gates settles within 32 delays; the bound
    // only guards the loop.
    for (int delay = 1; delay <= kGateCount + 1; ++delay) {
        const NetLevels next = oneDelayLater(now);
        // Leaving before the push keeps the repeated state out, so back() is the settled state.
        if (next == now)
            break;
        press.switched.push_back(gatesChanged(now, next));
        press.levels.push_back(next);
        now = next;
    }
    return press;
}

int sumWires(const NetLevels& levels)
{
    int sum = 0;
    for (const Net wire : {Net::C3, Net::S3, Net::S2, Net::S1, Net::S0})
        sum = 2 * sum + (levels.level(wire) ? 1 : 0);
    return sum;
}

int operandValue(const NetLevels& levels, char operand)
{
    int value = 0;
    // Any operand other than 'A' reads B, nets 4 to 7.
    for (int bit = 3; bit >= 0; --bit)
        value = 2 * value + (levels.level(netAt((operand == 'A' ? 0 : 4) + bit)) ? 1 : 0);
    return value;
}

std::string pressCaption(int button, int a, int b)
{
    return "press Button" + std::to_string(button) + " (" + std::string(netName(inputOfButton(button)))
        + ") at A = " + std::to_string(a) + ", B = " + std::to_string(b);
}

}  // namespace circuit
