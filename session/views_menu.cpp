/*
 * Works out what each entry of the views menu shows, whether it can be used and what choosing it
 * does, from the arguments alone and with no state kept between calls. menuState gathers the
 * ticks, enabling, words and gate items into one snapshot for display. chosen turns a click into
 * new views, from which the next snapshot is made. The caller remembers the last step time and
 * passes it to both, so that the step time shown while slow motion is off is the one that
 * switching it on takes.
 */
#include "views_menu.h"

#include "schematic/timing_diagram.h"

#include <algorithm>

namespace session {

std::string wordsOf(const ViewsMenuEntry& entry, std::string (*translate)(const nand_adder::Message&), bool withMarks)
{
    // An entry with null text gives an empty string, and `translate` is not called for it.
    if (entry.words.text == nullptr)
        return {};
    std::vector<std::string> values;
    // Number entries carry a value too, but only the step time's words have a %1 to fill.
    if (entry.command == ViewsCommand::StepTime)
        values.push_back(std::to_string(entry.value));
    std::string words = translate({entry.words.context, entry.words.text, values});
    // Marks are removed after translation, since a translation may mark a different letter.
    return withMarks ? words : withoutMarks(words);
}

std::string withoutMarks(std::string_view words)
{
    // "&&" is a literal ampersand; a single one marks the next letter.
    std::string plain;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Only the mark is skipped; the letter after it is copied on the next pass, so "Dar&k"
        // becomes "Dark".
        if (words[i] == '&' && i + 1 < words.size() && words[i + 1] != '&')
            continue;
        if (words[i] == '&')
            ++i;
        plain += words[i];
    }
    return plain;
}

bool isCheckable(const ViewsMenuEntry& entry)
{
    // These are the commands whose kind in kViewsCommands is Check or Choice; a new one of either
    // kind has to be added here to show a tick.
    switch (entry.command) {
    case ViewsCommand::SlowMotion:
    case ViewsCommand::StepTime:
    case ViewsCommand::Marks:
    case ViewsCommand::ColourBlind:
    case ViewsCommand::Dark:
    case ViewsCommand::Numbers:
    case ViewsCommand::GateDelays:
    case ViewsCommand::Exercise:
    case ViewsCommand::HideAll:
        return true;
    default:
        return false;
    }
}

bool isChecked(const ViewsMenuEntry& entry, const ViewOptions& views)
{
    switch (entry.command) {
    case ViewsCommand::SlowMotion:
        return views.stepMilliseconds.has_value();
    case ViewsCommand::StepTime:
        // With slow motion off this compares with the default, 150. menuState passes views with
        // the last step time filled in, so its tick follows that instead.
        return views.stepMilliseconds.value_or(kDefaultStepMilliseconds) == entry.value;
    case ViewsCommand::Marks:
        return views.marks;
    case ViewsCommand::ColourBlind:
        return views.palette == schematic::Palette::ColourBlind;
    case ViewsCommand::Dark:
        return views.palette == schematic::Palette::Dark;
    case ViewsCommand::Numbers:
        return int(views.numbers) == entry.value;
    case ViewsCommand::GateDelays:
        return views.gateDelays;
    case ViewsCommand::Exercise:
        // True at both levels, so while every level is hidden this entry and the one for hiding
        // all are ticked together.
        return views.exercise != ExerciseView::Off;
    case ViewsCommand::HideAll:
        return views.exercise == ExerciseView::HideAll;
    default:
        return false;
    }
}

bool isEnabled(const ViewsMenuEntry& entry, const ViewOptions& views)
{
    switch (entry.command) {
    case ViewsCommand::HideAll:
        return views.exercise != ExerciseView::Off;
    case ViewsCommand::PlayOrPause:
    case ViewsCommand::StepForward:
    case ViewsCommand::StepBack:
    case ViewsCommand::ToStart:
    case ViewsCommand::ToEnd:
        // Either view is enough, as each plays a press in steps.
        return views.gateDelays || views.stepMilliseconds.has_value();
    case ViewsCommand::TimingGates:
        return views.gateDelays;
    default:
        return true;
    }
}

bool isEnabled(const ViewsMenuEntry& entry, const ViewOptions& views, bool pressToPlay)
{
    switch (entry.command) {
    case ViewsCommand::PlayOrPause:
    case ViewsCommand::StepForward:
    case ViewsCommand::StepBack:
    case ViewsCommand::ToStart:
    case ViewsCommand::ToEnd:
        // The shorter overload still decides on the views; a press to play only narrows its
        // answer.
        return pressToPlay && isEnabled(entry, views);
    default:
        return isEnabled(entry, views);
    }
}

TimingGateItem timingGateItem(circuit::Net gate, const std::vector<circuit::Net>& picked, const ViewOptions& views)
{
    // A standard row is ticked whether or not it was picked, and cannot be unticked.
    if (schematic::isStandardTimingRow(gate))
        return {true, false};
    // A picked gate stays ticked while gate delays are off; it is only disabled.
    return {std::find(picked.begin(), picked.end(), gate) != picked.end(), views.gateDelays};
}

MenuState menuState(const ViewOptions& views, bool pressToPlay, int lastStepMilliseconds,
                    const std::vector<circuit::Net>& timingGates, std::string (*translate)(const nand_adder::Message&))
{
    MenuState state;
    // This copy always has a step time and is used for the step time entries alone. Slow motion's
    // own check still reads `views`, so it stays unticked while a preset below it is ticked.
    ViewOptions stepViews = views;
    stepViews.stepMilliseconds = views.stepMilliseconds.value_or(lastStepMilliseconds);
    state.stepMilliseconds = *stepViews.stepMilliseconds;
    // Stays true unless a preset matches. A last step time of 70 ticks none of 50, 150, 500 and
    // 1000, so its own choice shows; 500 ticks the third and clears this.
    state.otherStepTime = true;
    for (std::size_t i = 0; i < kViewsMenu.size(); ++i) {
        const ViewsMenuEntry& entry = kViewsMenu[i];
        const bool stepTime = entry.command == ViewsCommand::StepTime;
        // isEnabled says true for a separator, so separators are ruled out here.
        state.entries[i] = {isCheckable(entry) && isChecked(entry, stepTime ? stepViews : views),
                            entry.command != ViewsCommand::Separator && isEnabled(entry, views, pressToPlay)};
        if (stepTime && state.entries[i].checked)
            state.otherStepTime = false;
        // Runs at the first step time entry, borrowing its words for the current time. The table
        // is constant, so a copy takes the new value.
        if (stepTime && state.stepWords.empty()) {
            ViewsMenuEntry shown = entry;
            shown.value = state.stepMilliseconds;
            state.stepWords = wordsOf(shown, translate);
        }
    }
    // Items follow the order of kGates, so a front end can find a gate's item by its index there.
    for (std::size_t gate = 0; gate < circuit::kGates.size(); ++gate)
        state.gates[gate] = timingGateItem(circuit::kGates[gate].output, timingGates, views);
    return state;
}

ViewOptions chosen(const ViewsMenuEntry& entry, ViewOptions views, bool on, int lastStepMilliseconds)
{
    // A check ticked as it is already changes nothing: unticking the
    // colour-blind palette while the dark one is on keeps the dark one.
    if (lookOf(entry.command).kind == EntryKind::Check && isChecked(entry, views) == on)
        return views;
    // `views` is the function's own copy, so the caller's views change only when the result is
    // handed back.
    switch (entry.command) {
    case ViewsCommand::SlowMotion:
        views.stepMilliseconds = on ? std::optional<int>(lastStepMilliseconds) : std::nullopt;
        break;
    // `on` plays no part for a choice: the entry's value is set either way.
    case ViewsCommand::StepTime:
        // Choosing a step time also switches slow motion on.
        views.stepMilliseconds = entry.value;
        break;
    case ViewsCommand::Marks:
        views.marks = on;
        break;
    case ViewsCommand::ColourBlind:
        // One field holds the palette, so ticking this unticks the dark one. Unticking reaches
        // here only while this palette is on, and so goes back to the classic one.
        views.palette = on ? schematic::Palette::ColourBlind : schematic::Palette::Classic;
        break;
    case ViewsCommand::Dark:
        views.palette = on ? schematic::Palette::Dark : schematic::Palette::Classic;
        break;
    case ViewsCommand::Numbers:
        views.numbers = circuit::NumberView(entry.value);
        break;
    case ViewsCommand::GateDelays:
        views.gateDelays = on;
        break;
    case ViewsCommand::Exercise:
        // Ticking gets here only from Off, so it never lowers HideAll to HideSum. Unticking ends
        // the exercise from either level.
        views.exercise = on ? ExerciseView::HideSum : ExerciseView::Off;
        break;
    case ViewsCommand::HideAll:
        // Outside an exercise nothing changes. Within one, unticking shows the other levels again
        // but keeps the sum hidden.
        if (views.exercise != ExerciseView::Off)
            views.exercise = on ? ExerciseView::HideAll : ExerciseView::HideSum;
        break;
    default:
        break;
    }
    return views;
}

}  // namespace session
