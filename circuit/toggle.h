// The toggle handler: what a press of one of the eight input buttons does.
//
//   Panel panel = circuit::startPanel();
//   circuit::toggle(panel, 8);      // Button8: B0 becomes 1
//   panel.labelCaption(13) == "1"
#pragma once

#include "netlist.h"
#include "panel.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace circuit {

// Every write the handler makes, in order, for tests that pin the order:
// "A0.1" for an overlay, "Button4" and "Label11" for captions.
using ToggleTrace = std::vector<std::string>;

// The steps of one press, as slow motion shows them: the input (its overlays
// and the button caption), the operand readouts, one step per evaluated gate,
// and the sum readouts. `net` is the input for the first step and the gate's
// output for a gate step.
enum class StepKind : std::uint8_t { Input, OperandReadouts, Gate, SumReadouts };
struct ToggleStep {
    StepKind kind = StepKind::Input;
    Net net = Net::A0;
    bool operator==(const ToggleStep&) const = default;
};

// Told at the end of each step, with the panel as the step leaves it.
using StepObserver = std::function<void(const ToggleStep&, const Panel&)>;

// Inverts the input bit of `button` (1..8; any other number is refused:
// false, and the panel is left as it was) and pushes the change through the
// gates that depend on it:
//   1. invert the input's reference overlay,
//   2. set the button's caption to the new bit,
//   3. copy it to the input's other overlays in index order,
//   4. refresh the operand readouts,
//   5. evaluate the dependent gates (gatesEvaluatedBy) in order, writing every
//      overlay of each output net in index order, changed or not,
//   6. refresh the sum readouts.
// `steps`, when given, is told at the end of each of the steps above (3, 4,
// each gate of 5, and 6): the panel it sees is what slow motion shows.
bool toggle(Panel& panel, int button, ToggleTrace* trace = nullptr, const StepObserver* steps = nullptr);

// One step of a press and the whole panel as that step leaves it.
struct SteppedPanel {
    ToggleStep step;
    Panel panel;
};

// Runs toggle(panel, button) and keeps the panel after each of its steps, in
// order: the last is the panel after the press. Empty for a number that is
// not a button (and the panel is left as it was).
std::vector<SteppedPanel> toggleInSteps(Panel& panel, int button);

// The buttons to press from the start state to reach A = a, B = b
// (0 <= a, b <= 15): Button1..4 for A3..A0, then Button5..8 for B3..B0.
std::vector<int> pressesToReach(int a, int b);

// The gates a press of `button` evaluates, in evaluation order: every gate
// that depends on the button's input, in the topological order of the
// netlist. 9 for a stage-3 input up to 20 for a stage-0 input; none for a
// number that is not a button.
std::span<const Net> gatesEvaluatedBy(int button);

}  // namespace circuit
