// The window program's command line, parsed before anything else so that
// --help, --version and a bad argument are answered without a display.
//
//   nand-adder [--a N] [--b N] [--slow[=MS]] [--delays] [--marks] [--palette classic|colourblind|dark] [--zoom N]
//              [--exercise[=all]] [--tasks 3+15:A1,7+1]
//
// Read as every command line of the project is (option_reader.h), the views
// by the core's one reader of them (session/view_options.h). Every view
// starts off unless named here; nothing is read from or written to a
// settings file. Arguments with a single dash (-platform, -display ...) are
// Qt's own and are passed on to it.
#pragma once

#include "plain_text.h"
#include "session/operands.h"
#include "session/task_list.h"
#include "session/view_options.h"

#include <optional>
#include <string>
#include <vector>

namespace nand_adder {

inline constexpr int kMaxZoom = 4;

struct ProgramOptions {
    bool help = false;
    bool version = false;
    session::ViewOptions views;
    int zoom = 1;    // 1..kMaxZoom
    int startA = 0;  // the operands the window starts with, 0..15
    int startB = 0;
    std::vector<session::ExerciseTask> tasks;  // --tasks: a teacher's list, played in order
};

struct ProgramArguments {
    ProgramOptions options;
    std::optional<Message> error;          // one line naming the bad value; none when all is well
    std::vector<std::string> qtArguments;  // argv[0] and the arguments meant for Qt
};

ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments);

// The text of --help.
Message programUsage();

}  // namespace nand_adder
