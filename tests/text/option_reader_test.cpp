// Both programs read their options the same way: a value after '=' or as the
// next argument, an optional value only when one follows, each option once.
#include "option_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

using nand_adder::KnownOption;
using nand_adder::OptionValue;

namespace {

// Checks how a list of arguments is split into options with values, passed-on arguments or an
// error. The two tables are the inputs: one option for each kind of value plus a short one, and a
// second reader's options that are handed on as they came. A helper turns each result into a
// single string, so a test case is just arguments and expected text. A last test holds the rule
// against repeated names by itself, then compares its refusal with the reader's.
constexpr std::array<KnownOption, 4> kOptions{{
    {"--zoom", OptionValue::Required},
    {"--slow", OptionValue::Optional},
    {"--marks", OptionValue::None},
    {"-o", OptionValue::Required},
}};

// Another reader's options, passed on unread.
constexpr std::array<KnownOption, 3> kPassedOn{{
    {"-platform", OptionValue::Required},
    {"-reverse", OptionValue::None},
    {"-style", OptionValue::Required},
}};

// "name=value" or "name" for each option read, then "| passed on ..." if any.
std::string readBack(const std::vector<std::string>& arguments, bool passOnOthers = false)
{
    // Without `passOnOthers` the second table is an empty span, so "-platform" becomes an unknown
    // option. The second branch names its span type because the first has a fixed extent of 3,
    // which converts to the dynamic one.
    const nand_adder::ReadOptions read = nand_adder::readOptions(
        arguments, kOptions, passOnOthers ? std::span(kPassedOn) : std::span<const KnownOption>());
    // An error replaces the whole text, so a case that expects one can't also show the options
    // read before it.
    if (read.error)
        return "error: " + nand_adder::englishText(*read.error);
    std::string text;
    // A value that is present but empty still prints its "=": "--zoom=" gives "--zoom= ", while
    // "--slow" alone gives "--slow ".
    for (const nand_adder::GivenOption& option : read.given)
        text += std::string(option.name) + (option.value ? "=" + *option.value : "") + " ";
    // Each passed-on argument gets its own bar, which shows that "-platform offscreen" stays two
    // arguments. They follow all the options read, whatever their place on the command line.
    for (const std::string& other : read.passedOn)
        text += "| " + other + " ";
    return text;
}

TEST(OptionReader, readsValuesWithOrWithoutEqualsSign)
{
    struct Case {
        std::vector<std::string> arguments;
        bool passOnOthers;
        std::string read;
    };
    // Every item read back ends in a space, so the expected texts do too; error texts don't.
    const std::vector<Case> cases{
        {{"--zoom=2", "--marks"}, false, "--zoom=2 --marks "},
        {{"--zoom", "2"}, false, "--zoom=2 "},
        {{"--zoom", "-2"}, false, "--zoom=-2 "},
        {{"--zoom="}, false, "--zoom= "},
        {{"--slow", "500"}, false, "--slow=500 "},
        {{"--slow=500"}, false, "--slow=500 "},
        {{"--slow", "--marks"}, false, "--slow --marks "},
        {{"--slow"}, false, "--slow "},
        {{"-o", "x=y.png"}, false, "-o=x=y.png "},
        {{"-platform", "offscreen", "--marks", "-reverse"}, true, "--marks | -platform | offscreen | -reverse "},
        {{"-style=fusion", "-platform", "-x", "--marks"}, true, "--marks | -style=fusion | -platform | -x "},
        {{"-reverse", "offscreen"}, true, "error: unexpected argument 'offscreen' (see --help)"},
        {{"-tasks", "3+15:A1"}, true, "error: unknown option '-tasks' (see --help)"},
        {{"-platform=offscreen"}, true, "| -platform=offscreen "},
        {{"-platformx"}, true, "error: unknown option '-platformx' (see --help)"},
        {{"--zoom=2", "--zoom=3"}, false, "error: --zoom is given twice"},
        {{"--marks", "--marks"}, false, "error: --marks is given twice"},
        {{"--marks=1"}, false, "error: --marks takes no value"},
        {{"--zoom"}, false, "error: --zoom needs a value (see --help)"},
        {{"--colour"}, false, "error: unknown option '--colour' (see --help)"},
        {{"-platform", "x"}, false, "error: unknown option '-platform' (see --help)"},
        {{"stray"}, true, "error: unexpected argument 'stray' (see --help)"},
        {{"--\x1b[2K"}, false, "error: unknown option '--\\x1b[2K' (see --help)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readBack(c.arguments, c.passOnOthers), c.read) << c.arguments.front();
}

// The rule of the command line, kept wherever names are read (the page's
// address too): each name once, the first time taken and every later time
// refused with the same line, other names unaffected.
TEST(OptionReader, eachNameIsTakenOnceAndRefusedEveryTimeAfter)
{
    // One object serves all the cases, so their order matters: the third is refused only because
    // the first took "a".
    nand_adder::GivenOnce given;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a", ""},
        {"slow", ""},
        {"a", "a is given twice"},
        {"b", ""},
        {"a", "a is given twice"},
        {"slow", "slow is given twice"},
        {"--slow", ""},
    };
    for (const auto& [name, refusal] : cases) {
        // An empty result means the name was taken, written as "" in the table.
        const std::optional<nand_adder::Message> refused = given.take(name);
        EXPECT_EQ(refused ? nand_adder::englishText(*refused) : "", refusal) << name;
    }
    const std::vector<std::string> twice{"--zoom=2", "--zoom=3"};
    nand_adder::GivenOnce zoom;
    // This first take must come before the expectation below, which dereferences the refusal of
    // the second.
    zoom.take("--zoom");
    EXPECT_EQ(readBack(twice), "error: " + nand_adder::englishText(*zoom.take("--zoom")))
        << "the command line's reader says the same line";
}

}  // namespace
