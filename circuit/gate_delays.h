// A press as real gates make it: every gate switches one gate delay after
// its inputs change, all gates at once (the unit-delay model). Delay 0 is the
// settled state before the press with the pressed input flipped; at delay
// t + 1 every gate's output is the NAND of its inputs at delay t; the press
// has settled at the first delay after which nothing changes.
//
//   circuit::DelayedPress press = circuit::delaysOfPress(panel, 4);   // Button4: A0
//   press.settledAfter();              // 2 .. 10 gate delays
//   press.levels[3].level(Net::S0);    // the sum wire S0 three delays in
//
// The levels come from the netlist's own table of gates; the panel is only
// read for the settled levels before the press.
#pragma once

#include "netlist.h"
#include "panel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace circuit {

// The level of every net at one moment, one bit per net in Net order.
struct NetLevels {
    std::uint64_t bits = 0;

    bool level(Net net) const { return ((bits >> index(net)) & 1u) != 0; }
    void set(Net net, bool level)
    {
        const std::uint64_t bit = std::uint64_t(1) << index(net);
        bits = level ? bits | bit : bits & ~bit;
    }
    bool operator==(const NetLevels&) const = default;
};

// The levels a panel shows (read from each net's reference overlay).
NetLevels levelsOf(const Panel& panel);

// One bit per gate (by its place in kGates): a set of gates.
using GateSet = std::uint32_t;

struct DelayedPress {
    int button = 1;
    NetLevels before;               // settled, before the press
    std::vector<NetLevels> levels;  // [0]: the input flipped; [t]: after t gate delays; back(): settled
    std::vector<GateSet> switched;  // [t]: the gates whose output changed at delay t (none at 0)

    // The number of gate delays until nothing changes any more.
    int settledAfter() const { return int(levels.size()) - 1; }
};

// The most gate delays any press of this adder takes to settle (A = 3,
// B = 15, pressing A1); the test over every press holds it.
inline constexpr int kMostGateDelays = 10;

// The delays of a press of `button` (1..8) from the state `panel` shows;
// empty levels for a number that is not a button.
DelayedPress delaysOfPress(const Panel& panel, int button);

// The sum the five sum wires C3 S3 S2 S1 S0 read at one moment, 0..31.
int sumWires(const NetLevels& levels);

// The operand A or B (`operand` 'A' or 'B') the inputs read at one moment, 0..15.
int operandValue(const NetLevels& levels, char operand);

// "press Button3 (A1) at A = 3, B = 15": a press of `button` (1..8) and the
// operands it starts from.
std::string pressCaption(int button, int a, int b);

}  // namespace circuit
