#include "netlist.h"

namespace circuit {

namespace {
constexpr std::array<std::string_view, kNetCount> kNetNames{
    "A0",   "A1",   "A2",  "A3",   "B0",   "B1",   "B2",  "B3",   "N1_0", "N2_0", "N3_0", "S0",  "C0",   "N1_1",
    "N2_1", "N3_1", "X_1", "M1_1", "M2_1", "M3_1", "S1",  "C1",   "N1_2", "N2_2", "N3_2", "X_2", "M1_2", "M2_2",
    "M3_2", "S2",   "C2",  "N1_3", "N2_3", "N3_3", "X_3", "M1_3", "M2_3", "M3_3", "S3",   "C3",
};

// The netlist lists each gate after the gates that feed it and drives the
// nets in enum order; the evaluation order of a press relies on both.
constexpr bool gatesInTopologicalOrder()
{
    for (int i = 0; i < kGateCount; ++i) {
        const Gate& gate = kGates[i];
        if (index(gate.output) != kInputCount + i)
            return false;
        if (index(gate.first) >= index(gate.output) || index(gate.second) >= index(gate.output))
            return false;
    }
    return true;
}
static_assert(gatesInTopologicalOrder());
}  // namespace

std::string_view netName(Net net) { return kNetNames[index(net)]; }

}  // namespace circuit
