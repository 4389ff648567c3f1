// The one reader of the view options, as both programs and the page use it.
#include "session/view_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using session::ViewOptions;

namespace {

TEST(ViewOptions, acceptTheNamesAndValuesEveryFrontEndGives)
{
    struct Case {
        const char* name;
        std::optional<std::string> value;
        ViewOptions expected;
    };
    const auto slow = [](int milliseconds) {
        ViewOptions views;
        views.stepMilliseconds = milliseconds;
        return views;
    };
    ViewOptions marks;
    marks.marks = true;
    ViewOptions colourBlind;
    colourBlind.palette = schematic::Palette::ColourBlind;
    const auto numbers = [](circuit::NumberView view) {
        ViewOptions views;
        views.numbers = view;
        return views;
    };
    const std::vector<Case> cases{
        {"--slow", std::nullopt, slow(session::kDefaultStepMilliseconds)},
        {"slow", "500", slow(500)},
        {"--slow", "10", slow(10)},
        {"--slow", "2000", slow(2000)},
        {"--marks", std::nullopt, marks},
        {"--palette", "colourblind", colourBlind},
        {"palette", "colorblind", colourBlind},
        {"--palette", "classic", {}},
        {"--numbers", "signed", numbers(circuit::NumberView::Signed)},
        {"numbers", "hex", numbers(circuit::NumberView::Hex)},
        {"--numbers", "unsigned", {}},
    };
    for (const Case& c : cases) {
        ViewOptions views;
        const auto error = session::setViewOption(views, c.name, c.value);
        EXPECT_FALSE(error) << c.name << ' ' << c.value.value_or("(none)") << ": "
                            << (error ? nand_adder::englishText(*error) : "");
        EXPECT_EQ(views, c.expected) << c.name << ' ' << c.value.value_or("(none)");
    }
}

TEST(ViewOptions, refuseBadValuesWithOneLineNamingThemAndChangeNothing)
{
    struct Case {
        const char* name;
        std::optional<std::string> value;
        std::string named;
    };
    const std::vector<Case> cases{
        {"--slow", "9", "'9'"},          {"--slow", "2001", "'2001'"},  {"--slow", "", "''"},
        {"--slow", "+20", "'+20'"},      {"slow", "0", "'0'"},          {"--marks", "1", "--marks"},
        {"--palette", std::nullopt, "--palette"}, {"--palette", "red", "'red'"},
        {"palette", "\x1b[2Kevil", "'\\x1b[2Kevil'"}, {"--zoom", "2", "'--zoom'"},
        {"--numbers", std::nullopt, "--numbers"}, {"--numbers", "Signed", "'Signed'"},
        {"numbers", "octal", "'octal'"},
    };
    for (const Case& c : cases) {
        ViewOptions views;
        views.marks = true;
        const ViewOptions before = views;
        const auto error = session::setViewOption(views, c.name, c.value);
        ASSERT_TRUE(error) << c.named;
        const std::string text = nand_adder::englishText(*error);
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        EXPECT_EQ(text.find_first_of("\n\r\x1b"), std::string::npos) << text;
        EXPECT_EQ(views, before) << text;
    }
}

}  // namespace
