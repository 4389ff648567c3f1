// The page's side of the presenter: it hands each of the page's moves to the
// core's session::Presenter, paints what the update names into the page's
// frame (and the timing diagram into its own pixels), and writes the whole
// update as one JSON text that the page copies out as it stands:
//
//   web::PagePresenter presenter(frame, timingPixels);
//   const std::string& update = presenter.press(4, false);
//   // {"areas":[x,y,w,h,...],"buttons":[[4,"1"]],"labels":[[13,"9","sum: 9"],...],
//   //  "gates":[[1,"N1_0: NAND of A0 = 1, B0 = 0, output 1"],...],
//   //  "spoken":["A bit 0 is 1. A 9 plus B 0 equals 9."],"playing":false,"ms":150,...}
//
// The fields of an update, each there only when it changed unless said:
//   areas     always: rectangles {x, y, width, height} repainted in the frame
//   buttons   [button 1..8, caption, pressed]
//   labels    [label 1..13, caption as shown, what a screen reader reads]
//   gates     [gate 1..32, its text for a screen reader, a hidden level "?"]
//   spoken    always: the lines to say, in order, each once
//   playing   always: whether the page's clock should call advance() after ms
//   ms        always: the step time
//   step      while playing: "Playing: step 3 of 23"
//   overflow  the signed view's line on the sum, "" when there is none
//   exercise  {shown, predicting, task, bits: [[caption, mark, name] for sum
//             bits 4..0], sum, gates: [[gate, "N1_0 = 0"]], gatesText,
//             verdict, tally}; mark is "right", "wrong" or ""
//   timing    {shown, width, height (0: no diagram), counter, rows,
//             picked: [[gate, "M2_2 (shown)"]], download: the press's
//             file name without its extension, "nand-adder-a03-b15-A1",
//             "" while no press shows (waveform() has none)}
//   views     {menu: [[checked, enabled] for each kViewsMenu entry], step:
//             [ms, "70 ms per step"] (the step time slow motion plays at),
//             colours: [window, text, readouts] as CSS colours of the
//             palette, dark: whether it is the dark one}
//   address   the state and views as an address fragment, "a=7&b=1&marks"
//   score     after a task is checked: {task: "3+15:A1", correct, right,
//             total (the tasks checked), list (its length, 0 without one),
//             done (the list is), response: "1?000", answer: "10000",
//             progress (to resume by)}
//   notice, warnings   (start() alone) what the address
//             asked for in vain: one line to show, and each refusal
//
// Every text is in the page's language (translations.h).
#pragma once

#include "json_writer.h"

#include "option_reader.h"
#include "plain_text.h"
#include "schematic/painter.h"
#include "schematic/timing_diagram.h"
#include "session/presenter.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// The timing diagram's largest size: the longest press (ten gate delays)
// with a row for every gate besides the standard ones.
inline constexpr schematic::Size kLargestTimingDiagram = schematic::timingDiagramSize(
    int(schematic::kTimingRows.size()) + circuit::kGateCount, circuit::kMostGateDelays + 1);

// The query's part that names the page's language (?lang=cs).
inline constexpr std::string_view kLanguagePart = "lang";

class PagePresenter {
public:
    // `frame` is the drawing's frame, `timingPixels` room for the largest
    // timing diagram (kLargestTimingDiagram), both in the canvas's byte order.
    PagePresenter(const schematic::FrameBuffer& frame, std::span<std::uint32_t> timingPixels);

    // What the page builds once, as JSON: the frame's size, the widest
    // timing diagram's (timingWidth), the window's
    // colour, the buttons and labels with their places and looks, the gates
    // and stages for a screen reader, the views menu (kViewsMenu: command,
    // words, the view's name and value, keys), `textInBytes`, the most
    // bytes a text handed in holds, and `scoreNotSaved`, what the page says
    // once when a course site will not take the score.
    static std::string pageJson(int textInBytes);

    const session::Presenter& presenter() const { return m_presenter; }
    schematic::Size timingSize() const { return m_timingSize; }

    // The address, part by part in its order, before start(): a view
    // option (a name of kViewOptionNames, dashes ignored) is noted, and a
    // value it refuses is left off; in the fragment, "a" and "b" are the
    // operands to start from, and the first bad one starts the page at
    // 0 + 0; "tasks" is a teacher's list (session/task_list.h), a space
    // in it a plus, played from the start; each of these names once, as on
    // the command line (nand_adder::GivenOnce); "lang" in the query is the
    // page's language, refused where the page does not speak it, else the
    // host's; every other name is the host's business, which the page keeps
    // in its address as it was.
    enum class AddressPart { Refused, Taken, Hosts };
    AddressPart readAddressPart(std::string_view name, const std::optional<std::string>& value, bool inFragment);

    // Sets the views and the operands the address asked for (0 + 0 after a
    // bad one), then returns everything as one update: every caption and
    // gate, the panels, the views, the address's notice; the exercise's
    // task is said while its prediction is open, and the signed view's
    // overflow line. The page calls it after its address, at the start and
    // again whenever the address's fragment changes: each reading starts
    // from every view off, so the page shows what the address names.
    const std::string& start();

    // The moves; each returns its update, valid until the next move.
    // `focusMoved`: the click brought the focus to the button, which says its bit.
    const std::string& press(int button, bool focusMoved);
    const std::string& advance();
    const std::string& finish();
    // The entry of kViewsMenu ticked (`on`) or unticked, chosen or used;
    // an entry not enabled now changes nothing.
    const std::string& choose(int entry, bool on);
    const std::string& toggleTimingGate(circuit::Net gate);
    // What a click on the gate's symbol means (session::Presenter::clickGate).
    const std::string& clickGate(circuit::Net gate);
    const std::string& setOperands(int a, int b);
    const std::string& cycleSumBit(int bit);
    const std::string& typeSum(std::string_view typed);
    const std::string& cycleGate(circuit::Net gate);
    const std::string& check(std::string_view typed);
    const std::string& nextTask(std::uint32_t randomBits);
    // The list where a host kept its progress (TaskScore::progress).
    const std::string& resume(std::string_view progress);

    // The press the timing diagram shows, its rows as data, as the snapshot
    // tool's --waveform writes them (waveforms/); "" while no press shows,
    // as under an open prediction. Valid until the next call of it.
    enum class WaveformFormat { Vcd, WaveJson, Csv };
    const std::string& waveform(WaveformFormat format);

private:
    const std::string& show(const session::Update& update, bool everything = false);
    void paint(const session::Shown& shown);
    void writeCaptions(const session::Shown& shown, bool everything);
    void writeGates(const session::Update& update, bool everything);
    void writeExercise();
    void writeTiming();
    void writeViews();
    std::string address() const;
    // What the address asked for in vain: the bad start, then each refusal
    // with how often it came, past the first few only their number.
    std::vector<std::string> refusalLines() const;
    void leaveOff(const nand_adder::Message& refused);
    AddressPart readLanguage(const std::optional<std::string>& value);

    session::Presenter m_presenter;
    schematic::FrameBuffer m_frame;
    std::span<std::uint32_t> m_timingPixels;
    schematic::Size m_timingSize{};
    JsonWriter m_json;
    std::string m_address;   // as sent last
    std::string m_waveform;  // as waveform() made it last

    // What the address asked for in vain, in order, with how often.
    std::vector<std::pair<std::string, int>> m_refusals;
    std::string m_badStart;
    // What the address read so far asks for.
    session::ViewOptions m_addressViews;
    std::array<int, 2> m_startOperands{};        // a and b
    std::vector<session::ExerciseTask> m_tasks;  // the address's list
    nand_adder::GivenOnce m_given;
};

}  // namespace web
