// The press session's rules: what a press shows at once or step by step,
// when it is announced, and how a press or a change of view during a
// playback ends it. A presenter that repaints only what the session names
// must always hold the picture of a full repaint.
#include "test_support.h"

#include "circuit/readouts.h"
#include "session/press_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using session::PressSession;
using session::Shown;
using session::ViewOptions;
using testing_support::OwnedFrame;

namespace {

// What a thin presenter does: repaints what it is told, counts what it hears.
class Presenter {
public:
    // The captions start out as those of the start panel, whatever the session holds. Build the
    // presenter before the session's first move, or the first comparison fails on captions that
    // were never reported as changed.
    explicit Presenter(PressSession& session) : m_session(session) { paintAll(m_shown); }

    // Applies one update the way a front end would: only what `shown` names is repainted or
    // copied. Anything the session forgets to name stays stale here, and the next expectWhole()
    // finds it.
    void show(const Shown& shown)
    {
        // The two ways exclude each other. A whole repaint covers the areas too, so `shown.areas`
        // is not read then.
        if (shown.wholeDrawing)
            paintAll(m_shown);
        else
            schematic::repaintChangedAreas(m_shown.frame(), m_session.panel(), shown.areas, m_session.view());
        // Buttons and labels count from 1, the arrays from 0, hence the `- 1` here and below.
        for (int button = 1; button <= circuit::kButtonCount; ++button)
            if (shown.buttonCaptionChanged(button))
                buttonCaptions[button - 1] = m_session.panel().buttonCaption(button);
        for (int label = 1; label <= circuit::kLabelCount; ++label)
            if (shown.labelCaptionChanged(label))
                labelCaptions[label - 1] = m_session.panel().labelCaption(label);
        if (shown.announcement)
            announced.push_back(*shown.announcement);
    }

    // The frame and captions equal a full repaint of what the session shows.
    void expectWhole(const std::string& when)
    {
        // A fresh frame is painted from the same panel and view, so a difference can only come
        // from what show() left out or painted wrongly.
        OwnedFrame full;
        paintAll(full);
        // A failed ASSERT leaves only this function. The captions are then not compared, but the
        // calling test goes on with its next step.
        ASSERT_EQ(m_shown.pixels(), full.pixels()) << when;
        EXPECT_EQ(buttonCaptions, m_session.panel().buttonCaptions) << when;
        EXPECT_EQ(labelCaptions, m_session.panel().labelCaptions) << when;
    }

    // One "0" for each of the eight buttons, as they read before the first press.
    std::array<std::string, circuit::kButtonCount> buttonCaptions{"0", "0", "0", "0", "0", "0", "0", "0"};
    std::array<std::string, circuit::kLabelCount> labelCaptions = circuit::startPanel().labelCaptions;
    // Grows over the whole life of the presenter and is not cleared between presses, so its size
    // counts the announcements.
    std::vector<session::Announcement> announced;

private:
    void paintAll(const OwnedFrame& frame) const
    {
        schematic::paintSchematic(frame.frame(), m_session.panel(), m_session.view());
    }

    // A reference, not a copy: show() reads the panel and view as they are after the move. Declare
    // the session first so that it outlives the presenter.
    PressSession& m_session;
    OwnedFrame m_shown;
};

// The reference the playbacks are measured against: the presses are toggled one after another on
// the start panel, with no session involved. Pressing a button twice cancels out. The captions
// keep the start panel's number view, so callers run writeNumbers() on the result before comparing
// it with a session in another view.
circuit::Panel instantly(const std::vector<int>& presses)
{
    circuit::Panel panel = circuit::startPanel();
    for (int button : presses)
        circuit::toggle(panel, button);
    return panel;
}

// Leaves `stepMilliseconds` unset: gate delays alone are enough to make a press play step by step.
ViewOptions gateDelays()
{
    ViewOptions views;
    views.gateDelays = true;
    return views;
}

// The tests move the playback themselves by calling advance() and do not wait, so no expectation
// here depends on the 40.
ViewOptions slowMotion(bool marks = false)
{
    ViewOptions views;
    views.stepMilliseconds = 40;
    views.marks = marks;
    return views;
}

// `views` is taken by value, so the options passed in stay as they were and calls can be nested.
ViewOptions withNumbers(ViewOptions views, circuit::NumberView numbers)
{
    views.numbers = numbers;
    return views;
}
constexpr circuit::NumberView kSignedNumbers = circuit::NumberView::Signed;

// Every case runs on its own session and presenter. After each action the partly repainted picture
// is compared with a full repaint, then the playback state, the announcement and the framed gate.
// At the end the panel must equal the one the instant presses give.
TEST(PressSession, followsItsRulesPressByPress)
{
    // Each action: press (1..8), advance (0), finish (-1), slow motion off
    // (-2) or on (-3), marks on (-4); then how many steps are left, whether
    // a press was announced and which, and the gate framed.
    struct Action {
        // A positive value is handed to press() as a button number, even 9, which is no button.
        // Zero and below are the codes that follow.
        int what;
        // False when the playback is over, and also when stepping by hand has paused it in the
        // middle.
        bool playingAfter;
        // Empty means that nothing may be announced, not that it goes unchecked.
        std::optional<int> announcedButton;
        // A net set here must be among the framed gates, though others may be framed with it,
        // since several can switch at one delay. Empty means no gate at all is framed.
        std::optional<circuit::Net> framed;
    };
    // Keep new codes negative. A positive one would collide with the button numbers, and the
    // switch below would press it instead.
    constexpr int kAdvance = 0, kFinish = -1, kSlowOff = -2, kSlowOn = -3, kMarksOn = -4, kBack = -5, kForward = -6,
                  kToStart = -7, kToEnd = -8, kResume = -9, kDelaysOff = -10, kSetNinePlusSix = -11, kWorstCase = -12,
                  kSigned = -13, kHex = -14, kUnsigned = -15, kSetSevenPlusOne = -16;
    struct Case {
        const char* name;
        ViewOptions views;
        std::vector<Action> actions;
        std::vector<int> instantPresses;  // what the screen must show at the end
    };
    // The worst case starts from 3 and 15 and presses Button3, which takes A from 3 to 1, so the
    // screen ends at 1 + 15 = 16. The button has to be added because pressesToReach() only gives
    // the state before it.
    const auto worstCaseThenItsPress = [] {
        std::vector<int> presses = circuit::pressesToReach(session::kWorstCase.a, session::kWorstCase.b);
        presses.push_back(session::kWorstCase.button);
        return presses;
    };
    // The actions of a case share one session, so each row depends on the state the one before it
    // left. An announcement may belong to an earlier press than the one the action starts: with
    // Button4 still playing, pressing Button8 announces 4, and 8 follows when its own playback
    // ends. A press is announced once, so going back and reaching the end again announces nothing.
    const std::vector<Case> cases{
        {"an instant press is announced at once", {}, {{8, false, 8, {}}, {kAdvance, false, {}, {}}}, {8}},
        {"slow motion: input first, the first gate framed on the third step, announced with the sum",
         slowMotion(),
         {{8, true, {}, {}},
          {kAdvance, true, {}, {}},
          {kAdvance, true, {}, circuit::Net::N1_0},
          {kFinish, false, 8, {}},
          {kFinish, false, {}, {}}},
         {8}},
        {"a press during a playback ends it, announced, then plays its own",
         slowMotion(),
         {{4, true, {}, {}}, {kAdvance, true, {}, {}}, {8, true, 4, {}}, {kFinish, false, 8, {}}},
         {4, 8}},
        {"switching slow motion off ends the playback, announced",
         slowMotion(),
         {{1, true, {}, {}}, {kSlowOff, false, 1, {}}, {2, false, 2, {}}},
         {1, 2}},
        {"switching slow motion on plays the next press",
         {},
         {{3, false, 3, {}}, {kSlowOn, false, {}, {}}, {3, true, {}, {}}, {kFinish, false, 3, {}}},
         {}},
        {"marks switched on during a playback keep it going",
         slowMotion(),
         {{7, true, {}, {}}, {kMarksOn, true, {}, {}}, {kAdvance, true, {}, {}}, {kFinish, false, 7, {}}},
         {7}},
        {"a number that is no button shows nothing", slowMotion(), {{9, false, {}, {}}, {0, false, {}, {}}}, {}},
        {"gate delays: the input at delay 0, the gates switching at delay 1 framed, announced when settled",
         gateDelays(),
         {{8, true, {}, {}},
          {kAdvance, true, {}, circuit::Net::N3_0},
          {kAdvance, true, {}, circuit::Net::S0},
          {kAdvance, false, 8, {}},
          {kAdvance, false, {}, {}}},
         {8}},
        {"stepping back and forth pauses, and the end is announced once",
         gateDelays(),
         {{8, true, {}, {}},
          {kForward, false, {}, circuit::Net::N3_0},
          {kBack, false, {}, {}},
          {kBack, false, {}, {}},
          {kToEnd, false, 8, {}},
          {kBack, false, {}, circuit::Net::S0},
          {kToStart, false, {}, {}},
          {kResume, true, {}, {}},
          {kFinish, false, {}, {}},
          {kResume, true, {}, {}},
          {kAdvance, true, {}, circuit::Net::N3_0},
          {kFinish, false, {}, {}}},
         {8}},
        {"a press after stepping back shows the end first, then plays its own",
         gateDelays(),
         {{4, true, {}, {}},
          {kToEnd, false, 4, {}},
          {kBack, false, {}, circuit::Net::S0},
          {8, true, {}, {}},
          {kFinish, false, 8, {}}},
         {4, 8}},
        {"switching both off ends the playback, announced",
         gateDelays(),
         {{1, true, {}, {}}, {kDelaysOff, false, 1, {}}, {1, false, 1, {}}},
         {}},
        {"setting the operands ends a playback, announced, and is not announced itself",
         gateDelays(),
         {{1, true, {}, {}}, {kSetNinePlusSix, false, 1, {}}, {kSetNinePlusSix, false, {}, {}}, {kBack, false, {}, {}}},
         circuit::pressesToReach(9, 6)},
        {"the worst case plays its press from its state, announced when settled",
         gateDelays(),
         {{8, true, {}, {}}, {kWorstCase, true, 8, {}}, {kToEnd, false, 3, {}}},
         worstCaseThenItsPress()},
        {"the worst case without a playback view is an instant press",
         {},
         {{kWorstCase, false, 3, {}}},
         worstCaseThenItsPress()},
        {"signed numbers on instant presses, then hex and back to unsigned",
         withNumbers({}, kSignedNumbers),
         {{2, false, 2, {}},
          {8, false, 8, {}},
          {kHex, false, {}, {}},
          {kUnsigned, false, {}, {}},
          {kSigned, false, {}, {}}},
         {2, 8}},
        {"a change of number view during slow motion rewrites the step on screen and keeps playing",
         withNumbers(slowMotion(), kSignedNumbers),
         {{1, true, {}, {}},
          {kHex, true, {}, {}},
          {kAdvance, true, {}, {}},
          {kSigned, true, {}, {}},
          {kFinish, false, 1, {}}},
         {1}},
        {"gate delays in the signed view: the flag follows the carries delay by delay",
         withNumbers(gateDelays(), kSignedNumbers),
         {{kSetSevenPlusOne, false, {}, {}},
          {8, true, {}, {}},
          {kAdvance, true, {}, circuit::Net::N1_0},
          {kUnsigned, true, {}, circuit::Net::N1_0},
          {kSigned, true, {}, circuit::Net::N1_0},
          {kFinish, false, 8, {}},
          {kToStart, false, {}, {}},
          {kHex, false, {}, {}},
          {kToEnd, false, {}, {}}},
         {2, 3, 4, 8, 8}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to every failure below, those inside expectWhole() included.
        SCOPED_TRACE(c.name);
        PressSession session(c.views);
        Presenter presenter(session);
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            const Action& action = c.actions[i];
            const std::string when = "action " + std::to_string(i + 1);
            // Starts from the session's current views, not the case's, so each code changes its
            // own option and keeps what earlier actions switched.
            ViewOptions views = session.views();
            Shown shown;
            switch (action.what) {
            case kAdvance:
                shown = session.advance();
                break;
            case kFinish:
                shown = session.finish();
                break;
            case kSlowOff:
                views.stepMilliseconds.reset();
                shown = session.setViews(views);
                break;
            case kSlowOn:
                views.stepMilliseconds = 20;
                shown = session.setViews(views);
                break;
            case kMarksOn:
                views.marks = true;
                shown = session.setViews(views);
                break;
            case kBack:
                shown = session.stepBack();
                break;
            case kForward:
                shown = session.stepForward();
                break;
            case kToStart:
                shown = session.toStart();
                break;
            case kToEnd:
                shown = session.toEnd();
                break;
            case kResume:
                shown = session.resume();
                break;
            case kSetNinePlusSix:
                shown = session.setOperands(9, 6);
                break;
            case kSetSevenPlusOne:
                shown = session.setOperands(7, 1);
                break;
            case kWorstCase:
                shown = session.playFrom(session::kWorstCase);
                break;
            case kSigned:
                views.numbers = circuit::NumberView::Signed;
                shown = session.setViews(views);
                break;
            case kHex:
                views.numbers = circuit::NumberView::Hex;
                shown = session.setViews(views);
                break;
            case kUnsigned:
                views.numbers = circuit::NumberView::Unsigned;
                shown = session.setViews(views);
                break;
            // Both options have to go: with either one still on, the next press would play instead
            // of being announced at once.
            case kDelaysOff:
                views.gateDelays = false;
                views.stepMilliseconds.reset();
                shown = session.setViews(views);
                break;
            // Whatever is no code is a button number, valid or not.
            default:
                shown = session.press(action.what);
                break;
            }
            // The update must be applied before the comparison, and every action's update is
            // shown, so no change is lost between two actions.
            presenter.show(shown);
            presenter.expectWhole(when);
            EXPECT_EQ(session.isPlaying(), action.playingAfter) << when;
            // Presence is compared first and the button only when both sides have one, so a
            // mismatch is reported without reading an empty optional.
            EXPECT_EQ(shown.announcement.has_value(), action.announcedButton.has_value()) << when;
            if (shown.announcement && action.announcedButton) {
                EXPECT_EQ(shown.announcement->button, *action.announcedButton) << when;
            }
            if (action.framed) {
                EXPECT_TRUE(session.view().isFramed(*action.framed)) << when;
            } else {
                EXPECT_EQ(session.view().framedGates, 0u) << when;
            }
        }
        circuit::Panel expected = instantly(c.instantPresses);
        // instantly() writes no other number view, so its captions are rewritten in the view the
        // session ended in, which may differ from the one the case began with.
        circuit::writeNumbers(expected, session.views().numbers);
        EXPECT_EQ(session.panel(), expected);
        EXPECT_EQ(session.view().framedGates, 0u);
    }
}

TEST(PressSession, theWorstCaseRipplesForTenDelaysAndItsDiagramMarksTheDelayOnScreen)
{
    PressSession session(gateDelays());
    session.playFrom(session::kWorstCase);
    ASSERT_NE(session.delays(), nullptr);
    EXPECT_EQ(session.delays()->settledAfter(), 10);
    EXPECT_EQ(session.stepCount(), 12);  // delays 0..10, then the settled press
    // The marked delay is one less than the step number: step 1 shows delay 0, and two steps
    // forward reach step 3, delay 2.
    EXPECT_EQ(session.timingOptions().markedDelay, 0);
    session.stepForward();
    session.stepForward();
    EXPECT_EQ(session.timingOptions().markedDelay, 2);
    session.toEnd();
    EXPECT_EQ(session.timingOptions().markedDelay, std::nullopt) << "the settled step is no delay";
    // The press has turned 3 + 15 into 1 + 15, so the settled sum is 16, not the 18 of the state
    // it started from.
    EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSum), "16");

    // Bad operands change nothing.
    const circuit::Panel before = session.panel();
    // Operands run from 0 to 15. Each pair has one good and one bad operand, so a single bad one
    // must be enough to refuse both.
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{16, 0}, {0, -1}})
        EXPECT_TRUE(session.setOperands(a, b).isEmpty());
    EXPECT_EQ(session.panel(), before);
}

TEST(PressSession, gatesAddedToTheTimingDiagramKeepTheirOrderAndGoAgain)
{
    using circuit::Net;
    PressSession session;
    // The result is true when the gate was added, and false both when it was taken out again and
    // when the net was refused.
    EXPECT_TRUE(session.toggleTimingGate(Net::M2_2));
    EXPECT_TRUE(session.toggleTimingGate(Net::N1_0));
    EXPECT_FALSE(session.toggleTimingGate(Net::A0)) << "an input is no gate";
    // The rows follow the order in which the gates were added; the refused input has left no
    // entry.
    EXPECT_EQ(session.timingOptions().extraRows, (std::vector<Net>{Net::M2_2, Net::N1_0}));
    EXPECT_FALSE(session.toggleTimingGate(Net::M2_2));
    EXPECT_EQ(session.timingGates(), std::vector<Net>{Net::N1_0});
}

// Every step of every press, with marks, repainted only where the session
// says: the frame is always a full repaint's. The last step is the instant
// press, and the announcement names every level changed since the last one.
// The signed view's overflow flag and readouts, in slow motion and as gate
// delays, hold the same way; the presses pass through overflows both ways.
TEST(PressSession, aPresenterRepaintingOnlyTheNamedAreasAlwaysHoldsTheWholePicture)
{
    for (const ViewOptions& views :
         {slowMotion(true), withNumbers(slowMotion(true), kSignedNumbers), withNumbers(gateDelays(), kSignedNumbers)}) {
        SCOPED_TRACE(views.gateDelays                      ? "gate delays, signed"
                         : views.numbers == kSignedNumbers ? "slow motion, signed"
                                                           : "slow motion");
        PressSession session(views);
        Presenter presenter(session);
        // The whole history is kept, because the expected panel is rebuilt from the start panel
        // after each press.
        std::vector<int> pressed;
        // The levels as of the last announcement. `levelsBefore` has to match these, not the
        // levels of the previous playback step, or a listener would miss what changed in between.
        std::array<bool, circuit::kOverlayTotal> heard = session.panel().overlayShown;
        int overflowsSeen = 0;
        // The order matters for the signed view. After the sixth press, Button5, the operands are
        // 10 and 9, read as -6 and -7, and their sum -13 does not fit into four bits. Later
        // presses leave that overflow and enter another.
        for (int button : {4, 8, 1, 4, 3, 5, 2, 6, 7, 8, 4, 4, 2, 3, 4, 1}) {
            presenter.show(session.press(button));
            pressed.push_back(button);
            // Starts at 1 because press() itself already shows the first step.
            int steps = 1;
            presenter.expectWhole("first step of Button" + std::to_string(button));
            while (session.isPlaying()) {
                presenter.show(session.advance());
                ++steps;
                presenter.expectWhole("step " + std::to_string(steps) + " of Button" + std::to_string(button));
            }
            // In slow motion two steps come before the first gate, each evaluated gate has one,
            // and the settled picture is the last: gates + 3. With gate delays the number of steps
            // follows the delays instead, so this sum does not apply.
            if (!views.gateDelays) {
                EXPECT_EQ(steps, int(circuit::gatesEvaluatedBy(button).size()) + 3);
            }
            EXPECT_EQ(session.stepNumber(), steps);
            EXPECT_EQ(session.stepCount(), steps);
            circuit::Panel expected = instantly(pressed);
            circuit::writeNumbers(expected, views.numbers);
            EXPECT_EQ(session.panel(), expected);
            overflowsSeen += circuit::overflow(session.panel()) ? 1 : 0;
            // Guards the calls to back() below, which would be undefined on an empty vector.
            ASSERT_FALSE(presenter.announced.empty());
            EXPECT_EQ(presenter.announced.back().button, button);
            EXPECT_EQ(presenter.announced.back().levelsBefore, heard);
            // Moved on only after the announcement was compared with the old levels.
            heard = session.panel().overlayShown;
        }
        // Exactly one announcement per press, so none was repeated on the way.
        EXPECT_EQ(presenter.announced.size(), pressed.size());
        // Keeps the overflow part from passing without an overflow ever on screen. The count comes
        // from the panel, whatever its number view, so the unsigned run must reach it too.
        EXPECT_GE(overflowsSeen, 2);
    }
}

// With gate delays the sum readouts follow the sum wires delay by delay, the
// passing wrong values marked as not settled; every gate that switches at a
// delay is framed, and nothing else.
TEST(PressSession, gateDelaysShowTheSumWiresAsTheyPassWrongValues)
{
    // The press takes 7 + 1 to 7 + 0. Its low four sum bits pass through 1000, 1001, 1011 and 1111
    // before they settle at 0111. Unsigned that reads 8, 9, 11, 15, 7; signed it is -8, -7, -5,
    // -1, 7; in hex 8, 9, B, F, 7.
    const std::vector<std::pair<circuit::NumberView, std::vector<std::string>>> numberViews{
        {circuit::NumberView::Unsigned, {"8?", "9?", "11?", "15?", "7"}},
        {circuit::NumberView::Signed, {"-8?", "-7?", "-5?", "-1?", "7"}},
        {circuit::NumberView::Hex, {"0x8?", "0x9?", "0xB?", "0xF?", "0x7"}},
    };
    for (const auto& [numbers, expectedSums] : numberViews) {
        PressSession session;
        // These presses come before gate delays are switched on, so they take effect at once and
        // leave no playback to end.
        for (int button : circuit::pressesToReach(7, 1))
            session.press(button);
        session.setViews(withNumbers(gateDelays(), numbers));
        // Computed from the panel before the press. After session.press(8) the panel would already
        // be that of the playback, and the same call would describe a different press.
        const circuit::DelayedPress expected = circuit::delaysOfPress(session.panel(), 8);
        std::vector<std::string> sums;
        session.press(8);
        ASSERT_NE(session.delays(), nullptr);
        // Delays 0 to n make n + 1 steps, and the settled press is one more.
        EXPECT_EQ(session.stepCount(), expected.settledAfter() + 2);
        // Checks each delay step and stops on reaching the settled one, which has no entry for a
        // delay. The plain "7" must therefore already show at a delay, not only once settled.
        do {
            const int delay = session.stepNumber() - 1;
            EXPECT_EQ(session.view().framedGates, expected.switched[std::size_t(delay)]) << "delay " << delay;
            EXPECT_EQ(circuit::levelsOf(session.panel()), expected.levels[std::size_t(delay)]) << "delay " << delay;
            const std::string sum = session.panel().labelCaption(circuit::kLabelSum);
            // Delays that leave the sum unchanged are folded into one entry, so the list holds
            // only the changes.
            if (sums.empty() || sums.back() != sum)
                sums.push_back(sum);
            session.advance();
        } while (session.stepNumber() < session.stepCount());
        EXPECT_EQ(sums, expectedSums);
        EXPECT_EQ(session.view().framedGates, 0u);
        // The presses for 7 and 1, then Button8 again, which takes B back to 0.
        circuit::Panel instant = instantly({4, 2, 3, 8, 8});
        circuit::writeNumbers(instant, numbers);
        EXPECT_EQ(session.panel(), instant);
    }
}

TEST(PressSession, namesOnlyTheCaptionsThatChanged)
{
    PressSession session;
    const Shown first = session.press(8);  // B0: Button8, B, sum bit 0 and the sum
    // Button n and label n each have bit n - 1, so Button8 is bit 7.
    EXPECT_EQ(first.changedButtons, 1u << 7);
    EXPECT_EQ(first.changedLabels,
              (1u << (circuit::kLabelB - 1)) | (1u << (circuit::kLabelSumBit0 - 1)) | (1u << (circuit::kLabelSum - 1)));
    ViewOptions colourBlind;
    colourBlind.palette = schematic::Palette::ColourBlind;
    // A palette changes colours only: the whole drawing is repainted, yet no caption may be named.
    // Setting the same views again must then come back empty.
    const Shown repaint = session.setViews(colourBlind);
    EXPECT_TRUE(repaint.wholeDrawing);
    EXPECT_EQ(repaint.changedButtons | repaint.changedLabels, 0);
    EXPECT_TRUE(session.setViews(colourBlind).isEmpty());

    // 0 + 1 in hex: "0x0", "0x1", "0x1"; the sum bits stay.
    ViewOptions hex = colourBlind;
    hex.numbers = circuit::NumberView::Hex;
    const Shown rewritten = session.setViews(hex);
    EXPECT_FALSE(rewritten.wholeDrawing) << "hex draws no flag";
    EXPECT_EQ(rewritten.changedLabels,
              (1u << (circuit::kLabelA - 1)) | (1u << (circuit::kLabelB - 1)) | (1u << (circuit::kLabelSum - 1)));
    EXPECT_EQ(session.panel().labelCaption(circuit::kLabelB), "0x1");
    ViewOptions signedView = hex;
    signedView.numbers = circuit::NumberView::Signed;
    const Shown flagged = session.setViews(signedView);
    EXPECT_TRUE(flagged.wholeDrawing) << "the flag appears";
    // The flag is part of the signed picture even without an overflow: 0 + 1 = 1 fits. Its
    // appearing is what calls for the whole repaint.
    EXPECT_TRUE(session.view().overflowFlag);
}

}  // namespace

namespace {

// Neither slow motion nor gate delays are on, so a check with these views shows its press at once.
ViewOptions exerciseHiding(session::ExerciseView hiding)
{
    ViewOptions views;
    views.exercise = hiding;
    return views;
}

// An exercise hides what would give its answer away until it is checked,
// locks every button but its own, and shows the prediction in the sum
// readouts; checking shows the levels and plays the press. A presenter that
// repaints what it is told holds the full picture throughout.
TEST(PressSessionExercise, hidesTheAnswerUntilTheCheckThenPlaysThePress)
{
    using circuit::Net;
    for (const session::ExerciseView hiding : {session::ExerciseView::HideSum, session::ExerciseView::HideAll}) {
        PressSession session;
        Presenter presenter(session);
        // Pressed before the exercise is on, so that the screen holds 0 and 1. Switching it on
        // must take over that state as its first task, with button 0 for no press.
        presenter.show(session.press(8));
        presenter.show(session.setViews(exerciseHiding(hiding)));
        EXPECT_TRUE(session.isPredicting());
        EXPECT_EQ(session.exercise().task(), (session::ExerciseTask{0, 1, 0})) << "the state on screen";
        EXPECT_TRUE(session.view().hides(Net::S0));
        // Both kinds hide the sum, but only HideAll hides the gates leading to it.
        EXPECT_EQ(session.view().hides(Net::N1_0), hiding == session::ExerciseView::HideAll);
        EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSum), "?");
        presenter.expectWhole("switched on");

        presenter.show(session.setTask({3, 15, 3}));
        EXPECT_EQ(circuit::operandA(session.panel()), 3);
        // A locked press changes nothing at all, so its update is checked by hand instead of being
        // shown to the presenter.
        const session::Shown locked = session.press(1);
        EXPECT_TRUE(locked.pressLocked) << "another button waits for the check";
        EXPECT_EQ(locked.areas.count + locked.changedButtons + locked.changedLabels, 0);
        EXPECT_FALSE(locked.announcement);
        EXPECT_EQ(circuit::operandA(session.panel()), 3);
        // The first call predicts 0 and the second 1. The sum stays "?" because the other four
        // bits are still open.
        presenter.show(session.cycleSumBitPrediction(4));
        presenter.show(session.cycleSumBitPrediction(4));
        EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSumBit4), "1");
        EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSum), "?");
        // A whole sum fills every bit: 16 is 10000, which agrees with the bit predicted above.
        presenter.show(session.predictSum(16));
        EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSum), "16");
        presenter.expectWhole("predicted");

        // The task asks for the sum after its press: Button3 takes 3 to 1, and 1 + 15 is the 16
        // predicted.
        const session::Shown checked = session.press(3);  // the task's own button checks
        EXPECT_FALSE(checked.pressLocked);
        presenter.show(checked);
        EXPECT_FALSE(session.isPredicting());
        ASSERT_TRUE(session.exercise().verdict());
        EXPECT_TRUE(session.exercise().verdict()->allRight());
        EXPECT_EQ(session.view().hiddenNets, 0u);
        EXPECT_EQ(session.panel(), session::answerOf({3, 15, 3}));
        presenter.expectWhole("checked");
        EXPECT_FALSE(presenter.announced.empty());

        presenter.show(session.setTask({7, 1, 0}));
        // Wrong on purpose, as 7 + 1 is 8. The tally then stands at one right out of two checked.
        presenter.show(session.predictSum(9));
        presenter.show(session.checkPrediction());
        EXPECT_FALSE(session.exercise().verdict()->allRight());
        EXPECT_EQ(std::pair(session.exercise().tallyRight(), session.exercise().tallyChecked()), std::pair(1, 2));
        EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSum), "8");

        // This task is replaced before it is checked. Setting operands makes them the next task,
        // with no press, and the sum is open again.
        presenter.show(session.setTask({5, 5, 0}));
        presenter.show(session.setOperands(9, 6));
        EXPECT_EQ(session.exercise().task(), (session::ExerciseTask{9, 6, 0})) << "operands set are the task";
        EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSum), "?");
        // Under an exercise this only sets the task. Its press waits for the check, so the screen
        // still holds 3 + 15.
        presenter.show(session.playFrom(session::kWorstCase));
        EXPECT_EQ(session.exercise().task(), (session::ExerciseTask{3, 15, 3})) << "the worst case is the next task";
        EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSum), "?");
        presenter.expectWhole("operands set under a prediction");
        presenter.show(session.setViews({}));
        EXPECT_FALSE(session.isPredicting());
        // The task's press was never made, so the sum is that of 3 + 15, not the 16 that would
        // follow the press.
        EXPECT_EQ(session.panel().labelCaption(circuit::kLabelSum), "18") << "the real sum is back";
        presenter.expectWhole("switched off");
        const session::Shown free = session.press(1);
        EXPECT_FALSE(free.pressLocked) << "no exercise, no button waits";
        presenter.show(free);
    }
}

// With gate delays on, the check plays the press delay by delay.
TEST(PressSessionExercise, theCheckPlaysAsGateDelays)
{
    ViewOptions views = gateDelays();
    views.exercise = session::ExerciseView::HideSum;
    PressSession session(views);
    session.setTask({session::kWorstCase.a, session::kWorstCase.b, session::kWorstCase.button});
    // Nothing has been predicted, and the check still plays the task's press.
    session.checkPrediction();
    EXPECT_TRUE(session.isPlaying());
    ASSERT_NE(session.delays(), nullptr);
    EXPECT_EQ(session.delays()->settledAfter(), 10);
}

}  // namespace
