// Long seeded random sequences of presses against the adder's invariants.
// Set NAND_ADDER_SEED to replay one seed.
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPressesPerSequence = 100'000;

std::vector<int> randomPresses(std::uint32_t seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> button(1, 8);
    std::vector<int> presses(std::size_t(count), 0);
    for (int& press : presses)
        press = button(random);
    return presses;
}

// What must hold after every press: each gate's output is the NAND of its
// inputs, all overlays of a net agree, and C3..S0 read A + B.
std::optional<std::string> brokenInvariant(const circuit::Panel& panel)
{
    for (int n = 0; n < circuit::kNetCount; ++n) {
        const circuit::Net net = circuit::netAt(n);
        for (int i = 2; i <= circuit::overlayCount(net); ++i)
            if (panel.overlayShownAt(net, i) != panel.level(net))
                return std::string(circuit::netName(net)) + "." + std::to_string(i) + " disagrees with .1";
    }
    for (const circuit::Gate& gate : circuit::kGates)
        if (panel.level(gate.output) == (panel.level(gate.first) && panel.level(gate.second)))
            return "gate " + std::string(circuit::netName(gate.output)) + " is not the NAND of its inputs";
    const int a = circuit::operandA(panel);
    const int b = circuit::operandB(panel);
    if (circuit::sumFromLevels(panel) != a + b)
        return "C3..S0 read " + std::to_string(circuit::sumFromLevels(panel)) + " for " + std::to_string(a) + " + "
            + std::to_string(b);
    return std::nullopt;
}

struct Failure {
    std::size_t prefixLength;  // the shortest prefix of the sequence that fails
    std::string what;
};

// Checks after each press; and, since the state must depend only on A and
// B, that it equals the state reached from the start for the same A and B.
// The first press at which either fails ends the shortest failing prefix.
std::optional<Failure> firstFailure(const std::vector<int>& presses, bool compareWithFreshStateEachPress)
{
    circuit::Panel panel = circuit::startPanel();
    for (std::size_t i = 0; i < presses.size(); ++i) {
        circuit::toggle(panel, presses[i]);
        if (auto broken = brokenInvariant(panel))
            return Failure{i + 1, *broken};
        const bool last = i + 1 == presses.size();
        if ((compareWithFreshStateEachPress || last)
            && panel != testing_support::panelAt(circuit::operandA(panel), circuit::operandB(panel)))
            return Failure{i + 1, "the state differs from the one reached from the start for the same A and B"};
    }
    return std::nullopt;
}

std::string describePrefix(const std::vector<int>& presses, std::size_t length)
{
    std::ostringstream text;
    const std::size_t shown = 200;
    text << length << " presses";
    if (length > shown)
        text << ", ending ...";
    else
        text << ": ";
    for (std::size_t i = length > shown ? length - shown : 0; i < length; ++i)
        text << presses[i];
    return text.str();
}

std::vector<std::uint32_t> seeds()
{
    if (const char* chosen = std::getenv("NAND_ADDER_SEED"))
        return {std::uint32_t(std::strtoul(chosen, nullptr, 10))};
    return {1, 20261215, 4242, 77, 123456789};
}

TEST(RandomPresses, everyPressKeepsTheAdderConsistent)
{
    for (std::uint32_t seed : seeds()) {
        const std::vector<int> presses = randomPresses(seed, kPressesPerSequence);
        std::optional<Failure> failure = firstFailure(presses, /*compareWithFreshStateEachPress=*/false);
        if (failure) {
            // The end-of-sequence comparison failed somewhere earlier: find where.
            failure = firstFailure(std::vector<int>(presses.begin(), presses.begin() + long(failure->prefixLength)),
                                   /*compareWithFreshStateEachPress=*/true);
        }
        ASSERT_FALSE(failure) << "seed " << seed << ": " << failure->what << " after the shortest failing prefix of "
                              << describePrefix(presses, failure->prefixLength)
                              << " (replay with NAND_ADDER_SEED=" << seed << ")";
    }
}

}  // namespace
