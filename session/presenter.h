// The presenter: for every move a person makes, what every front end shows,
// hides and says. It holds the press session and turns each of its changes
// into one Update; the window and the page only pace it (their clocks call
// advance()) and copy the update out. Neither composes a sentence, decides
// what is hidden, or reads state back out of a caption.
//
//   session::Presenter presenter(translatedText);          // the listener's language
//   session::Update update = presenter.press(4);           // Button4: A0 toggles
//   repaint(update.shown.areas); copy the captions it names;
//   for (const std::string& line : update.spoken) say(line);
//   if (update.exerciseChanged) show(presenter.exercisePanel());
//   if (update.timingChanged) show(presenter.timingPanel());
//   if (update.overflowChanged) show(presenter.overflowLine());
//
// The one rule of hiding: while a prediction is open, no channel tells a
// level the drawing hides (session::PressSession::view().hiddenNets) nor
// anything computed from one: the sum readouts show the prediction, the
// overflow flag and its line are not shown, the timing diagram shows no
// press, the gates' texts say "?" for a hidden level, and no line spoken
// names one.
#pragma once

#include "exercise.h"
#include "press_session.h"
#include "screen_texts.h"
#include "spoken.h"
#include "view_options.h"
#include "views_menu.h"

#include "circuit/netlist.h"
#include "schematic/timing_diagram.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

// The exercise as its panel shows it (the window's exercise window, the
// page's exercise box), every text in the listener's language.
struct ExercisePanel {
    bool shown = false;       // the exercise view is on
    bool predicting = false;  // the predictions and Check take moves
    std::string task;         // "From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits."
    // Sum bit 0 (S0) .. 4 (C3): "?", "0" or "1", and how each fared once checked.
    std::array<std::string, kSumBitCount> sumBits{};
    // What a screen reader adds to each: "predicted 1", "not predicted".
    std::array<std::string, kSumBitCount> sumBitPredictions{};
    std::array<Mark, kSumBitCount> sumBitMarks{};
    // Each as a list of them names it: "sum bit 4: 1", "sum bit 4: 1, right".
    std::array<std::string, kSumBitCount> sumBitNames{};
    std::string sum;  // the sum the five predicted bits make, "" until all five are
    // The gates predicted, in the order picked: name, predicted level,
    // mark, and the prediction as a list shows it ("N1_0 = 1").
    struct Gate {
        circuit::Net net;
        bool level;
        Mark mark;
        std::string shown;
        bool operator==(const Gate&) const = default;
    };
    std::vector<Gate> gates;
    // "Gates predicted: N1_0 = 1, C2 = 0", each marked once checked
    // ("N1_0 = 1 (right)"); "" before the first.
    std::string gatesLine;
    std::string note;     // why a move was not taken ("Predict first: ...", a sum refused), else ""
    std::string verdict;  // after the check: "4 of 5 right. Sum bit 0 is 0, not 1."
    std::string tally;    // "7 of 9 right"

    bool operator==(const ExercisePanel&) const = default;
};

// The timing diagram of gate delays as shown beside the drawing.
struct TimingPanel {
    bool shown = false;  // the gate-delay view is on
    // The press whose diagram shows, or nullptr: none played as gate delays
    // yet, or its levels hidden by an open prediction. Points into the
    // presenter's session, valid until its next move.
    const circuit::DelayedPress* press = nullptr;
    schematic::TimingOptions options;  // the delay on screen marked, the gates added
    // "delay 3 of 9", "settled after 9 gate delays"; without a press, why:
    // "no press played as gate delays yet", "the press shows after the check".
    std::string counter;
    // The gates added as rows, as a list of them names each: "N1_0 (shown)".
    std::vector<std::string> pickedNames;
    std::vector<std::string> rows;  // timingDiagramLines: a heading, then one line a row

    bool operator==(const TimingPanel&) const = default;
};

// A task just checked, as a host that keeps grades takes it (the page's
// score event, a course site's record of the lesson).
struct TaskScore {
    std::string task;      // "3+15:A1" (session/task_list.h)
    bool correct = false;  // right as a whole (Verdict::allRight)
    int right = 0;         // the tally: tasks right of those checked
    int checked = 0;
    int listLength = 0;     // the teacher's list's tasks, 0 without a list
    bool listDone = false;  // each of the list's tasks is checked
    std::string response;   // the sum bits predicted, C3 first: "1?000"
    std::string answer;     // the sum bits of the answer: "10000"
    std::string progress;   // listProgressText, to resume the list by
};

// The panels a front end may show apart from the drawing, each while its view is on.
enum class Panel : std::uint8_t { Timing, Exercise };

// What one move changed, against what was shown before it. With
// shown.announcement, the last line spoken is that press's announcement.
struct Update {
    Shown shown;                      // the drawing's areas, the captions that changed
    std::vector<std::string> spoken;  // the lines a screen reader says, in order, each once
    bool overflowChanged = false;     // overflowLine() is another
    bool exerciseChanged = false;     // exercisePanel() is another
    bool timingChanged = false;       // timingPanel() is another
    bool viewsChanged = false;        // views() or the timing diagram's gates
    bool menuChanged = false;         // menu() is another: a tick, an entry enabled, the step time
    bool scored = false;              // a task was checked: lastScore() is its score
    // The gates whose texts (gateText) changed, by gate number - 1, each with
    // its new text: a level of one of its nets, or what is hidden, changed.
    std::vector<std::pair<int, std::string>> gateTexts;
};

class Presenter {
public:
    // `translate` gives every text in the listener's language.
    explicit Presenter(Translate translate, const ViewOptions& views = {});

    const PressSession& session() const { return m_session; }
    const ViewOptions& views() const { return m_session.views(); }
    const std::string& overflowLine() const { return m_overflowLine; }
    const ExercisePanel& exercisePanel() const { return m_exercise; }
    const TimingPanel& timingPanel() const { return m_timing; }
    // The views menu as every front end shows it (views_menu.h): its
    // playback's entries enabled only once a press is there to play.
    const MenuState& menu() const { return m_menu; }
    // The screen's fixed words (screen_texts.h), in the listener's language.
    const ScreenTexts& texts() const { return m_texts; }
    // The step time slow motion takes when switched on from its check item:
    // the one it played at last.
    int lastStepMilliseconds() const { return m_lastStepMilliseconds; }
    // While a playback runs, its line with the one count the timing counter
    // shows too: "Playing: delay 3 of 9", "Playing: step 5 of 12"; else "".
    std::string playbackLine() const;

    // What a screen reader reads of a gate (gateText) and of a readout
    // ("sum bit 4: 1", "sum: 30"), a hidden level as "?".
    std::string gateText(circuit::Net output) const;
    // Each gate's text as the last update left it, by gate number - 1.
    const std::array<std::string, circuit::kGateCount>& gateTexts() const { return m_gateTexts; }
    // Whether updates carry the gates whose texts changed (on at first): a
    // front end that asks for a gate's text only when it is read (the
    // window's accessibility) spares each press their making.
    void setGateTextsInUpdates(bool carried);
    std::string gateLevelText(circuit::Net output) const;
    std::string readoutText(int label) const;

    // A press of `button` (1..8). `bitAlreadySaid`: the press also brought
    // the focus to the button, whose bit was said with it, so the sum alone
    // follows when the press is announced, at once or after its playback.
    Update press(int button, bool bitAlreadySaid = false);

    // Playback, paced by the front end's clock: advance() after
    // session().stepMilliseconds() while session().isPlaying().
    Update advance();
    Update finish();
    Update stepForward();
    Update stepBack();
    Update toStart();
    Update toEnd();
    // Pauses a running playback, else lets it run on (from its start when at its end).
    Update playOrPause();

    Update setViews(const ViewOptions& views);
    // A panel closed by itself (its window's close box): its view goes off,
    // as if unticked in the menu, so that nothing waits on a panel no
    // longer shown; nothing while that view is off already.
    Update closePanel(Panel panel);
    Update setOperands(int a, int b);
    // Gate delays on, then the worst case (kWorstCase); in an exercise, the next task.
    Update playWorstCase();
    // A command of the views menu (playback, worst case) as the move it
    // names; nothing for an entry that is a view or no command.
    Update runCommand(ViewsCommand command);
    // Entry `index` of kViewsMenu ticked (`on`) or unticked, or chosen; or,
    // for kOtherStepTime, the step time of menu().stepMilliseconds chosen.
    // Nothing for an entry menu() does not enable, a separator or the
    // submenu, or an index past them.
    static constexpr std::size_t kOtherStepTime = kViewsMenu.size();
    Update chooseEntry(std::size_t index, bool on);
    Update toggleTimingGate(circuit::Net gate);
    // What a click on a gate means: while a prediction is open it predicts
    // the gate's output; with gate delays on it adds the gate's row to the
    // timing diagram or takes it away (or says why a row stays); otherwise
    // nothing.
    Update clickGate(circuit::Net gate);

    // The exercise's moves; each changes nothing where it does not apply.
    Update cycleSumBit(int bit);
    // The sum as typed: digits for 0..31; anything else is refused with a
    // note, spoken, and changes no prediction.
    Update typeSum(std::string_view typed);
    Update cycleGate(circuit::Net gate);
    // Says what is predicted of `gate`, as a list of gates passes over it; changes nothing.
    Update tellGate(circuit::Net gate) const;
    // Checks the prediction; `typed`, when not empty, is taken first as
    // typeSum takes it (a sum typed but not yet entered still counts), and
    // a refused one leaves the prediction open.
    Update check(std::string_view typed = {});
    // The next task: a random one, or a teacher's list's next (the first
    // again once it is done), which waits for the check of the one before.
    Update nextTask(std::uint32_t randomBits);
    // A teacher's list (session/task_list.h): the exercise switched on
    // (the sum hidden, unless every level already is) and the list played
    // from its first task; nothing for an empty list.
    Update startTaskList(std::vector<ExerciseTask> tasks);
    // The list where an earlier visit left it (TaskScore::progress); nothing
    // when that was another list.
    Update resumeTaskList(std::string_view progress);
    // The score of the task checked last.
    TaskScore lastScore() const;

private:
    // Completes an update from what the session showed: the press or delay
    // announced, and the panels compared with those shown before.
    Update finishMove(const Shown& shown, std::vector<std::string> spoken = {});
    std::string pressText(int button, bool bitAlreadySaid) const;
    std::string predictionText(std::optional<bool> level) const;
    std::string readoutName(int label, std::string caption) const;
    std::string readingsText() const;
    std::string gatePredictionText(circuit::Net gate) const;
    std::string verdictText() const;
    void refreshPanels(Update& update);
    ExercisePanel exercisePanelNow() const;
    TimingPanel timingPanelNow() const;

    Translate m_translate;
    ScreenTexts m_texts;
    PressSession m_session;
    std::string m_overflowLine;
    ExercisePanel m_exercise;
    TimingPanel m_timing;
    MenuState m_menu;
    struct MenuInputs {
        ViewOptions views;
        bool pressToPlay = false;
        int lastStepMilliseconds = 0;
        std::vector<circuit::Net> timingGates;
    };
    MenuInputs m_menuInputs;  // what m_menu was made from
    int m_lastStepMilliseconds = kDefaultStepMilliseconds;
    std::array<std::string, circuit::kGateCount> m_gateTexts;
    bool m_gateTextsInUpdates = true;
    std::uint64_t m_textLevels = 0;  // every net's level, bit index(net), when the texts were made
    std::uint64_t m_textHidden = 0;  // the nets hidden then
    std::string m_note;              // the exercise's note until the next exercise move
    // The press to announce next had its bit said with the focus.
    bool m_bitSaid = false;
};

}  // namespace session
