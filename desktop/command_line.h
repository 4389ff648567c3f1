// The window program's command line, parsed before anything else so that
// --help, --version and a bad argument are answered without a display.
//
//   nand-adder [--a N] [--b N] [--slow[=MS]] [--delays] [--marks] [--palette classic|colourblind|dark] [--zoom N]
//              [--exercise[=all]] [--tasks 3+15:A1,7+1]
//
// Read as every command line of the project is (option_reader.h), the views
// by the core's one reader of them (session/view_options.h). Every view
// starts off unless named here; nothing is read from or written to a
// settings file. The options Qt documents for every application, with one
// dash (-platform, -display ...), are passed on to it; any other
// single-dash argument is refused as an unknown option, so that a typo such
// as -tasks is said instead of ignored.
#pragma once

#include "option_reader.h"
#include "plain_text.h"
#include "session/operands.h"
#include "session/task_list.h"
#include "session/view_options.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace nand_adder {

inline constexpr int kMaxZoom = 4;

// The options of every Qt application as QGuiApplication and QApplication
// document them (those of the X platform among them), each once without its
// "=value" form: -style=fusion is -style with its value.
inline constexpr std::array<KnownOption, 15> kQtOptions{{
    {"-platform", OptionValue::Required},
    {"-platformpluginpath", OptionValue::Required},
    {"-platformtheme", OptionValue::Required},
    {"-plugin", OptionValue::Required},
    {"-qmljsdebugger", OptionValue::None},  // only as -qmljsdebugger=port:...
    {"-qwindowgeometry", OptionValue::Required},
    {"-qwindowicon", OptionValue::Required},
    {"-qwindowtitle", OptionValue::Required},
    {"-reverse", OptionValue::None},
    {"-session", OptionValue::Required},
    {"-display", OptionValue::Required},
    {"-geometry", OptionValue::Required},
    {"-style", OptionValue::Required},
    {"-stylesheet", OptionValue::Required},
    {"-widgetcount", OptionValue::None},
}};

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
