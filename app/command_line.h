// The window program's command line, parsed before anything else so that
// --help, --version and a bad argument are answered without a display.
//
//   nand-adder [--slow[=MS]] [--marks] [--palette classic|colourblind] [--zoom N]
//
// Every view starts off unless named here; nothing is read from or written
// to a settings file. Arguments with a single dash (-platform, -display ...)
// are Qt's own and are passed on to it.
#pragma once

#include "plain_text.h"

#include <optional>
#include <string>
#include <vector>

namespace nand_adder {

inline constexpr int kDefaultStepMilliseconds = 150;
inline constexpr int kMinStepMilliseconds = 10;
inline constexpr int kMaxStepMilliseconds = 2000;
inline constexpr int kMaxZoom = 4;

struct ProgramOptions {
    bool help = false;
    bool version = false;
    std::optional<int> slowStepMilliseconds;  // slow motion, ms per step; none: instant presses
    bool marks = false;                       // "0" / "1" beside the gate outputs
    bool colourBlindPalette = false;          // blue and orange instead of green and red
    int zoom = 1;                             // 1..kMaxZoom
};

struct ProgramArguments {
    ProgramOptions options;
    std::optional<Message> error;        // one line naming the bad value; none when all is well
    std::vector<std::string> qtArguments;  // argv[0] and the arguments meant for Qt
};

ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments);

// The text of --help.
Message programUsage();

}  // namespace nand_adder
