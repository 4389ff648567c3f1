#include "spoken.h"

#include "circuit/readouts.h"

namespace session {

using circuit::Net;
using nand_adder::Message;

namespace {
std::string nameOf(Net net) { return std::string(circuit::netName(net)); }
}  // namespace

int stageOf(Net output) { return circuit::netName(output).back() - '0'; }

std::string gateText(const circuit::Panel& panel, Net output, Translate translate)
{
    const circuit::Gate& gate = circuit::gateDriving(output);
    const std::string stage = std::to_string(stageOf(output));
    std::string meaning;
    switch (circuit::netName(output).front()) {
    case 'S':
        meaning = translate({TRANSLATABLE("SchematicAccessible", "sum bit %1"), {stage}});
        break;
    case 'C':
        meaning = stageOf(output) == kStageCount - 1
                      ? translate({TRANSLATABLE("SchematicAccessible", "carry out of stage %1 and sum bit %2"),
                                   {stage, std::to_string(stageOf(output) + 1)}})
                      : translate({TRANSLATABLE("SchematicAccessible", "carry out of stage %1"), {stage}});
        break;
    case 'X':
        meaning = translate({TRANSLATABLE("SchematicAccessible", "A%1 xor B%1"), {stage}});
        break;
    default:
        break;
    }
    const std::string name =
        meaning.empty() ? nameOf(output)
                        : translate({TRANSLATABLE("SchematicAccessible", "%1, %2"), {nameOf(output), meaning}});
    const auto level = [&panel](Net net) { return circuit::bitText(panel.level(net)); };
    const std::string inputs =
        gate.first == gate.second
            ? translate({TRANSLATABLE("SchematicAccessible", "NAND of %1 = %2 on both inputs"),
                         {nameOf(gate.first), level(gate.first)}})
            : translate({TRANSLATABLE("SchematicAccessible", "NAND of %1 = %2, %3 = %4"),
                         {nameOf(gate.first), level(gate.first), nameOf(gate.second), level(gate.second)}});
    return translate({TRANSLATABLE("SchematicAccessible", "%1: %2, output %3"), {name, inputs, level(output)}});
}

std::string stageText(int stage, Translate translate)
{
    if (stage == 0)
        return translate({TRANSLATABLE("SchematicAccessible", "Stage 0, half adder of A0 and B0"), {}});
    return translate({TRANSLATABLE("SchematicAccessible", "Stage %1, full adder of A%1, B%1 and the carry C%2"),
                      {std::to_string(stage), std::to_string(stage - 1)}});
}

}  // namespace session
