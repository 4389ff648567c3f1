// The whole state of the program: the shown flag of every overlay item and
// the captions of the eight buttons and thirteen labels. A net's level is
// the shown flag of its overlays; nothing else stores it.
#pragma once

#include "netlist.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace circuit {

inline constexpr int kLabelCount = 13;

// The sixteen readout integers, in the order in which they are declared.
// Each refresh recomputes every one it uses before reading any, so a value
// kept from an earlier press is never read.
// No front end reads them: the window, the page and the tools show the
// labels' captions, which the refreshes write from them. They stay in the
// panel because the readouts are defined through them (weights, then totals,
// then captions), and the tests compare them against plain addition.
struct ReadoutIntegers {
    std::int32_t aTotal = 0;
    std::int32_t aWeight8 = 0;
    std::int32_t aWeight4 = 0;
    std::int32_t aWeight2 = 0;
    std::int32_t aWeight1 = 0;
    std::int32_t bWeight8 = 0;
    std::int32_t bWeight4 = 0;
    std::int32_t bWeight2 = 0;
    std::int32_t bWeight1 = 0;
    std::int32_t bTotal = 0;
    std::int32_t sumTotal = 0;
    std::int32_t sumWeight16 = 0;
    std::int32_t sumWeight8 = 0;
    std::int32_t sumWeight4 = 0;
    std::int32_t sumWeight2 = 0;
    std::int32_t sumWeight1 = 0;

    bool operator==(const ReadoutIntegers&) const = default;
};

struct Panel {
    std::array<bool, kOverlayTotal> overlayShown{};
    std::array<std::string, kButtonCount> buttonCaptions;  // [0] is Button1
    std::array<std::string, kLabelCount> labelCaptions;    // [0] is Label1
    ReadoutIntegers readouts;

    // The level of a net is read from its reference overlay `<net>.1`.
    bool level(Net net) const { return overlayShown[overlayBase(net)]; }
    bool overlayShownAt(Net net, int overlayIndex) const { return overlayShown[overlayId(net, overlayIndex)]; }
    // 1 <= button <= 8, 1 <= label <= 13; another number throws std::out_of_range.
    const std::string& buttonCaption(int button) const { return numbered(buttonCaptions, button); }
    const std::string& labelCaption(int label) const { return numbered(labelCaptions, label); }

    bool operator==(const Panel&) const = default;

private:
    template <std::size_t N> static const std::string& numbered(const std::array<std::string, N>& captions, int number)
    {
        if (number < 1 || number > int(N))
            throw std::out_of_range("no control numbered " + std::to_string(number));
        return captions[std::size_t(number - 1)];
    }
};

// The state every run starts in: A = B = 0, every overlay shown exactly when
// its net's start level is 1, every button "0", every readout "0".
Panel startPanel();

// The values the panel shows, read from the levels (for tests and tools).
int operandA(const Panel& panel);
int operandB(const Panel& panel);
int sumFromLevels(const Panel& panel);

}  // namespace circuit
