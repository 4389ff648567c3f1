// The menu of views, one table for the window's context menu and the page's
// Views menu: its entries in order, their words (with the window's
// accelerator marks, "&Slow motion"), the values they set, and the keys of
// the playback commands. Each front end builds its menu from the table and
// asks it what an entry shows and does:
//
//   for (const session::ViewsMenuEntry& entry : session::kViewsMenu)
//       addItem(translate(entry.words), session::isCheckable(entry));
//   ...
//   ticked = session::isChecked(entry, presenter.views());
//   presenter.setViews(session::chosen(entry, presenter.views(), !ticked));
#pragma once

#include "plain_text.h"
#include "view_options.h"

#include "circuit/netlist.h"
#include "schematic/controls.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

enum class ViewsCommand : std::uint8_t {
    Separator,
    SlowMotion,   // check: slow motion at the step time chosen last
    StepTime,     // one of a group: slow motion at `value` ms a step
    Marks,        // check
    ColourBlind,  // check
    Dark,         // check: the dark palette; it and the colour-blind one exclude each other
    Numbers,      // one of a group: circuit::NumberView(value)
    GateDelays,   // check
    PlayOrPause,  // commands of a playback, with their keys
    StepForward,
    StepBack,
    ToStart,
    ToEnd,
    WorstCase,    // gate delays on, then kWorstCase
    TimingGates,  // a submenu: a check item for each gate
    Exercise,     // check
    HideAll,      // check, only during an exercise
};

// How a front end shows an entry of the table: a check item, one of a
// choice (the step times, the number views: one is chosen), a command of
// the playback (with its keys; the page also gives them buttons), another
// command, the submenu of the timing diagram's gates, or a separator.
enum class EntryKind : std::uint8_t { Separator, Check, Choice, Playback, Command, Submenu };

// Each command's kind, and its name: the name a page gives the control it
// builds for it ("slow", "step-forward"), the views' own as the address
// names them where it is one of them. Indexed by ViewsCommand.
struct CommandLook {
    std::string_view name;
    EntryKind kind;
};
inline constexpr std::array<CommandLook, 17> kViewsCommands{{
    {"separator", EntryKind::Separator},
    {"slow", EntryKind::Check},
    {"slow-time", EntryKind::Choice},
    {"marks", EntryKind::Check},
    {"palette", EntryKind::Check},
    {"dark", EntryKind::Check},
    {"numbers", EntryKind::Choice},
    {"delays", EntryKind::Check},
    {"play", EntryKind::Playback},
    {"step-forward", EntryKind::Playback},
    {"step-back", EntryKind::Playback},
    {"to-start", EntryKind::Playback},
    {"to-end", EntryKind::Playback},
    {"worst-case", EntryKind::Command},
    {"timing-gate", EntryKind::Submenu},
    {"exercise", EntryKind::Check},
    {"hide-all", EntryKind::Check},
}};
static_assert(kViewsCommands.size() == std::size_t(ViewsCommand::HideAll) + 1);
constexpr const CommandLook& lookOf(ViewsCommand command) { return kViewsCommands[std::size_t(command)]; }

// Keys by the names a browser gives them (KeyboardEvent.key): "F5", "p",
// "PageDown", "PageUp", "Home", "End"; the window maps each to its key.
struct ViewsMenuEntry {
    ViewsCommand command;
    schematic::Translatable words{};
    int value = 0;
    std::array<std::string_view, 2> keys{};
};

// clang-format off
inline constexpr std::array<ViewsMenuEntry, 26> kViewsMenu{{
    {ViewsCommand::SlowMotion, {TRANSLATABLE("ViewsMenu", "&Slow motion")}},
    {ViewsCommand::StepTime, {TRANSLATABLE("ViewsMenu", "%1 ms per step")}, kPresetStepMilliseconds[0]},
    {ViewsCommand::StepTime, {TRANSLATABLE("ViewsMenu", "%1 ms per step")}, kPresetStepMilliseconds[1]},
    {ViewsCommand::StepTime, {TRANSLATABLE("ViewsMenu", "%1 ms per step")}, kPresetStepMilliseconds[2]},
    {ViewsCommand::StepTime, {TRANSLATABLE("ViewsMenu", "%1 ms per step")}, kPresetStepMilliseconds[3]},
    {ViewsCommand::Separator},
    {ViewsCommand::Marks, {TRANSLATABLE("ViewsMenu", "0 and 1 &marks")}},
    {ViewsCommand::ColourBlind, {TRANSLATABLE("ViewsMenu", "&Colour-blind palette")}},
    {ViewsCommand::Dark, {TRANSLATABLE("ViewsMenu", "Dar&k palette")}},
    {ViewsCommand::Separator},
    {ViewsCommand::Numbers, {TRANSLATABLE("ViewsMenu", "&Unsigned numbers")}, int(circuit::NumberView::Unsigned)},
    {ViewsCommand::Numbers, {TRANSLATABLE("ViewsMenu", "S&igned numbers (two's complement)")},
     int(circuit::NumberView::Signed)},
    {ViewsCommand::Numbers, {TRANSLATABLE("ViewsMenu", "He&x numbers")}, int(circuit::NumberView::Hex)},
    {ViewsCommand::Separator},
    {ViewsCommand::GateDelays, {TRANSLATABLE("ViewsMenu", "&Gate delays")}},
    {ViewsCommand::PlayOrPause, {TRANSLATABLE("ViewsMenu", "&Play or pause")}, 0, {"F5", "p"}},
    {ViewsCommand::StepForward, {TRANSLATABLE("ViewsMenu", "Step &forward")}, 0, {"PageDown"}},
    {ViewsCommand::StepBack, {TRANSLATABLE("ViewsMenu", "Step &back")}, 0, {"PageUp"}},
    {ViewsCommand::ToStart, {TRANSLATABLE("ViewsMenu", "To the s&tart")}, 0, {"Home"}},
    {ViewsCommand::ToEnd, {TRANSLATABLE("ViewsMenu", "To the &end")}, 0, {"End"}},
    {ViewsCommand::WorstCase, {TRANSLATABLE("ViewsMenu", "&Worst case: 3 + 15, press A1")}},
    {ViewsCommand::TimingGates, {TRANSLATABLE("ViewsMenu", "Gates in the timing &diagram")}},
    {ViewsCommand::Separator},
    {ViewsCommand::Exercise, {TRANSLATABLE("ViewsMenu", "Exe&rcise: predict, then press")}},
    {ViewsCommand::HideAll, {TRANSLATABLE("ViewsMenu", "Hide a&ll levels")}},
    {ViewsCommand::Separator},
}};
// clang-format on

// The entry's words in the listener's language: "150 ms per step" for a
// step time; `withMarks` false drops the accelerator marks ("Slow motion"),
// as a page shows them.
std::string wordsOf(const ViewsMenuEntry& entry, std::string (*translate)(const nand_adder::Message&),
                    bool withMarks = true);

// `words` without the window's accelerator marks: "&Slow motion" as "Slow
// motion", "&&" as "&".
std::string withoutMarks(std::string_view words);

// Whether the entry is ticked or chosen as `views` are; false for commands.
bool isCheckable(const ViewsMenuEntry& entry);
bool isChecked(const ViewsMenuEntry& entry, const ViewOptions& views);
// Whether the entry can be used now: hiding all levels only during an
// exercise, the playback's commands only with gate delays or slow motion
// on, the gates of the timing diagram only with gate delays on.
bool isEnabled(const ViewsMenuEntry& entry, const ViewOptions& views);
// The same, the playback's commands only while there is a press to play
// too (`pressToPlay`: one played with slow motion or gate delays on).
bool isEnabled(const ViewsMenuEntry& entry, const ViewOptions& views, bool pressToPlay);

// An entry as the menu shows it now.
struct EntryState {
    bool checked = false;
    bool enabled = false;
    bool operator==(const EntryState&) const = default;
};
// A gate's check item in the submenu of the timing diagram's gates
// (ViewsCommand::TimingGates): ticked while the diagram has the gate's row,
// and chosen only where that changes the diagram: with gate delays on, and
// never for a carry or a sum bit, whose rows every diagram has (ticked).
struct TimingGateItem {
    bool checked = false;
    bool enabled = false;
    bool operator==(const TimingGateItem&) const = default;
};
TimingGateItem timingGateItem(circuit::Net gate, const std::vector<circuit::Net>& picked, const ViewOptions& views);

// The whole menu as every front end shows it: each entry of kViewsMenu
// ticked and enabled, the step time slow motion plays at (or takes when
// switched on) with its words, which is a choice of its own after the
// presets while none of them has it (a step time from the command line or
// the address), and each gate's item in the submenu, by gate number - 1.
struct MenuState {
    std::array<EntryState, kViewsMenu.size()> entries{};
    int stepMilliseconds = kDefaultStepMilliseconds;
    std::string stepWords;       // "70 ms per step", with the window's accelerator marks
    bool otherStepTime = false;  // no preset is the step time: its own choice shows, ticked
    std::array<TimingGateItem, std::size_t(circuit::kGateCount)> gates{};
    bool operator==(const MenuState&) const = default;
};
// While slow motion is off the step times tick the one it takes when
// switched on, `lastStepMilliseconds`.
MenuState menuState(const ViewOptions& views, bool pressToPlay, int lastStepMilliseconds,
                    const std::vector<circuit::Net>& timingGates, std::string (*translate)(const nand_adder::Message&));

// The views after the entry is ticked (`on`) or unticked, or chosen (a
// check ticked as it is already leaves them as they are); for a
// command, `views` as they are. `lastStepMilliseconds` is the step time
// slow motion takes when switched on from its check item.
ViewOptions chosen(const ViewsMenuEntry& entry, ViewOptions views, bool on,
                   int lastStepMilliseconds = kDefaultStepMilliseconds);

}  // namespace session
