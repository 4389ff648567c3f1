// The press session: the one place that decides what a press shows, step by
// step, and when it is announced. Every front end (the window, the page, the
// snapshot tool) holds one, sets its pace and shows what it says:
//
//   session::PressSession session;                 // A = B = 0, every view off
//   session::Shown shown = session.press(4);       // Button4: A0 toggles
//   repaint(shown.areas); copy captions(shown);    // from session.panel() and session.view()
//   while (session.isPlaying())                    // a playback: one step per tick
//       show(session.advance());                   //   after session.stepMilliseconds()
//
// The rules it keeps:
//   - Without slow motion or gate delays a press is shown at once, whole, and
//     announced.
//   - With slow motion a press plays its steps (circuit::toggleInSteps), the
//     gate of a gate step framed; with gate delays it plays one gate delay a
//     step (circuit::delaysOfPress), every gate that switches at that delay
//     framed, the sum readouts following the sum wires and the decimal sum
//     marked "?" until the wires settle; a last step shows the settled
//     press without frames. Gate delays win when both are on.
//   - The first step shows at once, each further one on advance(). A press
//     is announced when its last step first shows, when the sum settles.
//   - The steps of the press played last can be walked both ways (stepBack,
//     stepForward, toStart, toEnd); each of these pauses the playback, and
//     resume() lets it run on.
//   - A press during a playback first takes that playback to its end (shown
//     and announced, merged into what the press shows), so no press is lost
//     and the last picture is always that of instant presses.
//   - Switching slow motion and gate delays off ends a playback the same way;
//     a change of marks or palette repaints the whole drawing.
//   - A, B and the sum are written in the chosen number view on every step
//     (circuit::writeNumbers); a change of it rewrites the step on screen,
//     and switching the signed view on or off repaints the whole drawing
//     for its overflow flag.
//   - Exercises (views().exercise): a task's state is shown with the sum
//     wires (or every wire) drawn without their levels and the sum readouts
//     showing the prediction ("?" where none is made). Until it is checked
//     only the task's own button presses, and it checks; checking reveals the
//     levels and plays the task's press as any press plays. Switching the
//     view on sets the state on screen as the task, with no press.
//   - Setting the operands at once (a lesson's start, the worst case) ends a
//     playback the same way and is not announced itself: the next press is
//     heard against the levels it set.
#pragma once

#include "exercise.h"
#include "view_options.h"

#include "circuit/gate_delays.h"
#include "circuit/panel.h"
#include "circuit/toggle.h"
#include "schematic/painter.h"
#include "schematic/timing_diagram.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace session {

// A press to tell a screen reader about: which button, and the levels it
// heard last, so that it can be told which gates changed since.
struct Announcement {
    int button = 1;
    std::array<bool, circuit::kOverlayTotal> levelsBefore{};
};

// What one change of the screen shows, against what was shown before it.
struct Shown {
    schematic::ChangedAreas areas{};  // the drawing's areas to repaint
    bool wholeDrawing = false;        // a change of view: repaint all of it instead
    std::uint8_t changedButtons = 0;  // bit b - 1: Button b's caption changed
    std::uint16_t changedLabels = 0;  // bit l - 1: Label l's caption changed
    std::optional<Announcement> announcement;
    bool stepMoved = false;    // the step on screen (stepNumber) is another one
    bool pressLocked = false;  // a button that waits for the prediction's check: nothing else changed

    // 1 <= button <= 8, 1 <= label <= 13.
    bool buttonCaptionChanged(int button) const { return ((changedButtons >> (button - 1)) & 1u) != 0; }
    bool labelCaptionChanged(int label) const { return ((changedLabels >> (label - 1)) & 1u) != 0; }
    bool isEmpty() const
    {
        return areas.count == 0 && !wholeDrawing && changedButtons == 0 && changedLabels == 0 && !announcement
            && !stepMoved && !pressLocked;
    }
};

// A state to start from and the press to play from it.
struct StartingPress {
    int a = 0;
    int b = 0;
    int button = 1;
};

// The press with the longest ripple, ten gate delays: from A = 3, B = 15,
// A1 makes 18 become 16, the carry passing through every stage.
inline constexpr StartingPress kWorstCase{3, 15, 3};

enum class PlaybackKind : std::uint8_t { None, SlowMotion, GateDelays };

class PressSession {
public:
    explicit PressSession(const ViewOptions& views = {});

    // What is on screen now: during a playback, the step being shown.
    const circuit::Panel& panel() const { return m_panel; }
    // The chosen views with the gates of the step on screen framed.
    const schematic::View& view() const { return m_view; }
    const ViewOptions& views() const { return m_views; }

    // Presses `button` (1..8); another number changes and shows nothing.
    Shown press(int button);

    // Steps are waiting and the playback is not paused: the presenter's
    // clock should call advance() after stepMilliseconds().
    bool isPlaying() const { return !m_paused && !atLastStep(); }
    // The step on screen shows the whole press, as an instant press does:
    // no playback, or the playback's last step.
    bool showsWholePress() const { return atLastStep(); }
    // How long the step on screen is held before the next: the step time.
    int stepMilliseconds() const { return m_views.stepMilliseconds.value_or(kDefaultStepMilliseconds); }
    // The next step of the playback; nothing when none is running.
    Shown advance();
    // The playback's last step at once; nothing when none is running.
    Shown finish();

    // Walking the steps of the press played last; each pauses the playback
    // and shows nothing where there is no step to go to.
    Shown stepForward();
    Shown stepBack();
    Shown toStart();
    Shown toEnd();
    bool isPaused() const { return m_paused; }
    // Holds the playback on the step on screen; nothing to do without one.
    void pause() { m_paused = !m_steps.empty(); }
    // Lets a paused playback run on from the step on screen, or plays the
    // press played last again from its start when it is at its end.
    Shown resume();

    // How the press played last plays, and where it stands: the step on
    // screen (1..stepCount()) and how many it has; 0 of 0 before the first.
    PlaybackKind playbackKind() const { return m_kind; }
    int stepNumber() const { return int(m_shownStep) + (m_steps.empty() ? 0 : 1); }
    int stepCount() const { return int(m_steps.size()); }
    // The gate delays of the press played last (its levels delay by delay),
    // when it played as gate delays; the delay on screen is stepNumber() - 1,
    // and the last step (stepCount()) is the settled press.
    const circuit::DelayedPress* delays() const { return m_kind == PlaybackKind::GateDelays ? &m_delays : nullptr; }

    // Sets every view at once; see the rules above.
    Shown setViews(const ViewOptions& views);

    // Sets A = a and B = b (0..15 each) at once; other numbers change and
    // show nothing. The press played last is forgotten. Under an open
    // prediction the operands become the task, their sum hidden.
    Shown setOperands(int a, int b);
    // setOperands(start.a, start.b), then press(start.button), as one change;
    // in an exercise, the next task instead.
    Shown playFrom(const StartingPress& start);

    // Exercises: the one going on, whether its prediction is still open
    // (the answer hidden), and the student's moves; each shows nothing
    // where it does not apply.
    const Exercise& exercise() const { return m_exercise; }
    bool isPredicting() const { return m_views.exercise != ExerciseView::Off && !m_exercise.verdict(); }
    // A new task: its state is set, the prediction cleared, the answer hidden.
    Shown setTask(const ExerciseTask& task);
    // A teacher's list (Exercise::setList), its first task set; with the
    // exercise view off, or an empty list, nothing. While a list goes on,
    // operands set and presses to start from leave its task as it is, and
    // switching the view off ends the list.
    Shown setTaskList(std::vector<ExerciseTask> tasks);
    // The list's next task (Exercise::nextInList); nothing while its task is open.
    Shown nextInList();
    // The list where listProgressText left it (resumeListProgress); nothing when it is another list.
    Shown resumeList(std::string_view progress);
    Shown cycleSumBitPrediction(int bit);
    Shown predictSum(int sum);
    void cycleGatePrediction(circuit::Net gate);
    // Checks the prediction (Exercise::check), shows the levels, and plays
    // the task's press.
    Shown checkPrediction();

    // The gates the user added to the timing diagram, in the order added.
    const std::vector<circuit::Net>& timingGates() const { return m_timingGates; }
    // Adds `gate`'s row to the timing diagram, or takes it away when it is
    // there; returns whether it is added now. A net that is no gate's
    // output, or a gate whose row every diagram has (a carry, a sum bit:
    // schematic::isStandardTimingRow), changes nothing and returns false.
    bool toggleTimingGate(circuit::Net gate);
    // How the timing diagram of the step on screen is drawn: that delay
    // marked (none on the settled step), the palette, the gates added.
    schematic::TimingOptions timingOptions() const;

private:
    struct Step {
        circuit::Panel panel;
        circuit::GateSet framed = 0;
    };

    bool atLastStep() const { return m_shownStep + 1 >= m_steps.size(); }
    // From the screen as `before` and `viewBefore` left it to what is shown now.
    Shown changesSince(const circuit::Panel& before, const schematic::View& viewBefore) const;
    void showStep(std::size_t step);
    // The chosen views, an open prediction's levels hidden.
    schematic::View shownView() const;
    // The sum readouts as the open prediction has them; they are the
    // circuit's again once it is checked.
    void writePrediction();
    void writeSumReadouts();
    // Takes a running playback to its last step; the announcement its
    // press still owes, if any.
    std::optional<Announcement> endPlayback();
    // Shows step `step` of the playback; the press is announced the first
    // time its last step shows.
    Shown moveTo(std::size_t step);
    Announcement announce(int button);

    ViewOptions m_views;
    circuit::Panel m_panel;
    schematic::View m_view;
    PlaybackKind m_kind = PlaybackKind::None;
    std::vector<Step> m_steps;  // of the press played last
    circuit::DelayedPress m_delays;
    std::size_t m_shownStep = 0;  // index into m_steps of the step on screen
    bool m_paused = false;
    bool m_playedAnnounced = true;
    int m_playedButton = 1;
    std::array<bool, circuit::kOverlayTotal> m_heard{};  // the levels as last announced
    std::vector<circuit::Net> m_timingGates;
    Exercise m_exercise;
};

// The panel a gate delay of `press` shows: the levels of that delay on every
// wire, the buttons and operand readouts of the press (`after`), the sum
// bits as the sum wires read, the decimal sum followed by "?" until the
// last delay; A, B and the sum written in `numbers`.
circuit::Panel panelAtDelay(const circuit::Panel& after, const circuit::DelayedPress& press, int delay,
                            circuit::NumberView numbers = circuit::NumberView::Unsigned);

// The mark of a sum that has not settled yet.
// A question mark: every font of the window and the page has it.
inline constexpr const char* kNotSettled = "?";

}  // namespace session
