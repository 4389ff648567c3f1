#include "step_trace.h"

#include "circuit/readouts.h"
#include "circuit/toggle.h"

#include <array>
#include <cstdio>

namespace snapshot {

namespace {
using circuit::Net;

std::string levelOf(const circuit::Panel& panel, Net net)
{
    return std::string(circuit::netName(net)) + " = " + circuit::bitText(panel.level(net));
}

// C3 S3 S2 S1 S0, each under its heading.
std::string sumBits(const circuit::Panel& panel)
{
    std::string bits;
    for (Net net : {Net::C3, Net::S3, Net::S2, Net::S1, Net::S0})
        bits += "  " + circuit::bitText(panel.level(net));
    return bits;
}

std::string line(int step, const std::string& gate, const std::string& first, const std::string& second,
                 const std::string& out, const std::string& changed, const std::string& sum)
{
    std::array<char, 160> text{};
    std::snprintf(text.data(), text.size(), "%4d  %-8s  %-9s  %-9s  %-3s  %-7s %s\n", step, gate.c_str(), first.c_str(),
                  second.c_str(), out.c_str(), changed.c_str(), sum.c_str());
    return text.data();
}
}  // namespace

std::string stepTrace(circuit::Panel& panel, const std::vector<int>& presses)
{
    std::string text;
    int number = 0;
    for (int button : presses) {
        if (!text.empty())
            text += "\n";
        const Net input = circuit::inputOfButton(button);
        text += "press Button" + std::to_string(button) + " (" + std::string(circuit::netName(input)) + ") at A = "
            + std::to_string(circuit::operandA(panel)) + ", B = " + std::to_string(circuit::operandB(panel)) + "\n";
        text += "step  gate      first      second     out  changed  C3 S3 S2 S1 S0\n";
        // toggleInSteps leaves `panel` as the press leaves it.
        const circuit::Panel start = panel;
        const circuit::Panel* before = &start;
        for (const circuit::SteppedPanel& stepped : circuit::toggleInSteps(panel, button)) {
            const circuit::Panel& after = stepped.panel;
            const Net net = stepped.step.net;
            const std::string sum = sumBits(after);
            switch (stepped.step.kind) {
            case circuit::StepKind::Input:
                text += line(++number, std::string(circuit::netName(net)), "-", "-", circuit::bitText(after.level(net)),
                             "yes", sum);
                break;
            case circuit::StepKind::OperandReadouts:
                text += line(++number, "readouts", "A = " + after.labelCaption(circuit::kLabelA),
                             "B = " + after.labelCaption(circuit::kLabelB), "-", "-", sum);
                break;
            case circuit::StepKind::Gate: {
                const circuit::Gate& gate = circuit::gateDriving(net);
                const bool changed = before->level(net) != after.level(net);
                text += line(++number, std::string(circuit::netName(net)), levelOf(after, gate.first),
                             levelOf(after, gate.second), circuit::bitText(after.level(net)), changed ? "yes" : "no",
                             sum);
                break;
            }
            case circuit::StepKind::SumReadouts:
                text += line(++number, "readouts", "sum = " + after.labelCaption(circuit::kLabelSum), "-", "-", "-",
                             sum);
                break;
            }
            before = &after;
        }
    }
    return text;
}

}  // namespace snapshot
