/*
 * Carries a press through the panel in place, one gate after another. Tables built at compile time
 * hold, for each button, the gates its input can reach, and toggle walks that list between the
 * operand and the sum refresh. Optional trace and observer pointers report the writes and the
 * finished steps; toggleInSteps uses the observer to collect a copy of the panel after each step.
 */
#include "toggle.h"

#include "readouts.h"

namespace circuit {

namespace {
struct EvaluationOrder {
    std::array<Net, kGateCount> gates{};
    int count = 0;
};

// Every gate that depends on `input`, directly or through other gates. The
// netlist lists the gates in topological order, so one pass in that order
// finds them and each comes after every gate that feeds it.
constexpr EvaluationOrder dependentGates(Net input)
{
    // Marks nets known to depend on the input. A gate's feeders come earlier in the table, so
    // their marks are final when the gate is reached.
    std::array<bool, kNetCount> depends{};
    depends[index(input)] = true;
    EvaluationOrder order;
    for (const Gate& gate : kGates) {
        if (depends[index(gate.first)] || depends[index(gate.second)]) {
            depends[index(gate.output)] = true;
            order.gates[order.count++] = gate.output;
        }
    }
    return order;
}

constexpr std::array<EvaluationOrder, kButtonCount> makeEvaluationOrders()
{
    std::array<EvaluationOrder, kButtonCount> orders;
    for (int button = 1; button <= kButtonCount; ++button)
        orders[button - 1] = dependentGates(inputOfButton(button));
    return orders;
}

constexpr std::array<EvaluationOrder, kButtonCount> kEvaluationOrders = makeEvaluationOrders();

// Button1 (A3) reaches only stage 3; Button4 (A0) reaches all 20 gates after stage 0's inputs.
static_assert(kEvaluationOrders[0].count == 9);
static_assert(kEvaluationOrders[1].count == 14);
static_assert(kEvaluationOrders[2].count == 19);
static_assert(kEvaluationOrders[3].count == 20);

void writeOverlay(Panel& panel, Net net, int overlayIndex, bool shown, ToggleTrace* trace)
{
    panel.overlayShown[overlayId(net, overlayIndex)] = shown;
    if (trace)
        trace->push_back(std::string(netName(net)) + "." + std::to_string(overlayIndex));
}

// Reads its inputs from the panel as it stands, so the gates feeding this one must have been
// evaluated first.
void evaluate(Panel& panel, const Gate& gate, ToggleTrace* trace)
{
    const bool result = !(panel.level(gate.first) && panel.level(gate.second));
    for (int i = 1; i <= overlayCount(gate.output); ++i)
        writeOverlay(panel, gate.output, i, result, trace);
}
}  // namespace

std::span<const Net> gatesEvaluatedBy(int button)
{
    if (!isButton(button))
        return {};
    const EvaluationOrder& order = kEvaluationOrders[button - 1];
    // The span points into the constant table, so it stays valid after the call.
    return {order.gates.data(), static_cast<std::size_t>(order.count)};
}

std::vector<int> pressesToReach(int a, int b)
{
    std::vector<int> presses;
    for (int button = 1; button <= kButtonCount; ++button) {
        const Net input = inputOfButton(button);
        const int operand = operandOf(input) == 'A' ? a : b;
        // a = 5 has bits 2 and 0 set, giving Button2 and Button4; zero operands give no presses.
        if ((operand >> bitOf(input)) & 1)
            presses.push_back(button);
    }
    return presses;
}

bool toggle(Panel& panel, int button, ToggleTrace* trace, const StepObserver* steps)
{
    if (!isButton(button))
        return false;
    const Net input = inputOfButton(button);
    // Taken before any write, since the next line overwrites the very overlay that level() reads.
    const bool level = !panel.level(input);
    writeOverlay(panel, input, 1, level, trace);

    panel.buttonCaptions[button - 1] = bitText(level);
    if (trace)
        trace->push_back("Button" + std::to_string(button));

    for (int i = 2; i <= overlayCount(input); ++i)
        writeOverlay(panel, input, i, level, trace);

    const auto stepDone = [&panel, steps](StepKind kind, Net net) {
        if (steps)
            (*steps)(ToggleStep{kind, net}, panel);
    };
    stepDone(StepKind::Input, input);
    refreshOperandReadouts(panel, trace);
    stepDone(StepKind::OperandReadouts, input);
    // Each gate is evaluated once, even if its output turns out unchanged, so the number of steps
    // depends only on the button.
    for (Net output : gatesEvaluatedBy(button)) {
        evaluate(panel, gateDriving(output), trace);
        stepDone(StepKind::Gate, output);
    }
    // Has to follow the gates, because it reads S0 to S3 and C3 from the levels they have just
    // written.
    refreshSumReadouts(panel, trace);
    stepDone(StepKind::SumReadouts, input);
    return true;
}

std::vector<SteppedPanel> toggleInSteps(Panel& panel, int button)
{
    std::vector<SteppedPanel> stepped;
    // The three extra steps are the input, the operand readouts and the sum readouts: Button1
    // gives 9 + 3 = 12.
    stepped.reserve(gatesEvaluatedBy(button).size() + 3);
    const StepObserver keep = [&stepped](const ToggleStep& step, const Panel& after) {
        // Stores a copy, as `after` refers to the one panel that later steps go on changing.
        stepped.push_back({step, after});
    };
    toggle(panel, button, nullptr, &keep);
    return stepped;
}

}  // namespace circuit
