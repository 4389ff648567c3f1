// The one reader of the view options, as both programs and the page use it.
#include "schematic/timing_diagram.h"
#include "session/press_session.h"
#include "session/view_options.h"
#include "session/views_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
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
    ViewOptions dark;
    dark.palette = schematic::Palette::Dark;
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
        {"slow", "0150", slow(150)},
        {"--slow", "0010", slow(10)},
        {"--marks", std::nullopt, marks},
        {"--palette", "colourblind", colourBlind},
        {"palette", "dark", dark},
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
        {"--slow", "9", "'9'"},
        {"--slow", "2001", "'2001'"},
        {"--slow", "", "''"},
        {"--slow", "+20", "'+20'"},
        {"slow", "0", "'0'"},
        {"--marks", "1", "--marks"},
        {"--palette", std::nullopt, "--palette"},
        {"--palette", "red", "'red'"},
        {"palette", "\x1b[2Kevil", "'\\x1b[2Kevil'"},
        {"--zoom", "2", "'--zoom'"},
        {"--numbers", std::nullopt, "--numbers"},
        {"--numbers", "Signed", "'Signed'"},
        {"numbers", "octal", "'octal'"},
        // A value is all of its bytes, a NUL among them, and no run of
        // leading zeros makes a step time of any length.
        {"slow", std::string("50\0x", 4), "'50\\x00x'"},
        {"palette", std::string("colourblind\0", 12), "'colourblind\\x00'"},
        {"exercise", std::string("all\0", 4), "'all\\x00'"},
        {"--slow", "00150", "'00150'"},
        {"slow", std::string(252, '0') + "150x", std::string("'").append(40, '0').append("\u2026'")},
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

// Every choice of views written as parts and read back part by part is the
// same choice: a link or a command line made from them sets exactly these.
TEST(ViewOptions, partsReadBackAreTheSameViews)
{
    for (int choice = 0; choice < 2 * schematic::kPaletteCount * 2 * 3 * 3 * 3; ++choice) {
        ViewOptions views;
        int rest = choice;
        views.marks = rest % 2 != 0;
        rest /= 2;
        views.palette = schematic::Palette(rest % schematic::kPaletteCount);
        rest /= schematic::kPaletteCount;
        views.gateDelays = rest % 2 != 0;
        rest /= 2;
        views.numbers = circuit::NumberView(rest % 3);
        rest /= 3;
        views.exercise = session::ExerciseView(rest % 3);
        rest /= 3;
        if (rest % 3 != 0)
            views.stepMilliseconds = rest % 3 == 1 ? session::kMinStepMilliseconds : 700;
        ViewOptions read;
        for (const session::ViewPart& part : session::viewParts(views))
            EXPECT_FALSE(session::setViewOption(read, part.name, part.value)) << session::viewsQuery(views);
        EXPECT_EQ(read, views) << session::viewsQuery(views);
        EXPECT_EQ(session::viewsQuery(ViewOptions{}), "");
    }
}

// The menu's check items tick and untick their view and nothing else; a
// group's choice is the only one chosen; commands change no view.
TEST(ViewsMenu, eachEntryTicksItsOwnView)
{
    ViewOptions exercising;
    exercising.exercise = session::ExerciseView::HideSum;
    for (const ViewOptions& start : {ViewOptions{}, exercising}) {
        for (const session::ViewsMenuEntry& entry : session::kViewsMenu) {
            const std::string words = session::wordsOf(entry, nand_adder::englishText, false);
            if (!session::isCheckable(entry)) {
                EXPECT_EQ(session::chosen(entry, start, true), start) << words;
                continue;
            }
            if (!session::isEnabled(entry, start))
                continue;
            const bool ticked = session::isChecked(entry, start);
            const ViewOptions after = session::chosen(entry, start, !ticked);
            // A group's choice is chosen again; a check item turns over.
            const bool chosenInGroup
                = entry.command == session::ViewsCommand::StepTime || entry.command == session::ViewsCommand::Numbers;
            EXPECT_EQ(session::isChecked(entry, after), chosenInGroup || !ticked) << words;
            // Slow motion and its step times go together, as do the exercise and hiding all.
            const auto related = [](session::ViewsCommand command) {
                using session::ViewsCommand;
                return command == ViewsCommand::StepTime || command == ViewsCommand::SlowMotion
                    || command == ViewsCommand::HideAll || command == ViewsCommand::Numbers;
            };
            for (const session::ViewsMenuEntry& other : session::kViewsMenu) {
                if (other.command == entry.command || related(other.command))
                    continue;
                EXPECT_EQ(session::isChecked(other, after), session::isChecked(other, start))
                    << words << " changed " << session::wordsOf(other, nand_adder::englishText, false);
            }
        }
    }
    EXPECT_EQ(session::wordsOf(session::kViewsMenu[2], nand_adder::englishText, false), "150 ms per step");
    EXPECT_EQ(session::wordsOf(session::kViewsMenu[0], nand_adder::englishText, false), "Slow motion");
}

// The colour-blind and the dark palette are two check items of one choice:
// ticking one unticks the other, unticking either gives the classic one.
TEST(ViewsMenu, thePalettesChecksExcludeEachOther)
{
    const auto entryOf = [](session::ViewsCommand command) {
        return *std::find_if(session::kViewsMenu.begin(), session::kViewsMenu.end(),
                             [command](const session::ViewsMenuEntry& entry) { return entry.command == command; });
    };
    const session::ViewsMenuEntry colourBlind = entryOf(session::ViewsCommand::ColourBlind);
    const session::ViewsMenuEntry dark = entryOf(session::ViewsCommand::Dark);
    ViewOptions views;
    views.palette = schematic::Palette::ColourBlind;
    views = session::chosen(dark, views, true);
    EXPECT_EQ(views.palette, schematic::Palette::Dark);
    EXPECT_TRUE(session::isChecked(dark, views));
    EXPECT_FALSE(session::isChecked(colourBlind, views));
    EXPECT_EQ(session::chosen(dark, views, false).palette, schematic::Palette::Classic);
    views = session::chosen(colourBlind, views, true);
    EXPECT_EQ(views.palette, schematic::Palette::ColourBlind);
    EXPECT_FALSE(session::isChecked(dark, views));
}

// What lets a front end hold only the first bytes of a long value: every
// value longer than kLongestViewValue is refused by every view, whether it
// starts with a value the view takes or not.
TEST(ViewOptions, refuseEveryValueLongerThanTheLongestOne)
{
    std::vector<std::string> taken{"2000", "10", "150"};
    for (const auto& word : session::kPaletteWords)
        taken.emplace_back(word.word);
    for (const auto& word : session::kNumberWords)
        taken.emplace_back(word.word);
    for (const auto& word : session::kExerciseWords)
        taken.emplace_back(word.word);
    EXPECT_EQ(session::kLongestViewValue, std::string("colourblind").size());
    const std::size_t tooLong = session::kLongestViewValue + 1;
    for (const std::string_view name : session::kViewOptionNames)
        for (const std::string& word : taken)
            for (const std::string& value :
                 {std::string(tooLong - word.size(), '0') + word, word + std::string(tooLong - word.size(), '\0'),
                  word + std::string(tooLong - word.size(), ' ')}) {
                ViewOptions views;
                EXPECT_TRUE(session::setViewOption(views, name, value)) << name << ' ' << nand_adder::quoted(value);
                EXPECT_EQ(views, ViewOptions{}) << name << ' ' << nand_adder::quoted(value);
            }
}

}  // namespace

// The submenu of the timing diagram's gates agrees with the diagram: an item
// is ticked exactly while the diagram has the gate's row, and can be chosen
// exactly where choosing it changes the diagram (never a carry or a sum
// bit, whose rows are always there), with some gates picked or none.
TEST(ViewsMenu, timingGateItemsAgreeWithTheDiagram)
{
    ViewOptions delays;
    delays.gateDelays = true;
    for (const std::vector<circuit::Net>& picked :
         {std::vector<circuit::Net>{}, std::vector<circuit::Net>{circuit::Net::M2_2, circuit::Net::N1_0}}) {
        for (const circuit::Gate& gate : circuit::kGates) {
            session::PressSession session;
            session.setViews(delays);
            for (circuit::Net net : picked)
                session.toggleTimingGate(net);
            const std::string name(circuit::netName(gate.output));
            const std::vector<circuit::Net> before = schematic::timingRows(session.timingOptions().extraRows);
            const session::TimingGateItem item = session::timingGateItem(gate.output, session.timingGates(), delays);
            EXPECT_EQ(item.checked, std::find(before.begin(), before.end(), gate.output) != before.end()) << name;
            EXPECT_FALSE(session::timingGateItem(gate.output, session.timingGates(), ViewOptions{}).enabled) << name;
            session.toggleTimingGate(gate.output);
            const std::vector<circuit::Net> after = schematic::timingRows(session.timingOptions().extraRows);
            EXPECT_EQ(item.enabled, before != after) << name;
            if (item.enabled) {
                EXPECT_NE(session::timingGateItem(gate.output, session.timingGates(), delays).checked, item.checked)
                    << name;
            }
        }
    }
}

// The playback's commands wait for a press to play as well as for slow
// motion or gate delays; every other entry is as the views alone make it.
TEST(ViewsMenu, playbackCommandsWaitForAPressToPlay)
{
    ViewOptions delays;
    delays.gateDelays = true;
    for (const ViewOptions& views : {ViewOptions{}, delays}) {
        for (const session::ViewsMenuEntry& entry : session::kViewsMenu) {
            const bool command
                = entry.command >= session::ViewsCommand::PlayOrPause && entry.command <= session::ViewsCommand::ToEnd;
            EXPECT_EQ(session::isEnabled(entry, views, true), session::isEnabled(entry, views));
            EXPECT_EQ(session::isEnabled(entry, views, false), !command && session::isEnabled(entry, views))
                << session::wordsOf(entry, nand_adder::englishText, false);
        }
    }
}

// A check ticked as it already is changes no view, whatever the others are:
// a front end that reports a tick twice, or an untick of an unticked box,
// never turns another view off.
TEST(ViewsMenu, aCheckTickedAsItIsChangesNothing)
{
    std::mt19937 random(3);
    for (int round = 0; round < 500; ++round) {
        ViewOptions views;
        if (random() % 2 == 0)
            views.stepMilliseconds
                = session::kPresetStepMilliseconds[random() % session::kPresetStepMilliseconds.size()];
        views.marks = random() % 2 == 0;
        views.palette = schematic::Palette(random() % 3);
        views.gateDelays = random() % 2 == 0;
        views.exercise = session::ExerciseView(random() % 3);
        for (const session::ViewsMenuEntry& entry : session::kViewsMenu) {
            if (session::lookOf(entry.command).kind != session::EntryKind::Check)
                continue;
            EXPECT_EQ(session::chosen(entry, views, session::isChecked(entry, views)), views)
                << session::wordsOf(entry, nand_adder::englishText, false) << " in round " << round;
        }
    }
}

// The menu's state is the table's rules together: while slow motion is off
// the step times tick the one it takes when switched on, a step time no
// preset has is a choice of its own, and the playback waits for a press.
TEST(ViewsMenu, theMenuStateTicksTheStepTimeSlowMotionTakes)
{
    struct Case {
        std::optional<int> step;  // slow motion's, none while off
        int last;                 // the step time it played at last
        bool otherStepTime;
        std::string words;
    };
    for (const Case& c :
         {Case{std::nullopt, 150, false, "150 ms per step"}, Case{std::nullopt, 70, true, "70 ms per step"},
          Case{500, 150, false, "500 ms per step"}, Case{333, 333, true, "333 ms per step"}}) {
        ViewOptions views;
        views.stepMilliseconds = c.step;
        const session::MenuState menu = session::menuState(views, false, c.last, {}, nand_adder::englishText);
        EXPECT_EQ(menu.otherStepTime, c.otherStepTime) << c.words;
        EXPECT_EQ(menu.stepWords, c.words);
        for (std::size_t i = 0; i < session::kViewsMenu.size(); ++i) {
            const session::ViewsMenuEntry& entry = session::kViewsMenu[i];
            if (entry.command == session::ViewsCommand::StepTime) {
                EXPECT_EQ(menu.entries[i].checked, entry.value == c.step.value_or(c.last)) << c.words;
            }
            if (session::lookOf(entry.command).kind == session::EntryKind::Playback) {
                EXPECT_FALSE(menu.entries[i].enabled) << "no press to play yet";
            }
        }
    }
}
