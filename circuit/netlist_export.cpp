/*
 * Writes the adder as structural Verilog and as JSON in the form Yosys uses, each built up in one
 * string that is returned to the caller. Both functions walk kGates and share the port tables and
 * the naming helpers, so the two texts agree on ports, nets and instances. The Verilog connects
 * gates by net name, the JSON by bit number.
 */
#include "netlist_export.h"

#include "netlist.h"

#include <algorithm>
#include <array>

namespace circuit {

namespace {
constexpr std::string_view kModule = "nand_adder";
// The ports in the order a designer writes them: most significant bit first.
constexpr std::array<Net, 8> kInputPorts{Net::A3, Net::A2, Net::A1, Net::A0, Net::B3, Net::B2, Net::B1, Net::B0};
// S4 is the carry out: the port of the net C3.
constexpr std::array<std::string_view, 5> kSumPorts{"S4", "S3", "S2", "S1", "S0"};
// Runs parallel to kSumPorts: entry i is the net behind port i, so the two must be reordered
// together.
constexpr std::array<Net, 5> kSumNets{Net::C3, Net::S3, Net::S2, Net::S1, Net::S0};

// A sum bit that is an output port under its own name: S0..S3, not C3 (S4).
bool isSumNet(Net net) { return net != Net::C3 && std::find(kSumNets.begin(), kSumNets.end(), net) != kSumNets.end(); }

// The stage a gate belongs to: stage 0 has five gates, the others nine.
int stageOf(int gate) { return gate < 5 ? 0 : 1 + (gate - 5) / 9; }

std::string instanceName(Net net) { return "gate_" + std::string(netName(net)); }

// Yosys numbers the bits of a netlist from 2 (0 and 1 stand for the constants).
std::string yosysBit(Net net) { return std::to_string(index(net) + 2); }
}  // namespace

// Writes the port list, then each stage's wires followed by its gates, then the assignment for S4.
// A gate reads only inputs, nets of its own stage or the previous stage's carry, so every net is
// declared before it is used.
std::string verilogNetlist(std::string_view writtenBy)
{
    std::string text;
    text.append("// The 4-bit ripple-carry adder of 32 two-input NAND gates, written by ")
        .append(writtenBy)
        .append(".\n// Every gate is named after the net it drives; S4, the sum's bit 4, is the carry out C3.\n");
    text.append("module ").append(kModule).append(" (\n    input");
    // Index 4 is B3, where a second input line starts.
    for (std::size_t i = 0; i < kInputPorts.size(); ++i)
        text.append(i == 0 ? " " : i == 4 ? ",\n    input " : ", ").append(netName(kInputPorts[i]));
    text += ",\n    output";
    for (std::size_t i = 0; i < kSumPorts.size(); ++i)
        text.append(i == 0 ? " " : ", ").append(kSumPorts[i]);
    text += "\n);\n";
    for (int stage = 0; stage < 4; ++stage) {
        text.append("\n    // stage ").append(std::to_string(stage)).append("\n    wire");
        bool first = true;
        for (int g = 0; g < kGateCount; ++g) {
            const Net net = kGates[std::size_t(g)].output;
            // S0 to S3 are already declared as output ports, so they get no wire. C3 does, because
            // its port has another name. Stage 0 therefore lists N1_0, N2_0, N3_0 and C0.
            if (stageOf(g) != stage || isSumNet(net))
                continue;
            // A flag picks the separator because g is not 0 at the first name of a later stage.
            text.append(first ? " " : ", ").append(netName(net));
            first = false;
        }
        text += ";\n";
        for (int g = 0; g < kGateCount; ++g) {
            const Gate& gate = kGates[std::size_t(g)];
            if (stageOf(g) != stage)
                continue;
            // Verilog's nand primitive takes its output first, then its inputs: the inverter comes
            // out as nand gate_C0 (C0, N1_0, N1_0).
            text.append("    nand ")
                .append(instanceName(gate.output))
                .append(" (")
                .append(netName(gate.output))
                .append(", ")
                .append(netName(gate.first))
                .append(", ")
                .append(netName(gate.second))
                .append(");\n");
        }
    }
    // Without this assignment nothing would drive the port S4.
    text.append("\n    assign S4 = C3;\nendmodule\n");
    return text;
}

// Writes the ports, the cells and the net names in turn. A net has the same bit number in all
// three, and that number is what joins them: C0, net 12, is bit 14 both as output Y of gate_C0 and
// as input A of gate_M1_1.
std::string yosysJsonNetlist(std::string_view writtenBy)
{
    std::string text;
    // writtenBy is copied in as it stands, so it must hold no quote or backslash for this to stay
    // a valid JSON string.
    text.append("{\n  \"creator\": \"").append(writtenBy).append("\",\n  \"modules\": {\n    \"");
    text.append(kModule).append("\": {\n");
    text += "      \"attributes\": {\n        \"top\": \"00000000000000000000000000000001\"\n      },\n";
    text += "      \"ports\": {\n";
    // Each input can end with a comma because the sum ports follow. JSON allows no trailing comma,
    // so the last sum port closes without one.
    for (Net input : kInputPorts)
        text.append("        \"")
            .append(netName(input))
            .append("\": {\n          \"direction\": \"input\",\n          \"bits\": [ ")
            .append(yosysBit(input))
            .append(" ]\n        },\n");
    // S4 needs no assignment here: the port simply carries C3's bit, 39 + 2 = 41.
    for (std::size_t i = 0; i < kSumPorts.size(); ++i)
        text.append("        \"")
            .append(kSumPorts[i])
            .append("\": {\n          \"direction\": \"output\",\n          \"bits\": [ ")
            .append(yosysBit(kSumNets[i]))
            .append(i + 1 < kSumPorts.size() ? " ]\n        },\n" : " ]\n        }\n");
    text += "      },\n      \"cells\": {\n";
    for (std::size_t g = 0; g < kGates.size(); ++g) {
        const Gate& gate = kGates[g];
        text.append("        \"").append(instanceName(gate.output)).append("\": {\n");
        text += "          \"hide_name\": 0,\n          \"type\": \"$_NAND_\",\n";
        text += "          \"parameters\": {\n          },\n          \"attributes\": {\n          },\n";
        text += "          \"port_directions\": {\n            \"A\": \"input\",\n            \"B\": \"input\",\n"
                "            \"Y\": \"output\"\n          },\n";
        text.append("          \"connections\": {\n            \"A\": [ ")
            .append(yosysBit(gate.first))
            .append(" ],\n            \"B\": [ ")
            .append(yosysBit(gate.second))
            .append(" ],\n            \"Y\": [ ")
            .append(yosysBit(gate.output))
            .append(" ]\n          }\n");
        text.append(g + 1 < kGates.size() ? "        },\n" : "        }\n");
    }
    text += "      },\n      \"netnames\": {\n";
    // `last` leaves out the comma after the closing brace.
    const auto netname = [&text](std::string_view name, Net net, bool last) {
        text.append("        \"")
            .append(name)
            .append("\": {\n          \"hide_name\": 0,\n          \"bits\": [ ")
            .append(yosysBit(net))
            .append(" ],\n          \"attributes\": {\n          }\n")
            .append(last ? "        }\n" : "        },\n");
    };
    // No net is the last entry, since S4 follows as a second name for C3's bit.
    for (int n = 0; n < kNetCount; ++n)
        netname(netName(netAt(n)), netAt(n), false);
    netname("S4", Net::C3, true);
    text += "      }\n    }\n  }\n}\n";
    return text;
}

}  // namespace circuit
