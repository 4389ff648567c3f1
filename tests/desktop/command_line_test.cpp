// The window program's command line: good arguments set the views, bad ones
// are refused with one line naming the value, Qt's own options pass through.
#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nand_adder::parseProgramArguments;

// Each call gets the program name as its first argument, as main would, and that name is handed on
// to Qt together with Qt's own options.
TEST(ProgramArguments, setTheViewsAndPassQtOptionsOn)
{
    // Mixes the two ways of giving a value, after an equals sign and as the next argument. The
    // word offscreen has to stay with -platform and not be taken for a stray argument.
    const auto parsed = parseProgramArguments(
        {"nand-adder", "--slow=400", "--marks", "--palette", "colourblind", "-platform", "offscreen", "--zoom=3"});
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.options.views.stepMilliseconds, 400);
    EXPECT_TRUE(parsed.options.views.marks);
    EXPECT_EQ(parsed.options.views.palette, schematic::Palette::ColourBlind);
    EXPECT_EQ(parsed.options.zoom, 3);
    EXPECT_EQ(parsed.qtArguments, (std::vector<std::string>{"nand-adder", "-platform", "offscreen"}));

    const auto plain = parseProgramArguments({"nand-adder"});
    EXPECT_FALSE(plain.error);
    EXPECT_EQ(plain.options.views, session::ViewOptions{});
    EXPECT_EQ(plain.options.zoom, 1);

    // The value of --slow is optional and falls back to 150. A following number is taken as the
    // value, but a following option such as --marks is left to be read on its own.
    EXPECT_EQ(parseProgramArguments({"nand-adder", "--slow"}).options.views.stepMilliseconds, 150);
    EXPECT_EQ(parseProgramArguments({"nand-adder", "--slow", "500"}).options.views.stepMilliseconds, 500);
    EXPECT_EQ(parseProgramArguments({"nand-adder", "--slow", "--marks"}).options.views.stepMilliseconds, 150);
    EXPECT_EQ(parseProgramArguments({"nand-adder", "--palette=colorblind"}).options.views.palette,
              schematic::Palette::ColourBlind);
    EXPECT_EQ(parseProgramArguments({"nand-adder", "--zoom", "4"}).options.zoom, 4);
    // One leading zero is accepted, so 06 gives 6.
    const auto started = parseProgramArguments({"nand-adder", "--a", "9", "--b=06"}).options;
    EXPECT_EQ(std::pair(started.startA, started.startB), std::pair(9, 6));
    EXPECT_EQ(std::pair(plain.options.startA, plain.options.startB), std::pair(0, 0));
    // The part after the colon names the input to press and is stored as its button number, A1
    // being 3; a task without it stores 0.
    EXPECT_EQ(parseProgramArguments({"nand-adder", "--tasks", "3+15:A1,7+1"}).options.tasks,
              (std::vector<session::ExerciseTask>{{3, 15, 3}, {7, 1, 0}}));
    EXPECT_TRUE(plain.options.tasks.empty());
    EXPECT_TRUE(parseProgramArguments({"nand-adder", "--help"}).options.help);
    EXPECT_TRUE(parseProgramArguments({"nand-adder", "--version"}).options.version);
}

TEST(ProgramArguments, refuseBadValuesWithOneLineNamingThem)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    // The values sit just outside what is accepted or are written in a form the parser does not
    // take: a sign, extra zeros, trailing letters. Where the value is missing altogether, the
    // message names the option instead. Control characters must come back as visible escapes, so a
    // line break in a value appears as a backslash and an n.
    const std::vector<Case> cases{
        {{"--slow=9"}, "'9'"},
        {{"--slow=2001"}, "'2001'"},
        {{"--slow="}, "''"},
        {{"--slow=+20"}, "'+20'"},
        {{"--slow=00150"}, "'00150'"},
        {{"--zoom", "0"}, "'0'"},
        {{"--zoom", "5"}, "'5'"},
        {{"--zoom=2x"}, "'2x'"},
        {{"--zoom"}, "--zoom"},
        {{"--palette", "red"}, "'red'"},
        {{"--palette"}, "--palette"},
        {{"--marks=1"}, "--marks"},
        {{"--slow", "fast"}, "'fast'"},
        {{"--zoom=2", "--zoom", "3"}, "--zoom is given twice"},
        {{"--colour"}, "'--colour'"},
        {{"stray"}, "'stray'"},
        {{"--zoom", "1\n2"}, "'1\\n2'"},
        {{"--a", "16"}, "--a: '16' is not a number from 0 to 15"},
        {{"--b=-1"}, "'-1'"},
        {{"--a", "015"}, "'015'"},
        {{"--b"}, "--b"},
        {{"--exercise=bad"}, "'bad'"},
        {{"--numbers=bad"}, "'bad'"},
        {{"--tasks=7+1,16+1"}, "--tasks: '16+1' is no task"},
        {{"--tasks"}, "--tasks"},
        {{"--palette", "\x1b[2Kevil"}, "'\\x1b[2Kevil'"},
        // A single dash is Qt's only for the options Qt documents.
        {{"-tasks", "3+15:A1"}, "unknown option '-tasks'"},
        {{"-exercise"}, "unknown option '-exercise'"},
        {{"-platform", "offscreen", "-zoom", "2"}, "unknown option '-zoom'"},
        {{"-h"}, "unknown option '-h'"},
    };
    for (const Case& c : cases) {
        // The program name goes first because the parser does not treat the first argument as an
        // option; without it the case's own first argument would take that place.
        std::vector<std::string> arguments{"nand-adder"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto refused = parseProgramArguments(arguments).error;
        // This has to be an ASSERT, since the next line dereferences the error and may do so only
        // if there is one.
        ASSERT_TRUE(refused) << c.named;
        const std::string error = nand_adder::englishText(*refused);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // A raw line break or escape character would split the one-line message or be acted on by
        // the terminal.
        EXPECT_EQ(error.find_first_of("\n\r\x1b"), std::string::npos) << error;
    }
}

// A translation may reorder the values, and a value from outside that looks
// like a placeholder must reach the message as it is.
TEST(MessageText, fillsEachPlaceholderOnceInAnyOrder)
{
    struct Case {
        const char* text;
        std::vector<std::string> values;
        std::string filled;
    };
    // The third row shows why the text must be filled in a single pass: replacing %1 first and
    // then searching again for %2 would also hit the %2 that came in with the value. A placeholder
    // without a value, such as %3 with two values, stays as written, and so does a percent sign
    // with no digit after it.
    const std::vector<Case> cases{
        {"%1 is %2", {"'x'", "'y'"}, "'x' is 'y'"},       {"%2 before %1", {"'x'", "'y'"}, "'y' before 'x'"},
        {"%1 and %2", {"'%2'", "'%1'"}, "'%2' and '%1'"}, {"%1%1", {"ab"}, "abab"},
        {"100% and %3", {"x", "y"}, "100% and %3"},       {"ends in %", {}, "ends in %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nand_adder::fillIn(c.text, c.values), c.filled) << c.text;
}

}  // namespace
