/*
 * Turns a button press into a list of stored panels and reports, after each move, what differs
 * from the screen before it. press() either toggles at once or fills m_steps; showStep() then puts
 * one step into m_panel and m_view, which front ends draw from. Changing methods copy those two
 * first, act, and let changesSince() compare, so several inner changes come out as one Shown.
 * During an open prediction, shownView() hides nets and writePrediction() supplies the sum
 * captions. endPlayback() has to run before m_steps is cleared, or an interrupted press loses its
 * last state and its announcement.
 */
#include "press_session.h"

#include "task_list.h"

#include "circuit/readouts.h"

#include <algorithm>
#include <utility>

namespace session {

namespace {
// Leaves hiddenNets and framedGates at their defaults: shownView() adds the hidden nets,
// showStep() the frames. The overflow flag has no option of its own and follows from the signed
// number view.
schematic::View chosenView(const ViewOptions& views)
{
    schematic::View view;
    view.marks = views.marks;
    view.palette = views.palette;
    view.blank = views.blank;
    view.overflowFlag = views.numbers == circuit::NumberView::Signed;
    return view;
}

// The step time is tested for presence, not for size, so a stored time of 0 would still mean slow
// motion.
PlaybackKind playbackOf(const ViewOptions& views)
{
    if (views.gateDelays)
        return PlaybackKind::GateDelays;
    return views.stepMilliseconds ? PlaybackKind::SlowMotion : PlaybackKind::None;
}
}  // namespace

// `delay` indexes press.levels unchecked, so callers keep it within 0..settledAfter(). `after`
// supplies whatever the delay does not override, such as the button captions.
circuit::Panel panelAtDelay(const circuit::Panel& after, const circuit::DelayedPress& press, int delay,
                            circuit::NumberView numbers)
{
    using circuit::Net;
    circuit::Panel panel = after;
    // Comes before the sum captions are set below: it writes the settled sum too, and run later it
    // would cover the one this delay shows.
    circuit::writeNumbers(panel, numbers);
    const circuit::NetLevels& levels = press.levels[std::size_t(delay)];
    for (int n = 0; n < circuit::kNetCount; ++n) {
        const Net net = circuit::netAt(n);
        for (int overlay = 1; overlay <= circuit::overlayCount(net); ++overlay)
            panel.overlayShown[circuit::overlayId(net, overlay)] = levels.level(net);
    }
    // Labels count from 1 and the caption array from 0, hence the - 1. The loop relies on the
    // labels of S0 to S3 and C3 having consecutive numbers in that order.
    int label = circuit::kLabelSumBit0;
    for (Net sumWire : {Net::S0, Net::S1, Net::S2, Net::S3, Net::C3})
        panel.labelCaptions[label++ - 1] = circuit::bitText(levels.level(sumWire));
    std::string sum = circuit::sumText(numbers, circuit::sumWires(levels));
    // With settledAfter() at 10, delays 0 to 9 carry the mark and delay 10 does not.
    if (delay < press.settledAfter())
        sum += kNotSettled;  // the wires may still change
    panel.labelCaptions[circuit::kLabelSum - 1] = sum;
    return panel;
}

// m_heard copies from m_panel, which works because m_panel is declared before it in the class;
// members are initialized in declaration order.
PressSession::PressSession(const ViewOptions& views)
    : m_views(views), m_panel(circuit::startPanel()), m_view(chosenView(views)), m_heard(m_panel.overlayShown)
{}

Shown PressSession::press(int button)
{
    if (!circuit::isButton(button))
        return {};
    // checkPrediction() calls press() again for the same button. That ends because the check has
    // given a verdict by then, so isPredicting() is false the second time.
    if (isPredicting()) {
        if (button == m_exercise.task().button)
            return checkPrediction();
        Shown locked;
        locked.pressLocked = true;
        return locked;
    }
    // Copied before endPlayback(), so the steps it skips are part of the reported difference.
    const circuit::Panel before = m_panel;
    const schematic::View viewBefore = m_view;
    // Brings m_panel to the settled state of the previous press, from which the new one has to
    // start.
    const std::optional<Announcement> finished = endPlayback();
    m_kind = playbackOf(m_views);
    m_steps.clear();
    m_shownStep = 0;
    m_paused = false;
    if (m_kind == PlaybackKind::None) {
        circuit::toggle(m_panel, button);
        circuit::writeNumbers(m_panel, m_views.numbers);
        m_view = shownView();
        Shown shown = changesSince(before, viewBefore);
        shown.announcement = announce(button);
        return shown;
    }
    // The press is worked out on a copy; m_panel keeps the levels from before it until
    // showStep(0).
    circuit::Panel after = m_panel;
    if (m_kind == PlaybackKind::SlowMotion) {
        for (circuit::SteppedPanel& stepped : circuit::toggleInSteps(after, button)) {
            const bool gate = stepped.step.kind == circuit::StepKind::Gate;
            // A gate step frames one gate, as the bit of its number: gate number 5 gives 32. Other
            // steps frame none.
            m_steps.push_back(
                {std::move(stepped.panel), gate ? circuit::GateSet(1) << schematic::gateNumber(stepped.step.net) : 0});
        }
    } else {
        // Needs the levels before the press, which m_panel still holds because the toggle below
        // goes to the copy.
        m_delays = circuit::delaysOfPress(m_panel, button);
        circuit::toggle(after, button);
        // The bound is inclusive: a press settled after 10 delays gives 11 steps here, for delays
        // 0 to 10, and the settled step below makes 12.
        for (int delay = 0; delay <= m_delays.settledAfter(); ++delay)
            m_steps.push_back({panelAtDelay(after, m_delays, delay), m_delays.switched[std::size_t(delay)]});
        // Settled: the last delay's picture without its frames, as an instant press leaves it.
        m_steps.push_back({after, 0});
    }
    // Kept for later: the announcement falls due when the last step shows, by which time `button`
    // is gone. What this call announces is the previous press, if it was cut short.
    m_playedButton = button;
    m_playedAnnounced = false;
    showStep(0);
    Shown shown = changesSince(before, viewBefore);
    shown.stepMoved = true;
    shown.announcement = finished;
    return shown;
}

// A replay of a press already announced is still taken to its end, but returns nothing. The flag
// starts out true, so nothing is owed before the first press either.
std::optional<Announcement> PressSession::endPlayback()
{
    if (!m_steps.empty() && !atLastStep())
        showStep(m_steps.size() - 1);
    if (m_playedAnnounced)
        return std::nullopt;
    m_playedAnnounced = true;
    return announce(m_playedButton);
}

Shown PressSession::setOperands(int a, int b)
{
    if (a < 0 || a > 15 || b < 0 || b > 15)
        return {};
    // A teacher's list keeps its task: no other operands take its place.
    if (isPredicting() && !m_exercise.list().empty() && (m_exercise.task().a != a || m_exercise.task().b != b))
        return {};
    const circuit::Panel before = m_panel;
    const schematic::View viewBefore = m_view;
    const std::optional<Announcement> finished = endPlayback();
    m_kind = PlaybackKind::None;
    m_steps.clear();
    m_shownStep = 0;
    m_paused = false;
    // Buttons that should read "1" for these operands. Those whose caption disagrees are toggled:
    // going from A = 1 to A = 3 with B = 0, Button4 already reads "1", so Button3 alone is
    // toggled.
    const std::vector<int> wanted = circuit::pressesToReach(a, b);
    for (int button = 1; button <= circuit::kButtonCount; ++button) {
        const bool isOne = m_panel.buttonCaption(button) == "1";
        if (isOne != (std::find(wanted.begin(), wanted.end(), button) != wanted.end()))
            circuit::toggle(m_panel, button);
    }
    circuit::writeNumbers(m_panel, m_views.numbers);
    // Operands set under an open prediction are the task from then on:
    // their sum stays hidden.
    if (isPredicting()) {
        // Equal operands keep the task with its button and the predictions made so far; setTask()
        // relies on this. Different ones start a task with button 0, which no press matches, so
        // checkPrediction() has to be called directly to check it.
        if (m_exercise.task().a != a || m_exercise.task().b != b)
            m_exercise.setTask({a, b, 0});
        // Has to follow writeNumbers(), which would otherwise leave the real sum in the readout.
        writePrediction();
    }
    m_view = shownView();
    m_heard = m_panel.overlayShown;
    Shown shown = changesSince(before, viewBefore);
    shown.announcement = finished;
    return shown;
}

Shown PressSession::playFrom(const StartingPress& start)
{
    if (!circuit::isButton(start.button))
        return {};
    // In an exercise a press to start from is the next task, its answer
    // hidden; a teacher's list keeps its own tasks.
    if (m_views.exercise != ExerciseView::Off)
        return m_exercise.list().empty() ? setTask({start.a, start.b, start.button}) : Shown{};
    // Taken ahead of both calls, so a caption that setOperands() changes and press() changes back
    // is not reported.
    const circuit::Panel before = m_panel;
    const schematic::View viewBefore = m_view;
    const Shown set = setOperands(start.a, start.b);
    const Shown pressed = press(start.button);
    Shown shown = changesSince(before, viewBefore);
    shown.stepMoved = pressed.stepMoved;
    // When the press plays in steps, setOperands() has already ended the earlier playback, so the
    // announcement owed for it is in `set`.
    shown.announcement = pressed.announcement ? pressed.announcement : set.announcement;
    return shown;
}

bool PressSession::toggleTimingGate(circuit::Net gate)
{
    if (circuit::isInput(gate) || circuit::index(gate) >= circuit::kNetCount || schematic::isStandardTimingRow(gate))
        return false;
    const auto at = std::find(m_timingGates.begin(), m_timingGates.end(), gate);
    if (at != m_timingGates.end()) {
        // A gate taken out and added again goes to the end of the rows.
        m_timingGates.erase(at);
        return false;
    }
    m_timingGates.push_back(gate);
    return true;
}

schematic::TimingOptions PressSession::timingOptions() const
{
    schematic::TimingOptions options;
    options.extraRows = m_timingGates;
    options.palette = m_views.palette;
    // With settledAfter() at 10, steps 1 to 11 mark delays 0 to 10 and step 12, the settled one,
    // marks none.
    if (m_kind == PlaybackKind::GateDelays && stepNumber() <= m_delays.settledAfter() + 1)
        options.markedDelay = stepNumber() - 1;
    return options;
}

// Does nothing while paused; stepForward() is the way to move on then.
Shown PressSession::advance() { return isPlaying() ? moveTo(m_shownStep + 1) : Shown{}; }

Shown PressSession::finish() { return isPlaying() ? moveTo(m_steps.size() - 1) : Shown{}; }

Shown PressSession::stepForward()
{
    // Pauses even at the last step, where nothing moves. Without steps the flag stays false, so
    // the session never counts as paused with nothing to play.
    m_paused = !m_steps.empty();
    return m_steps.empty() || atLastStep() ? Shown{} : moveTo(m_shownStep + 1);
}

Shown PressSession::stepBack()
{
    m_paused = !m_steps.empty();
    // Also covers an empty list, since m_shownStep returns to 0 whenever the steps are cleared.
    // Without the test, 0 - 1 would wrap to a huge index.
    return m_shownStep == 0 ? Shown{} : moveTo(m_shownStep - 1);
}

Shown PressSession::toStart()
{
    m_paused = !m_steps.empty();
    return m_steps.empty() || m_shownStep == 0 ? Shown{} : moveTo(0);
}

Shown PressSession::toEnd()
{
    m_paused = !m_steps.empty();
    return m_steps.empty() || atLastStep() ? Shown{} : moveTo(m_steps.size() - 1);
}

Shown PressSession::resume()
{
    if (m_steps.empty())
        return {};
    m_paused = false;
    // From the middle nothing changes on screen yet; the next advance() moves. From the end the
    // first step shows at once.
    return atLastStep() ? moveTo(0) : Shown{};
}

// `step` has to be a valid index into m_steps; the callers test for that.
Shown PressSession::moveTo(std::size_t step)
{
    const circuit::Panel before = m_panel;
    const schematic::View viewBefore = m_view;
    showStep(step);
    Shown shown = changesSince(before, viewBefore);
    shown.stepMoved = true;
    if (atLastStep() && !m_playedAnnounced) {
        m_playedAnnounced = true;
        shown.announcement = announce(m_playedButton);
    }
    return shown;
}

Shown PressSession::setViews(const ViewOptions& views)
{
    Shown shown;
    // Runs while m_views still holds the old options. Changing between slow motion and gate delays
    // does not come here: the steps on hand keep playing, and the new kind applies from the next
    // press.
    if (playbackOf(views) == PlaybackKind::None && !m_steps.empty() && !atLastStep()) {
        m_paused = false;
        shown = moveTo(m_steps.size() - 1);
    }
    const bool looksChange = views.marks != m_views.marks || views.palette != m_views.palette
        || views.blank != m_views.blank || chosenView(views).overflowFlag != m_view.overflowFlag;
    // A blank view leaves the sum readouts empty: their captions change with it.
    if (views.blank != m_views.blank)
        shown.changedLabels = std::uint16_t((1u << circuit::kLabelCount) - 1);
    // These comparisons need the old options, so they come before m_views is replaced.
    const bool numbersChange = views.numbers != m_views.numbers;
    const bool exerciseStarts = m_views.exercise == ExerciseView::Off && views.exercise != ExerciseView::Off;
    const bool exerciseChange = views.exercise != m_views.exercise;
    m_views = views;
    // The look follows the views; the gates the step on screen frames stay framed.
    const circuit::GateSet framed = m_view.framedGates;
    m_view = shownView();
    m_view.framedGates = framed;
    if (numbersChange) {
        // With steps, the one on screen is built again from its stored panel, which brings back
        // the sum and mark of its delay.
        const circuit::Panel before = m_panel;
        if (m_steps.empty())
            circuit::writeNumbers(m_panel, m_views.numbers);
        else
            showStep(m_shownStep);
        shown.changedLabels = std::uint16_t(shown.changedLabels | changesSince(before, m_view).changedLabels);
    }
    shown.wholeDrawing = looksChange;
    if (exerciseStarts) {
        // setTask() refuses while the exercise view is off, so this has to wait until m_views is
        // replaced.
        const Shown started = setTask({circuit::operandA(m_panel), circuit::operandB(m_panel), 0});
        shown.changedButtons |= started.changedButtons;
        shown.changedLabels = std::uint16_t(shown.changedLabels | started.changedLabels);
        // At most one of the two is set: once the move to the last step above has announced the
        // press, endPlayback() owes nothing more.
        shown.announcement = shown.announcement ? shown.announcement : started.announcement;
    } else if (exerciseChange && views.exercise == ExerciseView::Off) {
        const circuit::Panel before = m_panel;
        m_exercise.setList({});                 // a teacher's list ends with the view
        m_exercise.setTask(m_exercise.task());  // an open prediction is dropped
        writeSumReadouts();
        shown.changedLabels = std::uint16_t(shown.changedLabels | changesSince(before, m_view).changedLabels);
    }
    if (exerciseChange)
        shown.wholeDrawing = true;  // the hidden levels change
    return shown;
}

// Returns a view without frames, so a caller that needs them sets framedGates afterwards.
schematic::View PressSession::shownView() const
{
    schematic::View view = chosenView(m_views);
    if (!isPredicting())
        return view;
    if (m_views.exercise == ExerciseView::HideAll) {
        // One bit for each net, all set; three nets would give 7. The 64-bit shift needs kNetCount
        // to stay below 64.
        view.hiddenNets = (std::uint64_t(1) << circuit::kNetCount) - 1;
    } else {
        for (int bit = 0; bit < kSumBitCount; ++bit)
            view.hiddenNets |= std::uint64_t(1) << circuit::index(sumBitNet(bit));
    }
    // The overflow flag is C2 xor C3: with C3 hidden it would tell it.
    view.overflowFlag = false;
    return view;
}

void PressSession::writePrediction()
{
    const auto& bits = m_exercise.predictedSumBits();
    // Tests whether a prediction exists, not its value: a predicted 0 is written as a bit, and a
    // missing one as the mark.
    for (int bit = 0; bit < kSumBitCount; ++bit)
        m_panel.labelCaptions[std::size_t(circuit::kLabelSumBit0 - 1) + std::size_t(bit)]
            = bits[std::size_t(bit)] ? circuit::bitText(*bits[std::size_t(bit)]) : std::string(kNotSettled);
    const std::optional<int> sum = m_exercise.predictedSum();
    m_panel.labelCaptions[circuit::kLabelSum - 1]
        = sum ? circuit::sumText(m_views.numbers, *sum) : std::string(kNotSettled);
}

void PressSession::writeSumReadouts()
{
    // Replaces predicted captions with the circuit's own first; the number view is applied on top
    // of those.
    circuit::refreshSumReadouts(m_panel);
    circuit::writeNumbers(m_panel, m_views.numbers);
}

Shown PressSession::setTask(const ExerciseTask& task)
{
    if (m_views.exercise == ExerciseView::Off)
        return {};
    const circuit::Panel before = m_panel;
    const schematic::View viewBefore = m_view;
    // Comes before setOperands(), which then finds its operands equal to the task's: it keeps the
    // button and does not refuse them when a list is going on.
    m_exercise.setTask(task);
    Shown shown = setOperands(task.a, task.b);
    writePrediction();
    m_view = shownView();
    const Shown captions = changesSince(before, viewBefore);
    shown.changedButtons = captions.changedButtons;
    shown.changedLabels = captions.changedLabels;
    shown.wholeDrawing = true;  // the hidden levels change
    return shown;
}

Shown PressSession::setTaskList(std::vector<ExerciseTask> tasks)
{
    if (m_views.exercise == ExerciseView::Off || tasks.empty())
        return {};
    m_exercise.setList(std::move(tasks));
    return setTask(m_exercise.task());
}

Shown PressSession::nextInList()
{
    const std::optional<ExerciseTask> next = m_exercise.nextInList();
    return next ? setTask(*next) : Shown{};
}

Shown PressSession::resumeList(std::string_view progress)
{
    return resumeListProgress(m_exercise, progress) ? setTask(m_exercise.task()) : Shown{};
}

Shown PressSession::cycleSumBitPrediction(int bit)
{
    if (!isPredicting())
        return {};
    const circuit::Panel before = m_panel;
    m_exercise.cycleSumBit(bit);
    writePrediction();
    // Passing m_view for both sides is right here, as a prediction changes captions and not the
    // view.
    return changesSince(before, m_view);
}

Shown PressSession::predictSum(int sum)
{
    // The order matters: the sum is not handed to the exercise unless a prediction is open.
    if (!isPredicting() || !m_exercise.predictSum(sum))
        return {};
    const circuit::Panel before = m_panel;
    writePrediction();
    return changesSince(before, m_view);
}

// The guess stays in the exercise and touches neither the panel nor the view, so there is no Shown
// to return.
void PressSession::cycleGatePrediction(circuit::Net gate)
{
    if (isPredicting())
        m_exercise.cycleGate(gate);
}

Shown PressSession::checkPrediction()
{
    if (!isPredicting())
        return {};
    const circuit::Panel before = m_panel;
    const schematic::View viewBefore = m_view;
    // The verdict comes first: it is what makes shownView() reveal the levels and lets press()
    // through.
    m_exercise.check();
    // Done before the press, which starts from a copy of m_panel and would otherwise take the
    // predicted captions along.
    writeSumReadouts();
    m_view = shownView();
    Shown pressed;
    // A task with button 0 has no press to play; its answer is just revealed.
    if (circuit::isButton(m_exercise.task().button))
        pressed = press(m_exercise.task().button);
    Shown shown = changesSince(before, viewBefore);
    shown.wholeDrawing = true;  // the levels are shown again
    shown.stepMoved = pressed.stepMoved;
    shown.announcement = pressed.announcement;
    return shown;
}

// The masks count from bit 0: Button3 sets 4, Label 13 sets 4096. Their types leave room for 8
// buttons and 16 labels.
Shown PressSession::changesSince(const circuit::Panel& before, const schematic::View& viewBefore) const
{
    Shown shown;
    // Marks, palette, blank and the overflow flag change only in setViews,
    // which repaints everything.
    schematic::findChangedAreas(before.overlayShown, viewBefore, m_panel, m_view, shown.areas);
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        if (before.buttonCaption(button) != m_panel.buttonCaption(button))
            shown.changedButtons = std::uint8_t(shown.changedButtons | (1u << (button - 1)));
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        if (before.labelCaption(label) != m_panel.labelCaption(label))
            shown.changedLabels = std::uint16_t(shown.changedLabels | (1u << (label - 1)));
    return shown;
}

void PressSession::showStep(std::size_t step)
{
    // The steps keep the readouts as the circuit writes them; the number
    // view is applied as a step shows, so a change of it reaches every step.
    const bool delayStep = m_kind == PlaybackKind::GateDelays && step + 1 < m_steps.size();
    if (delayStep) {
        // Built from the settled panel at the back of the list, whose captions are not yet in a
        // number view.
        m_panel = panelAtDelay(m_steps.back().panel, m_delays, int(step), m_views.numbers);
    } else {
        m_panel = m_steps[step].panel;
        circuit::writeNumbers(m_panel, m_views.numbers);
    }
    m_view = shownView();
    // Set after shownView(), whose result has no frames.
    m_view.framedGates = m_steps[step].framed;
    m_shownStep = step;
}

// m_panel has to show the whole press by now: its levels become the ones the next announcement is
// compared with, while this one carries the levels heard before.
Announcement PressSession::announce(int button)
{
    Announcement announcement{button, m_heard};
    m_heard = m_panel.overlayShown;
    return announcement;
}

}  // namespace session
