// The presenter: what each move shows, hides and says, the same for every
// front end. An open prediction tells nothing of what it hides on any
// channel; each move says its lines once, in order.
#include "test_support.h"

#include "circuit/netlist.h"
#include "schematic/controls.h"
#include "schematic/painter.h"
#include "session/presenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

using session::ExerciseView;
using session::Presenter;
using session::Update;
using session::ViewOptions;

namespace {

// Everything a front end can show or say of the state on screen, computed
// from `panel` as the presenter's session shows it: the drawing's pixels,
// every caption as shown, and every gate's text and level as a screen reader
// reads them.
std::vector<std::string> channels(const Presenter& presenter, const circuit::Panel& panel)
{
    const schematic::View& view = presenter.session().view();
    std::vector<std::uint32_t> pixels(std::size_t(schematic::kClientWidth) * schematic::kClientHeight);
    const schematic::FrameBuffer frame{pixels.data(), schematic::kClientWidth, schematic::kClientHeight,
                                       schematic::kClientWidth};
    schematic::paintSchematic(frame, panel, view);
    std::vector<std::string> shown{std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4)};
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        shown.emplace_back(schematic::shownLabelCaption(panel, view, label));
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        shown.push_back(panel.buttonCaption(button));
    for (const circuit::Gate& gate : circuit::kGates) {
        shown.push_back(session::gateText(panel, gate.output, nand_adder::englishText, view.hiddenNets));
        shown.push_back(session::levelText(panel, gate.output, view.hiddenNets));
    }
    return shown;
}

// `panel` with every hidden net's level set from `pattern`, bit by net index.
circuit::Panel withHiddenLevels(circuit::Panel panel, std::uint64_t hidden, std::uint64_t pattern)
{
    for (int n = 0; n < circuit::kNetCount; ++n) {
        const circuit::Net net = circuit::netAt(n);
        if (((hidden >> n) & 1u) == 0)
            continue;
        for (int overlay = 1; overlay <= circuit::overlayCount(net); ++overlay)
            panel.overlayShown[circuit::overlayId(net, overlay)] = ((pattern >> n) & 1u) != 0;
    }
    return panel;
}

// With a prediction open, every channel is the same whatever the hidden
// levels are: for both kinds of task, every number view, with gate delays
// on and off, for tasks with and without a press. The presenter's own
// channels hold nothing of the answer: no overflow line, no timing diagram.
TEST(Presenter, openPredictionRevealsNothingWhateverTheHiddenLevels)
{
    std::mt19937 random(7);
    for (const ExerciseView kind : {ExerciseView::HideSum, ExerciseView::HideAll}) {
        for (const circuit::NumberView numbers :
             {circuit::NumberView::Unsigned, circuit::NumberView::Signed, circuit::NumberView::Hex}) {
            for (const bool delays : {false, true}) {
                ViewOptions views;
                views.numbers = numbers;
                views.gateDelays = delays;
                Presenter presenter(nand_adder::englishText, views);
                presenter.playWorstCase();  // a diagram to hide
                presenter.finish();
                views.exercise = kind;
                presenter.setViews(views);
                for (int task = 0; task < 12; ++task) {
                    const std::string shown = "kind " + std::to_string(int(kind)) + ", numbers "
                        + std::to_string(int(numbers)) + ", delays " + std::to_string(int(delays)) + ", task "
                        + std::to_string(task);
                    ASSERT_TRUE(presenter.session().isPredicting()) << shown;
                    const std::uint64_t hidden = presenter.session().view().hiddenNets;
                    ASSERT_NE(hidden, 0U) << shown;
                    const circuit::Panel& panel = presenter.session().panel();
                    const std::vector<std::string> reference = channels(presenter, withHiddenLevels(panel, hidden, 0));
                    for (const std::uint64_t pattern : {~std::uint64_t(0), std::uint64_t(random()) << 32 | random()})
                        EXPECT_TRUE(channels(presenter, withHiddenLevels(panel, hidden, pattern)) == reference)
                            << shown << ", pattern " << pattern;
                    EXPECT_EQ(presenter.overflowLine(), "") << shown;
                    EXPECT_EQ(presenter.timingPanel().press, nullptr) << shown;
                    EXPECT_TRUE(presenter.timingPanel().rows.empty()) << shown;
                    const Update next = presenter.nextTask(std::uint32_t(random()));
                    EXPECT_EQ(next.spoken, std::vector<std::string>{presenter.exercisePanel().task}) << shown;
                }
            }
        }
    }
}

// What each move says, in order, each line once: the press, the overflow
// line with it, the exercise's task, note, prediction, verdict and tally.
TEST(Presenter, eachMoveSaysItsLinesOnceInOrder)
{
    struct Case {
        const char* name;
        ViewOptions views;
        int a;
        int b;
        std::function<Update(Presenter&)> move;
        std::vector<std::string> spoken;
    };
    ViewOptions signedNumbers;
    signedNumbers.numbers = circuit::NumberView::Signed;
    ViewOptions hex;
    hex.numbers = circuit::NumberView::Hex;
    ViewOptions exercise;
    exercise.exercise = ExerciseView::HideSum;
    const std::vector<Case> cases{
        {"a press", {}, 8, 0, [](Presenter& p) { return p.press(4); }, {"A bit 0 is 1. A 9 plus B 0 equals 9."}},
        {"a click that brought the focus",
         {},
         8,
         0,
         [](Presenter& p) { return p.press(4, true); },
         {"A bit 0: A 9 plus B 0 equals 9."}},
        {"a signed press with its overflow",
         signedNumbers,
         7,
         0,
         [](Presenter& p) { return p.press(8); },
         {"B bit 0 is 1. A 7 plus B 1 equals -8. 7 + 1 = -8: overflow, the carry into bit 3 differs from the "
          "carry out"}},
        {"the exercise switched on",
         {},
         7,
         1,
         [&exercise](Presenter& p) { return p.setViews(exercise); },
         {"What is A = 7 plus B = 1? Predict the sum bits."}},
        {"a press that waits for the check",
         exercise,
         7,
         1,
         [](Presenter& p) { return p.press(1); },
         {"Predict first: the buttons wait for the check. Use Check."}},
        {"a sum bit predicted", exercise, 7, 1, [](Presenter& p) { return p.cycleSumBit(3); }, {"sum bit 3: 0"}},
        {"a sum typed", exercise, 7, 1, [](Presenter& p) { return p.typeSum("8"); }, {"sum: 8"}},
        {"a sum out of range",
         exercise,
         7,
         1,
         [](Presenter& p) { return p.typeSum("99"); },
         {"'99' is not a sum from 0 to 31."}},
        {"a gate predicted",
         exercise,
         7,
         1,
         [](Presenter& p) { return p.cycleGate(circuit::Net::C2); },
         {"C2: predicted 0"}},
        {"a check with a sum typed but not entered",
         exercise,
         7,
         1,
         [](Presenter& p) { return p.check("8"); },
         {"this task: 5 of 5 right.", "all tasks so far: 1 of 1 right"}},
        {"a check with nothing predicted",
         exercise,
         7,
         1,
         [](Presenter& p) { return p.check(); },
         {"Nothing was predicted.", "all tasks so far: 0 of 1 right"}},
        {"a hex press, each number said as a number",
         hex,
         15,
         0,
         [](Presenter& p) { return p.press(8); },
         {"B bit 0 is 1. A hex F, 15 plus B hex 1, 1 equals hex 10, 16."}},
        {"a number view chosen, said with its readings",
         {},
         7,
         1,
         [&signedNumbers](Presenter& p) { return p.setViews(signedNumbers); },
         {"A 7 plus B 1 equals -8. 7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out"}},
    };
    for (const Case& c : cases) {
        Presenter presenter(nand_adder::englishText);
        presenter.setOperands(c.a, c.b);
        presenter.setViews(c.views);
        const Update update = c.move(presenter);
        EXPECT_EQ(update.spoken, c.spoken) << c.name;
    }
}

// A sum refused is said and noted, changes no prediction, and counts as no
// miss; Check after it still waits.
TEST(Presenter, refusedSumIsNoMiss)
{
    ViewOptions views;
    views.exercise = ExerciseView::HideSum;
    Presenter presenter(nand_adder::englishText);
    presenter.setOperands(7, 1);
    presenter.setViews(views);
    const Update refused = presenter.check("99");
    EXPECT_TRUE(refused.exerciseChanged);
    EXPECT_EQ(presenter.exercisePanel().note, "'99' is not a sum from 0 to 31.");
    EXPECT_TRUE(presenter.session().isPredicting());
    EXPECT_EQ(presenter.session().exercise().tallyChecked(), 0);
    presenter.typeSum("8");
    EXPECT_EQ(presenter.exercisePanel().note, "");
    EXPECT_EQ(presenter.exercisePanel().sum, "8");
}

// Every delay of the worst case is said once, in order, stepping forward:
// the playback's first step has its cue, its pause the step's whole line;
// the settled step says the press instead.
TEST(Presenter, everyDelayIsSaidOnceStepByStep)
{
    Presenter presenter(nand_adder::englishText);
    Update update = presenter.playWorstCase();
    EXPECT_EQ(update.spoken, std::vector<std::string>{"delay 0"});
    std::vector<std::string> heard = presenter.playOrPause().spoken;
    while (presenter.session().stepNumber() < presenter.session().stepCount()) {
        update = presenter.stepForward();
        heard.insert(heard.end(), update.spoken.begin(), update.spoken.end());
    }
    ASSERT_EQ(heard.size(), 12U);
    for (int delay = 0; delay <= 10; ++delay)
        EXPECT_EQ(heard[std::size_t(delay)].rfind("delay " + std::to_string(delay) + ":", 0), 0U) << heard[delay];
    EXPECT_EQ(heard.back(), "A bit 1 is 0. A 1 plus B 15 equals 16.");
}

// While a playback runs, each delay it passes has its short cue, once, in
// order, and only where it ends is a whole line said: the press's.
TEST(Presenter, playbackSaysACuePerDelayAndThePressAtItsEnd)
{
    Presenter presenter(nand_adder::englishText);
    std::vector<std::string> heard = presenter.playWorstCase().spoken;
    while (presenter.session().isPlaying()) {
        const Update update = presenter.advance();
        heard.insert(heard.end(), update.spoken.begin(), update.spoken.end());
    }
    std::vector<std::string> expected;
    for (int delay = 0; delay <= 10; ++delay)
        expected.emplace_back("delay " + std::to_string(delay));
    expected.emplace_back("A bit 1 is 0. A 1 plus B 15 equals 16.");
    EXPECT_EQ(heard, expected);
}

// A click that brought the focus had its bit said with it: its press,
// announced after its playback, says the sum alone; a press that ends that
// playback says it so and keeps its own for its own announcement.
TEST(Presenter, bitSaidWithTheFocusIsNotSaidAgainAfterThePlayback)
{
    ViewOptions views;
    views.stepMilliseconds = 150;
    Presenter presenter(nand_adder::englishText, views);
    presenter.setOperands(8, 0);
    std::vector<std::string> heard = presenter.press(4, true).spoken;
    const auto playOut = [&presenter, &heard] {
        while (presenter.session().isPlaying()) {
            const Update update = presenter.advance();
            heard.insert(heard.end(), update.spoken.begin(), update.spoken.end());
        }
    };
    playOut();
    EXPECT_EQ(heard, std::vector<std::string>{"A bit 0: A 9 plus B 0 equals 9."});

    heard = presenter.press(8, true).spoken;
    const std::vector<std::string> second = presenter.press(4).spoken;  // ends B0's playback
    heard.insert(heard.end(), second.begin(), second.end());
    playOut();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"B bit 0: A 9 plus B 1 equals 10.", "A bit 0 is 0. A 8 plus B 1 equals 9."}));

    views.stepMilliseconds.reset();
    presenter.setViews(views);
    EXPECT_EQ(presenter.press(8, true).spoken, std::vector<std::string>{"B bit 0: A 8 plus B 0 equals 8."});
    EXPECT_EQ(presenter.press(8).spoken, std::vector<std::string>{"B bit 0 is 1. A 8 plus B 1 equals 9."});
}

// The exercise panel says what a screen reader adds to each sum bit and
// lists the gates predicted, in the order picked.
TEST(Presenter, exercisePanelSaysThePredictions)
{
    ViewOptions views;
    views.exercise = ExerciseView::HideSum;
    Presenter presenter(nand_adder::englishText);
    presenter.setOperands(7, 1);
    presenter.setViews(views);
    EXPECT_EQ(presenter.exercisePanel().gatesLine, "");
    presenter.cycleSumBit(3);
    presenter.cycleGate(circuit::Net::C2);
    presenter.cycleGate(circuit::Net::N1_0);
    presenter.cycleGate(circuit::Net::N1_0);
    const session::ExercisePanel& panel = presenter.exercisePanel();
    EXPECT_EQ(panel.sumBitPredictions[3], "predicted 0");
    EXPECT_EQ(panel.sumBitPredictions[0], "not predicted");
    EXPECT_EQ(panel.gatesLine, "Gates predicted: C2 = 0, N1_0 = 1");
}

// The panels follow the session: a diagram shows after a press as gate
// delays, goes when an exercise starts (its task's press is still to come),
// and a gate added to it changes its rows at once.
TEST(Presenter, panelsFollowTheSession)
{
    ViewOptions views;
    views.gateDelays = true;
    Presenter presenter(nand_adder::englishText, views);
    EXPECT_EQ(presenter.timingPanel().press, nullptr);
    Update update = presenter.press(4);
    EXPECT_TRUE(update.timingChanged);
    ASSERT_NE(presenter.timingPanel().press, nullptr);
    const std::size_t rows = presenter.timingPanel().rows.size();
    update = presenter.toggleTimingGate(circuit::Net::N1_0);
    EXPECT_TRUE(update.timingChanged);
    EXPECT_TRUE(update.viewsChanged);
    EXPECT_EQ(presenter.timingPanel().rows.size(), rows + 1);
    // A row it always shows stays, and the click says why.
    for (const circuit::Net always : {circuit::Net::A0, circuit::Net::C3, circuit::Net::S1}) {
        update = presenter.toggleTimingGate(always);
        EXPECT_EQ(update.spoken,
                  std::vector<std::string>{std::string(circuit::netName(always))
                                           + " always has its row in the timing diagram."});
        EXPECT_FALSE(update.timingChanged);
        EXPECT_EQ(presenter.timingPanel().rows.size(), rows + 1);
    }
    // A press with gate delays off leaves no older press in the diagram
    // once they are on again.
    views.gateDelays = false;
    presenter.setViews(views);
    presenter.press(8);
    views.gateDelays = true;
    update = presenter.setViews(views);
    EXPECT_TRUE(update.timingChanged);
    EXPECT_EQ(presenter.timingPanel().press, nullptr);
    EXPECT_TRUE(presenter.timingPanel().rows.empty());
    presenter.press(4);
    ASSERT_NE(presenter.timingPanel().press, nullptr);
    views.exercise = ExerciseView::HideSum;
    update = presenter.setViews(views);
    EXPECT_TRUE(update.timingChanged);
    EXPECT_TRUE(update.exerciseChanged);
    EXPECT_EQ(presenter.timingPanel().press, nullptr);
    update = presenter.check();
    EXPECT_TRUE(update.exerciseChanged);
    EXPECT_NE(presenter.exercisePanel().verdict, "");
}

// A panel closed by itself takes its view off, and only its own view; the
// locks of an open prediction go with the exercise.
TEST(Presenter, closingAPanelSwitchesItsViewOff)
{
    ViewOptions views;
    views.gateDelays = true;
    views.marks = true;
    views.exercise = ExerciseView::HideAll;
    Presenter presenter(nand_adder::englishText, views);
    ASSERT_TRUE(presenter.session().isPredicting());

    Update update = presenter.closePanel(session::Panel::Exercise);
    EXPECT_TRUE(update.viewsChanged);
    EXPECT_TRUE(update.exerciseChanged);
    EXPECT_FALSE(presenter.exercisePanel().shown);
    EXPECT_EQ(presenter.views().exercise, ExerciseView::Off);
    EXPECT_TRUE(presenter.views().gateDelays && presenter.views().marks);
    EXPECT_FALSE(presenter.session().isPredicting());
    EXPECT_FALSE(presenter.session().view().hides(circuit::Net::S0));
    EXPECT_FALSE(presenter.press(4).shown.pressLocked);

    update = presenter.closePanel(session::Panel::Timing);
    EXPECT_TRUE(update.viewsChanged);
    EXPECT_FALSE(presenter.timingPanel().shown);
    EXPECT_FALSE(presenter.views().gateDelays);
    EXPECT_TRUE(presenter.views().marks);
    // Closed again: nothing changes.
    EXPECT_FALSE(presenter.closePanel(session::Panel::Timing).viewsChanged);
}

}  // namespace
