/*
 * Turns each move into one Update: the move changes the press session, then finishMove rebuilds
 * the panels, compares them with the stored copies and adds what is to be said. Those copies are
 * the baseline for the next move, so a session change that skipped finishMove would leave them
 * stale. m_note has to be set or cleared before finishMove, which copies it into the exercise
 * panel. Moves that pass through finishMove twice, such as playWorstCase, merge both updates,
 * because the second comparison no longer sees what the first one reported.
 */
#include "presenter.h"

#include "task_list.h"

#include "circuit/readouts.h"
#include "schematic/controls.h"

#include <charconv>
#include <utility>

namespace session {

using circuit::Net;
using nand_adder::Message;

Presenter::Presenter(Translate translate, const ViewOptions& views)
    : m_translate(translate), m_texts(screenTexts(translate)), m_session(views)
{
    // Nothing has been shown yet, so these change flags have no reader. The call fills the stored
    // panels, menu and gate texts, so that the getters have content and the first move is compared
    // with the starting state.
    Update ignored;
    refreshPanels(ignored);
}

std::string Presenter::gateText(Net output) const
{
    // The qualifier is needed: inside the class, plain gateText would find this member and not the
    // free function.
    return session::gateText(m_session.panel(), output, m_translate, m_session.view().hiddenNets);
}

std::string Presenter::gateLevelText(Net output) const
{
    return levelText(m_session.panel(), output, m_session.view().hiddenNets);
}

std::string Presenter::readoutText(int label) const
{
    return readoutName(
        label,
        spokenNumber(std::string(schematic::shownLabelCaption(m_session.panel(), m_session.view(), label)),
                     m_translate));
}

// "sum bit 4: 1": `caption` after the label's meaning, or alone for a fixed caption.
std::string Presenter::readoutName(int label, std::string caption) const
{
    // Labels count from 1 and the table from 0, so label 1 reads entry 0. A label of 0 would wrap
    // to a huge index.
    const schematic::Translatable& meaning = schematic::kLabelLooks[std::size_t(label - 1)].meaning;
    if (meaning.text == nullptr)
        return caption;
    return m_translate(
        {TRANSLATABLE("Readouts", "%1: %2"), {m_translate({meaning.context, meaning.text, {}}), std::move(caption)}});
}

// "A bit 2 is 1. A 12 plus B 0 equals 12.", or after a click that brought
// the focus, which said the bit: "A bit 2: A 12 plus B 0 equals 12."
std::string Presenter::pressText(int button, bool bitAlreadySaid) const
{
    // The captions come straight from the panel, without the hiding that readingsText applies, so
    // this text suits a press the session has announced, which is when finishMove asks for it.
    const circuit::Panel& panel = m_session.panel();
    const std::string name = m_translate(schematic::buttonName(button));
    const std::string a = spokenNumber(panel.labelCaption(circuit::kLabelA), m_translate);
    const std::string b = spokenNumber(panel.labelCaption(circuit::kLabelB), m_translate);
    const std::string sum = spokenNumber(panel.labelCaption(circuit::kLabelSum), m_translate);
    // Each form is one whole sentence with numbered places, so a translation can put the operands
    // in another order.
    std::string text = bitAlreadySaid
        ? m_translate({TRANSLATABLE("SchematicAccessible", "%1: A %2 plus B %3 equals %4."), {name, a, b, sum}})
        : m_translate({TRANSLATABLE("SchematicAccessible", "%1 is %2. A %3 plus B %4 equals %5."),
                       {name, panel.buttonCaption(button), a, b, sum}});
    // Reads the stored line, so refreshPanels must have run for this move first; otherwise the
    // overflow of the press before would be said.
    if (!m_overflowLine.empty())
        text += ' ' + m_overflowLine;
    return text;
}

// The readouts in the number view just chosen: "A 0x8 plus B 0x1 equals
// 0x9." as "A hex 8, 8 plus B hex 1, 1 equals hex 9, 9.", with the
// overflow line where the signed view has one. A readout the drawing hides
// (an open prediction's sum) is said as shown.
std::string Presenter::readingsText() const
{
    const auto shown = [this](int label) {
        const std::string caption(schematic::shownLabelCaption(m_session.panel(), m_session.view(), label));
        return caption.empty() ? std::string(kNotSettled) : spokenNumber(caption, m_translate);
    };
    std::string text = m_translate({TRANSLATABLE("numbers", "A %1 plus B %2 equals %3."),
                                    {shown(circuit::kLabelA), shown(circuit::kLabelB), shown(circuit::kLabelSum)}});
    if (!m_overflowLine.empty())
        text += ' ' + m_overflowLine;
    return text;
}

// "predicted 1", "not predicted": a prediction's state, as said of a sum bit or a gate.
std::string Presenter::predictionText(std::optional<bool> level) const
{
    if (!level)
        return m_translate({TRANSLATABLE("exercise", "not predicted"), {}});
    return m_translate({TRANSLATABLE("exercise", "predicted %1"), {circuit::bitText(*level)}});
}

// Empty until the exercise has a verdict, which is also what the panel shows while a prediction is
// open.
std::string Presenter::verdictText() const
{
    const Exercise& exercise = m_session.exercise();
    if (!exercise.verdict())
        return {};
    return exerciseVerdictText(*exercise.verdict(), exercise.task(), m_translate);
}

// Builds the panel from nothing on each call, so no mark or note of an earlier task can linger.
// With the view off the other fields keep their defaults, and two such panels compare equal: moves
// made without the exercise report no change in it.
ExercisePanel Presenter::exercisePanelNow() const
{
    ExercisePanel panel;
    const Exercise& exercise = m_session.exercise();
    panel.shown = m_session.views().exercise != ExerciseView::Off;
    if (!panel.shown)
        return panel;
    panel.predicting = m_session.isPredicting();
    panel.task = exerciseTaskText(exercise.task(), m_translate);
    const auto& bits = exercise.predictedSumBits();
    for (std::size_t bit = 0; bit < bits.size(); ++bit) {
        panel.sumBits[bit] = bits[bit] ? circuit::bitText(*bits[bit]) : std::string(kNotSettled);
        panel.sumBitPredictions[bit] = predictionText(bits[bit]);
        if (exercise.verdict())
            panel.sumBitMarks[bit] = exercise.verdict()->sumBits[bit];
        // The name starts from the predicted value and takes its mark last: "sum bit 4: 1" becomes
        // "sum bit 4: 1, right". Without a verdict no mark is added.
        std::string name = readoutName(circuit::kLabelSumBit0 + int(bit), panel.sumBits[bit]);
        if (panel.sumBitMarks[bit] == Mark::Right)
            name = m_translate({TRANSLATABLE("exercise", "%1, right"), {name}});
        else if (panel.sumBitMarks[bit] == Mark::Wrong)
            name = m_translate({TRANSLATABLE("exercise", "%1, wrong"), {name}});
        panel.sumBitNames[bit] = std::move(name);
    }
    // check() compares typed text with this string, so it has to stay the plain decimal form.
    if (const std::optional<int> sum = exercise.predictedSum())
        panel.sum = std::to_string(*sum);
    // The verdict lists its gates separately, so each predicted gate is looked up there by net.
    // One that is not found, or has no verdict yet, stays NotPredicted; the order of picking is
    // kept.
    for (const auto& [net, level] : exercise.predictedGates()) {
        Mark mark = Mark::NotPredicted;
        if (exercise.verdict())
            for (const auto& [checked, checkedMark] : exercise.verdict()->gates)
                if (checked == net)
                    mark = checkedMark;
        panel.gates.push_back({net, level, mark, {}});
    }
    std::string gates;
    for (ExercisePanel::Gate& gate : panel.gates) {
        gate.shown = m_translate({TRANSLATABLE("exercise", "%1 = %2"),
                                  {std::string(circuit::netName(gate.net)), circuit::bitText(gate.level)}});
        // The mark goes into the joined line alone; gate.shown stays "N1_0 = 1", with its mark
        // beside it in gate.mark. Two gates checked give "N1_0 = 1 (right), C2 = 0 (wrong)".
        std::string listed = gate.shown;
        if (gate.mark == Mark::Right)
            listed = m_translate({TRANSLATABLE("exercise", "%1 (right)"), {listed}});
        else if (gate.mark == Mark::Wrong)
            listed = m_translate({TRANSLATABLE("exercise", "%1 (wrong)"), {listed}});
        gates += (gates.empty() ? "" : ", ") + listed;
    }
    if (!gates.empty())
        panel.gatesLine = m_translate({TRANSLATABLE("exercise", "Gates predicted: %1"), {gates}});
    panel.note = m_note;
    panel.verdict = verdictText();
    panel.tally = exerciseTallyText(exercise, m_translate);
    return panel;
}

// The options and picked names are filled before the early returns, so the chosen rows stay listed
// while there is no diagram. On those returns press stays null, which playbackLine, finishMove and
// playOrPause take to mean that no delay may be told.
TimingPanel Presenter::timingPanelNow() const
{
    TimingPanel panel;
    panel.shown = m_session.views().gateDelays;
    panel.options = m_session.timingOptions();
    for (const Net gate : panel.options.extraRows)
        panel.pickedNames.push_back(
            m_translate({TRANSLATABLE("delays", "%1 (shown)"), {std::string(circuit::netName(gate))}}));
    // An open prediction's task is a state whose press is still to come:
    // no diagram tells its levels.
    if (m_session.isPredicting()) {
        panel.counter = m_translate({TRANSLATABLE("delays", "the press shows after the check"), {}});
        return panel;
    }
    if (!panel.shown || m_session.delays() == nullptr) {
        panel.counter = m_translate({TRANSLATABLE("delays", "no press played as gate delays yet"), {}});
        return panel;
    }
    panel.press = m_session.delays();
    // Steps count from 1 and delays from 0: step 4 shows delay 3, and step 1 the state at delay 0.
    const int delay = m_session.stepNumber() - 1;
    panel.counter = delayCounterText(*panel.press, delay, m_translate);
    // Comparing two panels compares the press by address, not by content. Another press held at
    // the same address is noticed through the counter and these rows.
    panel.rows = timingDiagramLines(*panel.press, m_session.timingGates(), m_translate, panel.options.markedDelay);
    return panel;
}

// Compares each freshly made part with the stored one before replacing it. The flags are assigned,
// not added to, so the Update passed in should be new; callers that join two updates do so
// afterwards.
void Presenter::refreshPanels(Update& update)
{
    std::string overflow = overflowText(m_session, m_translate);
    update.overflowChanged = overflow != m_overflowLine;
    m_overflowLine = std::move(overflow);

    ExercisePanel exercise = exercisePanelNow();
    update.exerciseChanged = !(exercise == m_exercise);
    m_exercise = std::move(exercise);

    TimingPanel timing = timingPanelNow();
    update.timingChanged = !(timing == m_timing);
    m_timing = std::move(timing);

    // Has to precede the menu comparison, which uses it. When the views carry no step time the
    // last one is kept, so slow motion can return to it.
    if (const std::optional<int> step = m_session.views().stepMilliseconds)
        m_lastStepMilliseconds = *step;
    // The menu follows the views, a press to play, the step time and the
    // diagram's gates alone: made again only when one of them changed.
    // Compared in place: a click that changes none of them copies nothing.
    const bool pressToPlay = m_session.stepCount() > 0;
    const bool same = m_menuInputs.views == m_session.views() && m_menuInputs.pressToPlay == pressToPlay
        && m_menuInputs.lastStepMilliseconds == m_lastStepMilliseconds
        && m_menuInputs.timingGates == m_session.timingGates();
    // At construction the inputs may equal their defaults although no menu exists yet; the empty
    // stepWords forces that first build.
    if (!same || m_menu.stepWords.empty()) {
        m_menuInputs = {m_session.views(), pressToPlay, m_lastStepMilliseconds, m_session.timingGates()};
        MenuState menu
            = menuState(m_menuInputs.views, pressToPlay, m_lastStepMilliseconds, m_menuInputs.timingGates, m_translate);
        // Different inputs can still give an equal menu, so the flag comes from comparing the
        // menus themselves.
        update.menuChanged = !(menu == m_menu);
        m_menu = std::move(menu);
    }

    // A gate's text changes only with the level of one of its nets or with
    // what is hidden: only those gates' texts are made again.
    if (!m_gateTextsInUpdates)
        return;
    // One bit for each net, set when its level is 1. This holds while kNetCount is at most 64.
    std::uint64_t levels = 0;
    for (int n = 0; n < circuit::kNetCount; ++n)
        if (m_session.panel().level(circuit::netAt(n)))
            levels |= std::uint64_t(1) << n;
    const std::uint64_t hidden = m_session.view().hiddenNets;
    // XOR leaves the bits that differ: levels 0110 before and 0101 now give 0011, so two nets
    // changed. An empty first text means none have been made since the start or the last reset,
    // and then every bit is set so that each gate is made.
    const std::uint64_t changed
        = (levels ^ m_textLevels) | (hidden ^ m_textHidden) | (m_gateTexts[0].empty() ? ~0ULL : 0);
    m_textLevels = levels;
    m_textHidden = hidden;
    const auto bit = [](Net net) { return std::uint64_t(1) << circuit::index(net); };
    // A gate's text is made again when its output or either of its inputs is among the changed
    // nets, so one net can touch several gates.
    for (std::size_t gate = 0; gate < circuit::kGates.size(); ++gate) {
        const circuit::Gate& nets = circuit::kGates[gate];
        if ((changed & (bit(nets.output) | bit(nets.first) | bit(nets.second))) == 0)
            continue;
        std::string text = gateText(nets.output);
        // A changed net need not change the words; a text that reads the same is left out of the
        // update.
        if (text == m_gateTexts[gate])
            continue;
        m_gateTexts[gate] = text;
        update.gateTexts.emplace_back(int(gate), std::move(text));
    }
}

// Emptying the texts is the sign refreshPanels looks for to make them all again, since
// m_textLevels and m_textHidden go stale while texts are not carried. Until the next move with
// texts carried, gateTexts() holds empty strings.
void Presenter::setGateTextsInUpdates(bool carried)
{
    m_gateTextsInUpdates = carried;
    // Made whole again when they are carried next.
    m_gateTexts = {};
}

// Takes the counter from the stored panel, so this line and the timing panel cannot disagree.
// Without a diagram it counts the session's steps from 1.
std::string Presenter::playbackLine() const
{
    if (!m_session.isPlaying())
        return {};
    const std::string count = m_timing.press != nullptr
        ? m_timing.counter
        : m_translate({TRANSLATABLE("playback", "step %1 of %2"),
                       {std::to_string(m_session.stepNumber()), std::to_string(m_session.stepCount())}});
    return m_translate({TRANSLATABLE("playback", "Playing: %1"), {count}});
}

// The common end of the moves. The panels are refreshed first because the lines below read
// m_overflowLine and m_timing. Lines handed in by the caller come first, and a press's
// announcement follows them.
Update Presenter::finishMove(const Shown& shown, std::vector<std::string> spoken)
{
    Update update;
    update.shown = shown;
    refreshPanels(update);
    if (shown.announcement) {
        // The exchange uses the flag up: the next announcement names the bit again unless its own
        // press sets the flag.
        spoken.push_back(pressText(shown.announcement->button, std::exchange(m_bitSaid, false)));
    } else if (shown.stepMoved && m_timing.press != nullptr) {
        // Each gate delay in one line; the settled press is announced
        // instead. A step that the playback passes through has its cue
        // alone: the listener hears the whole line where it stops.
        const int delay = m_session.stepNumber() - 1;
        spoken.push_back(m_session.isPlaying() ? delayCueText(delay, m_translate)
                                               : delayStepText(*m_timing.press, delay, m_translate));
    }
    update.spoken = std::move(spoken);
    return update;
}

Update Presenter::press(int button, bool bitAlreadySaid)
{
    // Taken before the press, because a press can itself close the prediction. Comparing before
    // and after is how a check made by pressing is recognised.
    const bool predicting = m_session.isPredicting();
    const Shown shown = m_session.press(button);
    if (shown.pressLocked) {
        // The refusal is both shown and said: the note goes into the panel through refreshPanels
        // and into the spoken lines here. m_bitSaid is left as it was, for a playback still
        // waiting to be announced.
        m_note = exerciseLockedText(m_session.exercise().task(), m_translate);
        return finishMove(shown, {m_note});
    }
    m_note.clear();
    // The announcement this update carries is the press's own when it shows
    // whole at once; while it plays, that of the playback it ended, its own
    // coming with its last step.
    const bool playsOn = !m_session.showsWholePress();
    if (!playsOn)
        m_bitSaid = bitAlreadySaid;
    std::vector<std::string> spoken;
    // The press closed the prediction, so the verdict and tally are said ahead of any announcement
    // that finishMove adds.
    if (predicting && !m_session.isPredicting())
        spoken = {verdictText(), exerciseTallyText(m_session.exercise(), m_translate)};
    Update update = finishMove(shown, std::move(spoken));
    update.scored = predicting && !m_session.isPredicting();
    // Set after finishMove, which may just have used the flag for the playback this press ended. A
    // press that plays on keeps its own flag for its last step; one shown whole leaves it false.
    m_bitSaid = playsOn && bitAlreadySaid;
    return update;
}

// These playback moves leave m_note alone, so a refusal stays readable in the exercise panel while
// someone steps through a press.
Update Presenter::advance() { return finishMove(m_session.advance()); }
Update Presenter::finish() { return finishMove(m_session.finish()); }
Update Presenter::stepForward() { return finishMove(m_session.stepForward()); }
Update Presenter::stepBack() { return finishMove(m_session.stepBack()); }
Update Presenter::toStart() { return finishMove(m_session.toStart()); }
Update Presenter::toEnd() { return finishMove(m_session.toEnd()); }

Update Presenter::playOrPause()
{
    if (m_session.isPlaying()) {
        m_session.pause();
        // Where it pauses, the step on screen is said in full.
        std::vector<std::string> spoken;
        if (m_timing.press != nullptr)
            spoken.push_back(delayStepText(*m_timing.press, m_session.stepNumber() - 1, m_translate));
        // The empty Shown reports no step moved, so finishMove adds no delay line of its own and
        // the step is said once.
        return finishMove({}, std::move(spoken));
    }
    return finishMove(m_session.resume());
}

// The three comparisons are made before the session takes the new views; afterwards there would be
// no old views left to compare with.
Update Presenter::setViews(const ViewOptions& views)
{
    const bool exerciseStarts = m_session.views().exercise == ExerciseView::Off && views.exercise != ExerciseView::Off;
    const bool changed = !(views == m_session.views());
    const bool numbersChange = views.numbers != m_session.views().numbers;
    const Shown shown = m_session.setViews(views);
    m_note.clear();
    std::vector<std::string> spoken;
    if (exerciseStarts)
        spoken.push_back(exerciseTaskText(m_session.exercise().task(), m_translate));
    Update update = finishMove(shown, std::move(spoken));
    // Added after finishMove, because the readings use the new number view and end with the
    // refreshed overflow line.
    if (numbersChange)
        update.spoken.push_back(readingsText());
    update.viewsChanged = changed;
    return update;
}

// Goes through setViews, so a closed panel gets the same updates as an unticked entry. If the view
// is off already the views compare equal and viewsChanged stays false.
Update Presenter::closePanel(Panel panel)
{
    ViewOptions views = m_session.views();
    if (panel == Panel::Timing)
        views.gateDelays = false;
    else
        views.exercise = ExerciseView::Off;
    return setViews(views);
}

Update Presenter::setOperands(int a, int b)
{
    // A copy, since the session's task may change in the next call. Setting the operands that are
    // already there leaves the task equal, and it is not read out again.
    const ExerciseTask taskBefore = m_session.exercise().task();
    const Shown shown = m_session.setOperands(a, b);
    std::vector<std::string> spoken;
    // Operands set under an open prediction are the next task: said as Next says it.
    if (m_session.isPredicting() && !(m_session.exercise().task() == taskBefore))
        spoken.push_back(exerciseTaskText(m_session.exercise().task(), m_translate));
    return finishMove(shown, std::move(spoken));
}

Update Presenter::playWorstCase()
{
    ViewOptions views = m_session.views();
    views.gateDelays = true;
    // The view has to be on before playFrom, so that the worst case is played as gate delays.
    Update update = setViews(views);
    const Shown shown = m_session.playFrom(kWorstCase);
    std::vector<std::string> spoken = std::move(update.spoken);
    if (m_session.isPredicting())
        spoken.push_back(exerciseTaskText(m_session.exercise().task(), m_translate));
    Update played = finishMove(shown, std::move(spoken));
    // finishMove ran twice, and its second comparison started from what the first had stored.
    // Without joining the flags, a menu tick changed by setViews would go unreported.
    played.shown.wholeDrawing = played.shown.wholeDrawing || update.shown.wholeDrawing;
    played.shown.changedButtons |= update.shown.changedButtons;
    played.shown.changedLabels = std::uint16_t(played.shown.changedLabels | update.shown.changedLabels);
    played.overflowChanged = played.overflowChanged || update.overflowChanged;
    played.exerciseChanged = played.exerciseChanged || update.exerciseChanged;
    played.timingChanged = played.timingChanged || update.timingChanged;
    // Taken from the first update alone: playFrom changes no view, and finishMove does not set
    // this flag.
    played.viewsChanged = update.viewsChanged;
    played.menuChanged = played.menuChanged || update.menuChanged;
    // The earlier texts go in front. A gate may then be listed twice, and a reader that applies
    // the entries in order ends with the newer text.
    played.gateTexts.insert(played.gateTexts.begin(), update.gateTexts.begin(), update.gateTexts.end());
    return played;
}

Update Presenter::runCommand(ViewsCommand command)
{
    switch (command) {
    case ViewsCommand::PlayOrPause:
        return playOrPause();
    case ViewsCommand::StepForward:
        return stepForward();
    case ViewsCommand::StepBack:
        return stepBack();
    case ViewsCommand::ToStart:
        return toStart();
    case ViewsCommand::ToEnd:
        return toEnd();
    case ViewsCommand::WorstCase:
        return playWorstCase();
    default:
        return {};
    }
}

Update Presenter::chooseEntry(std::size_t index, bool on)
{
    // kOtherStepTime equals kViewsMenu.size(), so it must be handled before the bounds test below,
    // which would turn it away.
    if (index == kOtherStepTime) {
        ViewsMenuEntry other{ViewsCommand::StepTime};
        other.value = m_menu.stepMilliseconds;
        return setViews(chosen(other, views(), on, m_lastStepMilliseconds));
    }
    // The bounds test comes first because the index is used on the entries right after it. Whether
    // an entry is enabled is as the last refresh left it.
    if (index >= kViewsMenu.size() || !m_menu.entries[index].enabled)
        return {};
    const ViewsMenuEntry& entry = kViewsMenu[index];
    if (isCheckable(entry))
        return setViews(chosen(entry, views(), on, m_lastStepMilliseconds));
    return runCommand(entry.command);
}

Update Presenter::clickGate(Net gate)
{
    // An open prediction is asked about first, so with gate delays also on a click predicts the
    // gate and leaves the diagram's rows alone.
    if (m_session.isPredicting())
        return cycleGate(gate);
    if (views().gateDelays)
        return toggleTimingGate(gate);
    return {};
}

Update Presenter::toggleTimingGate(Net gate)
{
    // A click on such a gate says why nothing changes.
    if (schematic::isStandardTimingRow(gate)) {
        // No finishMove here, as the session has not changed. With gate delays off nothing is said
        // either, since there is no diagram to explain.
        Update update;
        if (views().gateDelays)
            update.spoken.push_back(alwaysInTimingDiagramText(gate, m_translate));
        return update;
    }
    m_session.toggleTimingGate(gate);
    Update update = finishMove({});
    // refreshPanels has no comparison for this flag, so the change to the diagram's gates is
    // reported by hand.
    update.viewsChanged = true;
    return update;
}

Update Presenter::cycleSumBit(int bit)
{
    // The range is tested before the bit is used as an offset from kLabelSumBit0, where a wrong
    // one would name another readout.
    if (!m_session.isPredicting() || bit < 0 || bit >= kSumBitCount)
        return {};
    m_note.clear();
    const Shown shown = m_session.cycleSumBitPrediction(bit);
    Update update = finishMove(shown);
    update.spoken.push_back(readoutText(circuit::kLabelSumBit0 + bit));
    return update;
}

Update Presenter::typeSum(std::string_view typed)
{
    if (!m_session.isPredicting())
        return {};
    int sum = -1;
    // from_chars stops at the first character it cannot use and accepts a minus sign. So "12a" is
    // caught by the end test, "-0" by the search for non-digits, and a number too large for int by
    // the error code. "031" passes as 31.
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), sum);
    const bool digits = !typed.empty() && error == std::errc() && end == typed.data() + typed.size()
        && typed.find_first_not_of("0123456789") == std::string_view::npos;
    // 31 is the largest number five sum bits can make.
    if (!digits || sum > 31) {
        // A note left here is how check() learns that the sum was refused; each accepted sum
        // clears it.
        m_note = m_translate({TRANSLATABLE("exercise", "%1 is not a sum from 0 to 31."), {nand_adder::quoted(typed)}});
        return finishMove({}, {m_note});
    }
    m_note.clear();
    Update update = finishMove(m_session.predictSum(sum));
    update.spoken.push_back(readoutText(circuit::kLabelSum));
    return update;
}

Update Presenter::cycleGate(Net gate)
{
    // Input nets are given by the task, so there is nothing to predict for them.
    if (!m_session.isPredicting() || circuit::isInput(gate))
        return {};
    m_note.clear();
    m_session.cycleGatePrediction(gate);
    // The empty Shown is enough: refreshPanels finds the new prediction by comparing exercise
    // panels.
    Update update = finishMove({});
    update.spoken.push_back(gatePredictionText(gate));
    return update;
}

// "C2: predicted 0", "N1_0: not predicted".
std::string Presenter::gatePredictionText(Net gate) const
{
    // Stays empty when the gate is not in the list, which reads as "not predicted".
    std::optional<bool> level;
    for (const auto& [net, predicted] : m_session.exercise().predictedGates())
        if (net == gate)
            level = predicted;
    return m_translate(
        {TRANSLATABLE("exercise", "%1: %2"), {std::string(circuit::netName(gate)), predictionText(level)}});
}

// Skips finishMove, so the stored panels and the flags stay untouched and passing over a list of
// gates costs no refresh.
Update Presenter::tellGate(Net gate) const
{
    Update update;
    if (m_session.isPredicting() && !circuit::isInput(gate))
        update.spoken.push_back(gatePredictionText(gate));
    return update;
}

Update Presenter::check(std::string_view typed)
{
    if (!m_session.isPredicting())
        return {};
    std::vector<std::string> spoken;
    Shown typedShown;
    // Text equal to the sum the panel already shows would change nothing, so it is not entered
    // again.
    if (!typed.empty() && typed != m_exercise.sum) {
        Update typedUpdate = typeSum(typed);
        // typeSum clears the note when it accepts a sum, so one still there means refusal. Its
        // update already carries the note and its spoken line.
        if (!m_note.empty())
            return typedUpdate;
        typedShown = typedUpdate.shown;
    }
    m_note.clear();
    Shown shown = m_session.checkPrediction();
    // Labels changed by the typed sum are joined in, or a front end would not know to copy those
    // captions again. The sum's own spoken line is dropped, as the verdict follows at once.
    shown.changedLabels = std::uint16_t(shown.changedLabels | typedShown.changedLabels);
    Update update = finishMove(shown, {verdictText(), exerciseTallyText(m_session.exercise(), m_translate)});
    update.scored = true;
    return update;
}

Update Presenter::nextTask(std::uint32_t randomBits)
{
    if (m_session.views().exercise == ExerciseView::Off)
        return {};
    // A list takes precedence over random tasks, and randomBits goes unused while there is one.
    const bool inList = !m_session.exercise().list().empty();
    if (inList && m_session.isPredicting()) {
        m_note = exerciseListWaitsText(m_translate);
        return finishMove({}, {m_note});
    }
    m_note.clear();
    const Shown shown = inList ? m_session.nextInList() : m_session.setTask(taskFrom(randomBits));
    return finishMove(shown, {exerciseTaskText(m_session.exercise().task(), m_translate)});
}

Update Presenter::startTaskList(std::vector<ExerciseTask> tasks)
{
    if (tasks.empty())
        return {};
    ViewOptions views = m_session.views();
    if (views.exercise == ExerciseView::Off)
        views.exercise = ExerciseView::HideSum;
    // The exercise is switched on before the list is set. The lines spoken by this update are
    // dropped on purpose below: they may name the task that the list replaces, and the list's
    // first task is said in its place.
    const Update switched = setViews(views);
    m_note.clear();
    const Shown shown = m_session.setTaskList(std::move(tasks));
    Update update = finishMove(shown, {exerciseTaskText(m_session.exercise().task(), m_translate)});
    update.shown.wholeDrawing = true;
    update.shown.changedButtons |= switched.shown.changedButtons;
    update.shown.changedLabels = std::uint16_t(update.shown.changedLabels | switched.shown.changedLabels);
    update.overflowChanged = update.overflowChanged || switched.overflowChanged;
    // Set whatever the comparison found, so that starting a list is reported even if its first
    // task gives an equal panel.
    update.exerciseChanged = true;
    update.timingChanged = update.timingChanged || switched.timingChanged;
    update.viewsChanged = switched.viewsChanged;
    update.menuChanged = update.menuChanged || switched.menuChanged;
    update.gateTexts.insert(update.gateTexts.begin(), switched.gateTexts.begin(), switched.gateTexts.end());
    return update;
}

Update Presenter::resumeTaskList(std::string_view progress)
{
    const Shown shown = m_session.resumeList(progress);
    // The session's wholeDrawing tells whether the list was taken up. If not, the note and the
    // stored panels stay as they are.
    if (!shown.wholeDrawing)
        return {};
    m_note.clear();
    return finishMove(shown, {exerciseTaskText(m_session.exercise().task(), m_translate)});
}

// Reads the exercise as it stands, so the score should be taken while the checked task is still
// current, before nextTask replaces it. Without a verdict, correct is false.
TaskScore Presenter::lastScore() const
{
    const Exercise& exercise = m_session.exercise();
    TaskScore score;
    score.task = taskText(exercise.task());
    score.correct = exercise.verdict() && exercise.verdict()->allRight();
    score.right = exercise.tallyRight();
    score.checked = exercise.tallyChecked();
    score.listLength = int(exercise.list().size());
    score.listDone = exercise.listDone();
    score.response = predictedBitsText(exercise);
    score.answer = answerBitsText(exercise.task());
    score.progress = listProgressText(exercise);
    return score;
}

}  // namespace session
