// The 4-bit ripple-carry adder as 32 two-input NAND gates.
//
//   stage 0 (half adder)          stage k = 1..3 (full adder)
//
//   A0 ─┬─ N2_0 ─┐                Ak ─┬─ N2_k ─┐
//       N1_0     S0                   N1_k     X_k ─┬─ M3_k ─┐
//   B0 ─┴─ N3_0 ─┘                Bk ─┴─ N3_k ─┘    M1_k     Sk
//          └─ C0 = not N1_0        C(k-1) ──────────┴─ M2_k ─┘
//                                 Ck = nand(M1_k, N1_k)
//
// Every net except the eight inputs is named after the gate that drives it.
// The adder keeps no levels of its own: a net's level is the shown flag of
// its overlay items (see panel.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace circuit {

// Inputs first, then the gate outputs stage by stage. Within a stage the
// gates are listed in an order in which each comes after the gates that feed
// it, so the whole list from N1_0 to C3 is a topological order of the adder.
// clang-format off
enum class Net : std::uint8_t {
    A0, A1, A2, A3, B0, B1, B2, B3,
    N1_0, N2_0, N3_0, S0, C0,
    N1_1, N2_1, N3_1, X_1, M1_1, M2_1, M3_1, S1, C1,
    N1_2, N2_2, N3_2, X_2, M1_2, M2_2, M3_2, S2, C2,
    N1_3, N2_3, N3_3, X_3, M1_3, M2_3, M3_3, S3, C3,
};
// clang-format on

inline constexpr int kNetCount = 40;
inline constexpr int kInputCount = 8;
inline constexpr int kGateCount = 32;

constexpr int index(Net net) { return static_cast<int>(net); }
constexpr Net netAt(int i) { return static_cast<Net>(i); }
constexpr bool isInput(Net net) { return index(net) < kInputCount; }

std::string_view netName(Net net);

// A gate drives the net it is named after; `first` is its upper input pin,
// `second` its lower one.
struct Gate {
    Net output;
    Net first;
    Net second;
};

// In the order of the Net enum from N1_0 on: kGates[i].output == netAt(8 + i).
// clang-format off
inline constexpr std::array<Gate, kGateCount> kGates{{
    {Net::N1_0, Net::A0, Net::B0},
    {Net::N2_0, Net::A0, Net::N1_0},
    {Net::N3_0, Net::N1_0, Net::B0},
    {Net::S0, Net::N2_0, Net::N3_0},
    {Net::C0, Net::N1_0, Net::N1_0},  // both pins on N1_0: an inverter

    {Net::N1_1, Net::A1, Net::B1},
    {Net::N2_1, Net::A1, Net::N1_1},
    {Net::N3_1, Net::N1_1, Net::B1},
    {Net::X_1, Net::N2_1, Net::N3_1},
    {Net::M1_1, Net::C0, Net::X_1},
    {Net::M2_1, Net::C0, Net::M1_1},
    {Net::M3_1, Net::M1_1, Net::X_1},
    {Net::S1, Net::M2_1, Net::M3_1},
    {Net::C1, Net::M1_1, Net::N1_1},

    {Net::N1_2, Net::A2, Net::B2},
    {Net::N2_2, Net::A2, Net::N1_2},
    {Net::N3_2, Net::N1_2, Net::B2},
    {Net::X_2, Net::N2_2, Net::N3_2},
    {Net::M1_2, Net::C1, Net::X_2},
    {Net::M2_2, Net::C1, Net::M1_2},
    {Net::M3_2, Net::M1_2, Net::X_2},
    {Net::S2, Net::M2_2, Net::M3_2},
    {Net::C2, Net::M1_2, Net::N1_2},

    {Net::N1_3, Net::A3, Net::B3},
    {Net::N2_3, Net::A3, Net::N1_3},
    {Net::N3_3, Net::N1_3, Net::B3},
    {Net::X_3, Net::N2_3, Net::N3_3},
    {Net::M1_3, Net::C2, Net::X_3},
    {Net::M2_3, Net::C2, Net::M1_3},
    {Net::M3_3, Net::M1_3, Net::X_3},
    {Net::S3, Net::M2_3, Net::M3_3},
    {Net::C3, Net::M1_3, Net::N1_3},
}};

constexpr const Gate& gateDriving(Net net) { return kGates[index(net) - kInputCount]; }

// How many overlay items `<net>.1` .. `<net>.n` show each net.
inline constexpr std::array<std::uint8_t, kNetCount> kOverlayCounts{
    7, 5, 5, 5,                    // A0 A1 A2 A3
    5, 5, 5, 7,                    // B0 B1 B2 B3
    10, 3, 3, 2, 4,                // N1_0 N2_0 N3_0 S0 C0
    7, 3, 3, 4, 7, 3, 3, 2, 4,     // stage 1: N1 N2 N3 X M1 M2 M3 S C
    7, 3, 3, 4, 7, 3, 3, 2, 4,     // stage 2
    7, 3, 3, 4, 7, 3, 3, 4, 4,     // stage 3 (S3 has four)
};
// clang-format on

constexpr int overlayCount(Net net) { return kOverlayCounts[index(net)]; }

// Overlays of all nets, numbered consecutively net by net: the overlay
// `<net>.i` has id overlayBase(net) + i - 1.
constexpr int overlayBase(Net net)
{
    int base = 0;
    for (int i = 0; i < index(net); ++i)
        base += kOverlayCounts[i];
    return base;
}

inline constexpr int kOverlayTotal = overlayBase(Net::C3) + overlayCount(Net::C3);
static_assert(kOverlayTotal == 176);

constexpr int overlayId(Net net, int overlayIndex) { return overlayBase(net) + overlayIndex - 1; }

// Levels with all eight inputs at 0: every N1, N2, N3, M1, M2 and M3 net is 1.
// clang-format off
constexpr bool startLevel(Net net)
{
    switch (net) {
    case Net::N1_0: case Net::N2_0: case Net::N3_0:
    case Net::N1_1: case Net::N2_1: case Net::N3_1: case Net::M1_1: case Net::M2_1: case Net::M3_1:
    case Net::N1_2: case Net::N2_2: case Net::N3_2: case Net::M1_2: case Net::M2_2: case Net::M3_2:
    case Net::N1_3: case Net::N2_3: case Net::N3_3: case Net::M1_3: case Net::M2_3: case Net::M3_3:
        return true;
    default:
        return false;
    }
}
// clang-format on

// The eight input buttons, numbered 1 to 8 as `Button1` .. `Button8`.
inline constexpr int kButtonCount = 8;
inline constexpr std::array<Net, kButtonCount> kButtonInputs{
    Net::A3, Net::A2, Net::A1, Net::A0, Net::B3, Net::B2, Net::B1, Net::B0,
};

constexpr bool isButton(int button) { return button >= 1 && button <= kButtonCount; }

// isButton(button).
constexpr Net inputOfButton(int button) { return kButtonInputs[button - 1]; }

// The operand an input sets, 'A' or 'B', and its bit (3 is the most
// significant): A0..A3 and B0..B3 are the first eight nets, in that order.
constexpr char operandOf(Net input) { return index(input) < 4 ? 'A' : 'B'; }
constexpr int bitOf(Net input) { return index(input) % 4; }

}  // namespace circuit
