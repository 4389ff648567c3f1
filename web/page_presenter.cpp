/*
 * Turns each move of the page into one JSON text: the move goes to m_presenter, and show writes
 * the update that comes back, painting the changed areas into the frame on the way. The parts of
 * the page that stay fixed are written apart, by pageJson. An address is collected first, part by
 * part, in readAddressPart; start then applies it, shows everything and empties the store for
 * another address. Moves return a reference to the text in m_json, so the next move overwrites it,
 * while waveform keeps a text of its own.
 */
#include "page_presenter.h"

#include "translations.h"

#include "circuit/panel.h"
#include "circuit/readouts.h"
#include "schematic/controls.h"
#include "schematic/timing_diagram.h"
#include "session/operands.h"
#include "session/spoken.h"
#include "session/task_list.h"
#include "session/views_menu.h"
#include "waveforms/csv.h"
#include "waveforms/timeline.h"
#include "waveforms/vcd.h"
#include "waveforms/wavejson.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace web {

namespace {

using circuit::Net;
using nand_adder::Message;
using session::ViewsCommand;

// The page's language, as the page handed it in (translations.h).
std::string translate(const Message& message) { return pageTranslations()(message); }

// A text in the page's language with its values: one place that makes the
// message, which keeps the module small.
std::string words(const char* context, const char* text, std::initializer_list<std::string_view> values = {})
{
    Message message{context, text, {}};
    message.values.reserve(values.size());
    for (const std::string_view value : values)
        message.values.emplace_back(value);
    return translate(message);
}

// How the page builds each kind of entry, by name.
std::string_view kindName(session::EntryKind kind)
{
    switch (kind) {
    case session::EntryKind::Check:
        return "check";
    case session::EntryKind::Choice:
        return "choice";
    case session::EntryKind::Playback:
        return "playback";
    case session::EntryKind::Command:
        return "command";
    case session::EntryKind::Submenu:
        return "submenu";
    // Breaks out instead of returning, so that the return after the switch serves the separator
    // and also a value that no case names.
    case session::EntryKind::Separator:
        break;
    }
    return "separator";
}

// Two hex digits per part, the high four bits first: 255, 128, 0 becomes #ff8000.
std::string cssColour(schematic::Rgb colour)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string css = "#";
    for (const std::uint8_t part : {colour.r, colour.g, colour.b}) {
        css += kHex[part >> 4];
        css += kHex[part & 15];
    }
    return css;
}

// 10000 as "10,000": the count of a refusal that came again.
std::string groupedDigits(int number)
{
    std::string digits = std::to_string(number);
    // Going from the right keeps the positions still to come where they were: 1234567 gets a comma
    // at 4, then at 1. Stopping at 0 keeps 100 from starting with a comma.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(std::size_t(at), 1, ',');
    return digits;
}

// The schematic counts gates from 0, the page from 1.
int gateNumber(Net gate) { return schematic::gateNumber(gate) + 1; }

// The refusals said in full before only their number is: the notice stays
// a line or two whatever the address holds.
constexpr std::size_t kRefusalsSaidInFull = 3;

}  // namespace

// The first frame is painted here, so there is a whole picture before any move is made. The pixels
// behind the frame and the span belong to the caller and have to outlive the presenter.
PagePresenter::PagePresenter(const schematic::FrameBuffer& frame, std::span<std::uint32_t> timingPixels)
    : m_presenter(translate), m_frame(frame), m_timingPixels(timingPixels)
{
    schematic::paintSchematic(m_frame, m_presenter.session().panel(), m_presenter.session().view());
}

// Reads fixed tables and the page's translations but no state of a presenter, so it can be called
// without one. The translations have to be in place before the call, because the words are put
// into the text here.
std::string PagePresenter::pageJson(int textInBytes)
{
    JsonWriter json;
    json.beginObject();
    json.key("textInBytes");
    json.number(textInBytes);
    json.key("scoreNotSaved");
    json.string(words(TRANSLATABLE("Page", "The course site did not take the score: it is not saved.")));
    json.key("width");
    json.number(schematic::kDrawingWidth);
    json.key("height");
    json.number(schematic::kDrawingHeight);
    json.key("timingWidth");
    json.number(kLargestTimingDiagram.width);
    // Said once where the system asks for reduced motion.
    json.key("still");
    json.string(words(TRANSLATABLE("Page",
                                   "Reduced motion: a playback waits at its first step; Page Down steps on, "
                                   "P plays.")));
    json.key("buttonSize");
    json.number(schematic::kButtonSize);
    json.key("buttonFont");
    json.number(schematic::kButtonFontPixelHeight);
    json.key("buttons");
    json.beginArray();
    // Buttons and labels are numbered from 1. Their objects carry no number, so the place in the
    // array is what tells the page which one it has.
    for (int button = 1; button <= circuit::kButtonCount; ++button) {
        const schematic::SceneEntry& place = schematic::controlPlace(schematic::ItemKind::Button, button);
        json.beginObject();
        json.key("name");
        json.string(translate(schematic::buttonName(button)));
        json.key("operand");
        json.string(std::string(1, circuit::operandOf(circuit::inputOfButton(button))));
        json.key("left");
        json.number(place.x);
        json.key("top");
        json.number(place.y);
        json.endObject();
    }
    json.endArray();
    json.key("labels");
    json.beginArray();
    for (int label = 1; label <= circuit::kLabelCount; ++label) {
        const schematic::SceneEntry& place = schematic::controlPlace(schematic::ItemKind::Label, label);
        // Labels count from 1, the table of looks from 0.
        const schematic::LabelLook& look = schematic::kLabelLooks[std::size_t(label - 1)];
        json.beginObject();
        json.key("left");
        json.number(place.x);
        json.key("top");
        json.number(place.y);
        json.key("size");
        json.number(look.pixelHeight);
        json.key("bold");
        json.boolean(look.bold);
        json.key("readout");
        json.boolean(schematic::isReadout(look));
        // "A", "B" and "LSB" only say what the drawing shows anyway.
        json.key("read");
        json.boolean(look.meaning.text != nullptr);
        // The field is written for the sum's labels alone, whose numbers follow one another from
        // kLabelSumBit0; on any other label it is absent. The first of them gives bit 0.
        if (label >= circuit::kLabelSumBit0 && label < circuit::kLabelSumBit0 + session::kSumBitCount) {
            json.key("sumBit");
            json.number(label - circuit::kLabelSumBit0);
        }
        json.endObject();
    }
    json.endArray();
    json.key("stages");
    json.beginArray();
    for (int stage = 0; stage < session::kStageCount; ++stage)
        json.string(session::stageText(stage, translate));
    json.endArray();
    json.key("gates");
    json.beginArray();
    for (const circuit::Gate& gate : circuit::kGates) {
        json.beginObject();
        json.key("name");
        json.string(circuit::netName(gate.output));
        json.key("stage");
        json.number(session::stageOf(gate.output));
        json.endObject();
    }
    json.endArray();
    json.key("menu");
    json.beginArray();
    // The order matters: an entry is written without a number, and the page names it to choose by
    // its place in this array.
    for (const session::ViewsMenuEntry& entry : session::kViewsMenu) {
        json.beginObject();
        json.key("command");
        json.string(session::lookOf(entry.command).name);
        json.key("kind");
        json.string(kindName(session::lookOf(entry.command).kind));
        json.key("words");
        json.string(session::wordsOf(entry, translate, false));
        json.key("value");
        json.number(entry.value);
        json.key("keys");
        json.beginArray();
        // Empty key slots are skipped, so an entry without keys gets an empty array.
        for (const std::string_view key : entry.keys)
            if (!key.empty())
                json.string(key);
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text();
}

// Sorts the name into language, operand, task list or view, in that order, and gives anything else
// back as the host's before any state is touched. What is taken is only stored here; it reaches
// m_presenter in start.
PagePresenter::AddressPart PagePresenter::readAddressPart(std::string_view name,
                                                          const std::optional<std::string>& value, bool inFragment)
{
    if (!inFragment && name == kLanguagePart)
        return readLanguage(value);
    // The names a and b mean operands just in the fragment. In the query they go through the tests
    // for a list and a view like any other name.
    const bool operand = inFragment && (name == "a" || name == "b");
    const bool tasks = !operand && session::isTaskListOption(name);
    if (!operand && !tasks && !session::isViewOption(name))
        return AddressPart::Hosts;
    // "--slow" is "slow" again.
    std::string_view bare = name;
    while (!bare.empty() && bare.front() == '-')
        bare.remove_prefix(1);
    // Gets the name without its dashes, so that --slow and slow count as the same name. A refusal
    // from here skips the reading below, and the value stored earlier stays as it was.
    std::optional<Message> refused = m_given.take(bare);
    if (operand) {
        // The comparison serves as the index: false is 0 for A, true is 1 for B. A missing value
        // is read as an empty text.
        if (!refused)
            refused
                = session::readOperand(name, value.value_or(std::string()), m_startOperands[std::size_t(name == "b")]);
        // The first bad operand is enough to keep, because start then drops both: a taken as 3 and
        // b refused still begin at 0 + 0.
        if (refused && m_badStart.empty())
            m_badStart = words(TRANSLATABLE("Page", "Started at 0 + 0: %1"), {translate(*refused)});
        return refused ? AddressPart::Refused : AddressPart::Taken;
    }
    if (!refused && tasks) {
        // The query writes a plus as a space, as a form does: a list is
        // given back its plus signs.
        std::string list = value.value_or("");
        std::replace(list.begin(), list.end(), ' ', '+');
        refused = session::readTaskList(name, list, m_tasks);
    } else if (!refused) {
        // A view gets the optional itself, unlike the operands and the list, so a name without a
        // value stays distinct from one with an empty value.
        refused = session::setViewOption(m_addressViews, name, value);
    }
    // Refused operands have returned above: they are told through m_badStart, not among the parts
    // left off.
    if (refused) {
        leaveOff(*refused);
        return AddressPart::Refused;
    }
    return AddressPart::Taken;
}

// Counts refusals by their translated line, so a bad part repeated many times costs one entry and
// a number. Entries keep the order in which they first came, and that decides which ones
// refusalLines says in full.
void PagePresenter::leaveOff(const Message& refused)
{
    const std::string line = translate(refused);
    const auto known = std::find_if(m_refusals.begin(), m_refusals.end(),
                                    [&line](const auto& refusal) { return refusal.first == line; });
    if (known != m_refusals.end())
        ++known->second;
    else
        m_refusals.emplace_back(line, 1);
}

namespace {
// A language tag's language in lower case, as the page reads it: "cs" of
// "CS" and "cs-CZ".
std::string languageCode(std::string_view tag)
{
    // Without a hyphen find gives npos, and substr then takes the whole tag. Just A to Z are
    // lowered below, whatever the locale.
    std::string code(tag.substr(0, tag.find('-')));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return code;
}
}  // namespace

// The page's language is chosen by the page before the module starts, from
// the same list and by the same reading of a tag; here a language it does not speak is said, as every other
// value the address asks for in vain. The part stays the host's, kept in
// the query, where the page looks for it.
PagePresenter::AddressPart PagePresenter::readLanguage(const std::optional<std::string>& value)
{
    // Claimed before the value is looked at: a refusal here skips the search of the list and goes
    // straight to leaveOff.
    std::optional<Message> refused = m_given.take(kLanguagePart);
    const std::string languages = NAND_ADDER_PAGE_LANGUAGES;
    if (!refused) {
        bool spoken = false;
        // Walks the comma-separated list piece by piece, the end of the text closing the last one.
        // For a list cs,en the pieces are 0 to 2 and 3 to 5; then start is 6, past the size of 5,
        // and the loop ends. A missing value matches no piece.
        for (std::size_t start = 0; start <= languages.size() && !spoken;) {
            const std::size_t end = std::min(languages.find(',', start), languages.size());
            spoken = value && languageCode(*value) == std::string_view(languages).substr(start, end - start);
            start = end + 1;
        }
        if (spoken)
            return AddressPart::Hosts;
        std::string listed = languages;
        // Goes on two characters later, behind the comma and the space just written. Searching
        // from the same comma would find it again without end.
        for (std::size_t comma = listed.find(','); comma != std::string::npos; comma = listed.find(',', comma + 2))
            listed.replace(comma, 1, ", ");
        refused = Message{TRANSLATABLE("Page", "%1: %2 is not one of %3"),
                          {std::string(kLanguagePart), nand_adder::quoted(value.value_or("")), listed}};
    }
    leaveOff(*refused);
    return AddressPart::Refused;
}

// Puts the bad start first when there is one. The notice in show counts on that place to leave it
// out of the parts left off.
std::vector<std::string> PagePresenter::refusalLines() const
{
    std::vector<std::string> lines;
    if (!m_badStart.empty())
        lines.push_back(m_badStart);
    int more = 0;
    for (std::size_t i = 0; i < m_refusals.size(); ++i) {
        const auto& [line, times] = m_refusals[i];
        // Beyond the first three different refusals just their number is told, repeats included:
        // refusals met 1, 2, 1, 1 and 4 times give three lines and then a count of 5 more.
        if (i >= kRefusalsSaidInFull)
            more += times;
        else if (times > 1)
            lines.push_back(words(TRANSLATABLE("Page", "%1 (%2 times)"), {line, groupedDigits(times)}));
        else
            lines.push_back(line);
    }
    if (more > 0)
        lines.push_back(words(TRANSLATABLE("Page", "and %1 more"), {groupedDigits(more)}));
    return lines;
}

// Applies the stored address, views before operands before the task list, and then shows the whole
// state. It can run again for a new address, since all it used is reset at the end.
const std::string& PagePresenter::start()
{
    // Views the address did not name are at their defaults in m_addressViews, so a second start
    // takes back what an earlier address had set.
    m_presenter.setViews(m_addressViews);
    if (!m_badStart.empty())
        m_startOperands = {0, 0};
    // The update this returns is not used, because the one built below has everything written
    // anyway.
    m_presenter.setOperands(m_startOperands[0], m_startOperands[1]);
    m_presenter.startTaskList(std::move(m_tasks));
    // Moving from a list does not by itself promise an empty one, so it is emptied here for the
    // next address.
    m_tasks.clear();
    session::Update update;
    update.shown.wholeDrawing = true;
    // The update is made by hand, so the lines to speak are added by hand too: the open task
    // first, then the overflow.
    if (m_presenter.session().isPredicting())
        update.spoken.push_back(m_presenter.exercisePanel().task);
    if (!m_presenter.overflowLine().empty())
        update.spoken.push_back(m_presenter.overflowLine());
    // Has to come before the resets below, since show still reads m_refusals and m_badStart. The
    // reference stays good through them, as it points at the text in m_json.
    const std::string& started = show(update, true);
    m_addressViews = {};
    m_startOperands = {};
    m_given = {};
    m_refusals.clear();
    m_badStart.clear();
    return started;
}

// Repaints the frame and writes the rectangles that were repainted, so the page copies just those.
// The array is flat, four numbers to a rectangle: x, y, width, height. When nothing changed it is
// still written, but empty.
void PagePresenter::paint(const session::Shown& shown)
{
    const session::PressSession& session = m_presenter.session();
    m_json.key("areas");
    m_json.beginArray();
    const auto rect = [this](schematic::Rect area) {
        for (const int number : {area.x, area.y, area.width, area.height})
            m_json.number(number);
    };
    if (shown.wholeDrawing) {
        schematic::paintSchematic(m_frame, session.panel(), session.view());
        rect(m_frame.bounds());
    } else if (shown.areas.count > 0) {
        schematic::repaintChangedAreas(m_frame, session.panel(), shown.areas, session.view());
        // Clipped to the frame, so that the page is given no rectangle reaching outside the pixels
        // there are.
        for (int i = 0; i < shown.areas.count; ++i)
            rect(shown.areas.area(i).intersected(m_frame.bounds()));
    }
    m_json.endArray();
}

// Leaves out a field when none of its captions changed, so an absent field means that the page
// keeps what it has. Entries start with their number, counted from 1, because a partial list has
// gaps and the place in it tells nothing.
void PagePresenter::writeCaptions(const session::Shown& shown, bool everything)
{
    const session::PressSession& session = m_presenter.session();
    if (everything || shown.changedButtons != 0) {
        m_json.key("buttons");
        m_json.beginArray();
        for (int button = 1; button <= circuit::kButtonCount; ++button) {
            if (!everything && !shown.buttonCaptionChanged(button))
                continue;
            m_json.beginArray();
            m_json.number(button);
            m_json.string(session.panel().buttonCaption(button));
            m_json.boolean(session.panel().level(circuit::inputOfButton(button)));
            m_json.endArray();
        }
        m_json.endArray();
    }
    if (everything || shown.changedLabels != 0) {
        m_json.key("labels");
        m_json.beginArray();
        for (int label = 1; label <= circuit::kLabelCount; ++label) {
            if (!everything && !shown.labelCaptionChanged(label))
                continue;
            m_json.beginArray();
            m_json.number(label);
            m_json.string(schematic::shownLabelCaption(session.panel(), session.view(), label));
            m_json.string(m_presenter.readoutText(label));
            m_json.endArray();
        }
        m_json.endArray();
    }
}

// The gates' texts that the update changed, all of them for everything.
void PagePresenter::writeGates(const session::Update& update, bool everything)
{
    if (!everything && update.gateTexts.empty())
        return;
    m_json.key("gates");
    m_json.beginArray();
    // Takes the gate counted from 0, as both the presenter's table and the update's pairs have it,
    // and writes it counted from 1.
    const auto write = [this](int gate, const std::string& text) {
        m_json.beginArray();
        m_json.number(gate + 1);
        m_json.string(text);
        m_json.endArray();
    };
    // The full list comes from the presenter's table, the partial one from the texts the update
    // carries.
    if (everything) {
        for (std::size_t gate = 0; gate < circuit::kGates.size(); ++gate)
            write(int(gate), m_presenter.gateTexts()[gate]);
    } else {
        for (const auto& [gate, text] : update.gateTexts)
            write(gate, text);
    }
    m_json.endArray();
}

// Writes the whole panel whenever it is called, even if a single bit changed, so the page can
// replace the old one without merging.
void PagePresenter::writeExercise()
{
    const session::ExercisePanel& panel = m_presenter.exercisePanel();
    m_json.key("exercise");
    m_json.beginObject();
    m_json.key("shown");
    m_json.boolean(panel.shown);
    m_json.key("predicting");
    m_json.boolean(panel.predicting);
    m_json.key("task");
    m_json.string(panel.task);
    m_json.key("bits");
    m_json.beginArray();
    // Highest bit first, as a binary number is read: five bits go out as 4, 3, 2, 1, 0. The page
    // has to count back from the end to find a bit's number.
    for (int bit = session::kSumBitCount - 1; bit >= 0; --bit) {
        const session::Mark mark = panel.sumBitMarks[std::size_t(bit)];
        m_json.beginArray();
        m_json.string(panel.sumBits[std::size_t(bit)]);
        // A mark other than right or wrong goes out as an empty text.
        m_json.string(mark == session::Mark::Right ? "right" : mark == session::Mark::Wrong ? "wrong" : "");
        m_json.string(panel.sumBitNames[std::size_t(bit)]);
        m_json.endArray();
    }
    m_json.endArray();
    m_json.key("sum");
    m_json.string(panel.sum);
    m_json.key("gates");
    m_json.beginArray();
    for (const session::ExercisePanel::Gate& gate : panel.gates) {
        m_json.beginArray();
        m_json.number(gateNumber(gate.net));
        m_json.string(gate.shown);
        m_json.endArray();
    }
    m_json.endArray();
    m_json.key("gatesText");
    m_json.string(panel.gatesLine);
    // A note on a move not taken stands where the verdict will.
    m_json.key("verdict");
    m_json.string(panel.note.empty() ? panel.verdict : panel.note);
    m_json.key("tally");
    m_json.string(panel.tally);
    m_json.endObject();
}

// Paints the diagram before writing the field that tells its size, so the pixels are ready when
// the page reads the text. The picture itself is not in the JSON, just its measures and words.
void PagePresenter::writeTiming()
{
    const session::TimingPanel& panel = m_presenter.timingPanel();
    // Without a press the size stays 0 by 0. The pixels of the last diagram are left standing, and
    // the size tells the page that none of them count.
    m_timingSize = {};
    if (panel.press != nullptr) {
        const schematic::Size size = schematic::timingDiagramSize(*panel.press, panel.options);
        // The pixel storage is made for kLargestTimingDiagram, so the size is cut to it in each
        // direction; the buffer handed to the painter then claims no more pixels than there are.
        m_timingSize
            = {std::min(size.width, kLargestTimingDiagram.width), std::min(size.height, kLargestTimingDiagram.height)};
        // The shown width is also given as the row length, so rows follow one another without
        // gaps, however small the diagram is within its storage.
        schematic::paintTimingDiagram({m_timingPixels.data(), m_timingSize.width, m_timingSize.height,
                                       m_timingSize.width, schematic::PixelOrder::RgbaBytes},
                                      *panel.press, panel.options);
    }
    m_json.key("timing");
    m_json.beginObject();
    m_json.key("shown");
    m_json.boolean(panel.shown);
    m_json.key("width");
    m_json.number(m_timingSize.width);
    m_json.key("height");
    m_json.number(m_timingSize.height);
    m_json.key("counter");
    m_json.string(panel.counter);
    m_json.key("rows");
    m_json.beginArray();
    for (const std::string& row : panel.rows)
        m_json.string(row);
    m_json.endArray();
    m_json.key("picked");
    m_json.beginArray();
    // A number and its name come from the same place in two lists, so the loop stops at the end of
    // the shorter one.
    for (std::size_t i = 0; i < panel.options.extraRows.size() && i < panel.pickedNames.size(); ++i) {
        m_json.beginArray();
        m_json.number(gateNumber(panel.options.extraRows[i]));
        m_json.string(panel.pickedNames[i]);
        m_json.endArray();
    }
    m_json.endArray();
    m_json.key("download");
    // The file name needs the button and the operands, not the levels, so an empty list of nets
    // will do. A timeline of one press has its span at 0.
    m_json.string(panel.press != nullptr ? waveforms::fileStem(waveforms::timelineOf(*panel.press, {}).presses[0])
                                         : std::string());
    m_json.endObject();
}

// Writes the file from the press the timing panel shows now. The text is kept apart from m_json,
// so asking for a download leaves the text of the last move as it was. With no press it comes back
// empty.
const std::string& PagePresenter::waveform(WaveformFormat format)
{
    m_waveform.clear();
    const session::TimingPanel& panel = m_presenter.timingPanel();
    if (panel.press == nullptr)
        return m_waveform;
    // Takes its nets from the diagram's rows, the picked gates among them, so that the file
    // carries the signals of the picture in the same order.
    const waveforms::Timeline timeline
        = waveforms::timelineOf(*panel.press, schematic::timingRows(panel.options.extraRows));
    switch (format) {
    case WaveformFormat::Vcd:
        // The page names itself; the rest is what the snapshot tool writes.
        m_waveform = waveforms::vcdOf(timeline, "nand-adder page " NAND_ADDER_VERSION);
        break;
    case WaveformFormat::WaveJson:
        m_waveform = waveforms::waveJsonOf(timeline);
        break;
    case WaveformFormat::Csv:
        m_waveform = waveforms::csvOf(timeline);
        break;
    }
    return m_waveform;
}

void PagePresenter::writeViews()
{
    const session::ViewOptions& views = m_presenter.views();
    const session::MenuState& menu = m_presenter.menu();
    m_json.key("views");
    m_json.beginObject();
    m_json.key("menu");
    m_json.beginArray();
    // The pairs of checked and enabled carry no name: their place ties them to the menu entries
    // that pageJson listed.
    for (const session::EntryState& entry : menu.entries) {
        m_json.beginArray();
        m_json.boolean(entry.checked);
        m_json.boolean(entry.enabled);
        m_json.endArray();
    }
    m_json.endArray();
    // The step time slow motion plays at, which the address may have set
    // to one the menu does not offer.
    m_json.key("step");
    m_json.beginArray();
    m_json.number(menu.stepMilliseconds);
    m_json.string(session::withoutMarks(menu.stepWords));
    m_json.endArray();
    // The window's colour, its text's and the readouts' in the palette.
    const schematic::PaletteColours& colours = schematic::paletteColours(views.palette);
    m_json.key("colours");
    m_json.beginArray();
    for (const schematic::Rgb colour : {colours.background, colours.ink, colours.readout})
        m_json.string(cssColour(colour));
    m_json.endArray();
    m_json.key("dark");
    m_json.boolean(views.palette == schematic::Palette::Dark);
    m_json.endObject();
}

// Gives the state in the form the address is read in, with a and b as the operand names
// readAddressPart knows. A = 3, B = 15 and an empty viewsQuery give a=3&b=15, without a trailing
// ampersand.
std::string PagePresenter::address() const
{
    const circuit::Panel& panel = m_presenter.session().panel();
    const std::string views = session::viewsQuery(m_presenter.views());
    return "a=" + std::to_string(circuit::operandA(panel)) + "&b=" + std::to_string(circuit::operandB(panel))
        + (views.empty() ? "" : "&" + views);
}

// Writes one update as the text a move returns. The fields areas, spoken, playing and ms are in
// all of them; the others come when something changed. The flag everything forces those too,
// except step, which needs a running playback, and score.
const std::string& PagePresenter::show(const session::Update& update, bool everything)
{
    const session::PressSession& session = m_presenter.session();
    m_json.clear();
    m_json.beginObject();
    // The flag everything does not reach the painting, which goes by the update alone; that is why
    // start sets wholeDrawing itself.
    paint(update.shown);
    writeCaptions(update.shown, everything);
    writeGates(update, everything);
    m_json.key("spoken");
    m_json.beginArray();
    for (const std::string& line : update.spoken)
        m_json.string(line);
    m_json.endArray();
    m_json.key("playing");
    m_json.boolean(session.isPlaying());
    m_json.key("ms");
    m_json.number(session.stepMilliseconds());
    if (session.isPlaying()) {
        m_json.key("step");
        m_json.string(m_presenter.playbackLine());
    }
    if (everything || update.overflowChanged) {
        m_json.key("overflow");
        m_json.string(m_presenter.overflowLine());
    }
    if (everything || update.exerciseChanged)
        writeExercise();
    if (everything || update.timingChanged)
        writeTiming();
    // A changed menu is reason enough, because the field holds the states of its entries beside
    // the step time and the colours.
    if (everything || update.viewsChanged || update.menuChanged)
        writeViews();
    // Not forced by everything: a score goes out with the update that made it, so a full update
    // does not report an old one again.
    if (update.scored) {
        const session::TaskScore score = m_presenter.lastScore();
        m_json.key("score");
        m_json.beginObject();
        const auto text = [this](const char* key, const std::string& value) {
            m_json.key(key);
            m_json.string(value);
        };
        const auto number = [this](const char* key, int value) {
            m_json.key(key);
            m_json.number(value);
        };
        text("task", score.task);
        text("response", score.response);
        text("answer", score.answer);
        text("progress", score.progress);
        number("right", score.right);
        number("total", score.checked);
        number("list", score.listLength);
        m_json.key("correct");
        m_json.boolean(score.correct);
        m_json.key("done");
        m_json.boolean(score.listDone);
        m_json.endObject();
    }
    // Built anew for each update and compared with the last one sent, so a change is noticed
    // whichever move caused it, and a move that alters neither operands nor views sends no
    // address.
    std::string now = address();
    if (everything || now != m_address) {
        m_json.key("address");
        m_json.string(now);
        m_address = std::move(now);
    }
    if (everything) {
        const std::vector<std::string> lines = refusalLines();
        std::string leftOff;
        for (std::size_t i = m_badStart.empty() ? 0 : 1; i < lines.size(); ++i)
            leftOff += (leftOff.empty() ? "" : "; ") + lines[i];
        // With a bad start and two refusals the notice reads as the start's line, a full stop, and
        // then the two lines joined by a semicolon behind the words for what was left off.
        std::string notice = m_badStart;
        if (!leftOff.empty())
            notice += (notice.empty() ? "" : ". ") + words(TRANSLATABLE("Page", "Left off: %1"), {leftOff});
        m_json.key("notice");
        m_json.string(notice);
        // The same lines one by one, the bad start among them, for a reader that wants them apart.
        m_json.key("warnings");
        m_json.beginArray();
        for (const std::string& line : lines)
            m_json.string(line);
        m_json.endArray();
    }
    m_json.endObject();
    return m_json.text();
}

// The pattern of the moves below: the presenter makes the move and show writes what changed. The
// button has to be 1 to 8 here; adder_press turns other numbers away before the call.
const std::string& PagePresenter::press(int button, bool focusMoved)
{
    return show(m_presenter.press(button, focusMoved));
}

const std::string& PagePresenter::advance() { return show(m_presenter.advance()); }
const std::string& PagePresenter::finish() { return show(m_presenter.finish()); }

// The entry has to lie within the menu, as the cast would make a huge index of a negative number;
// adder_choose checks it first.
const std::string& PagePresenter::choose(int entry, bool on)
{
    return show(m_presenter.chooseEntry(std::size_t(entry), on));
}

// Gates arrive as nets. The C interface has already checked the page's gate number and turned it
// into the net of that gate's output.
const std::string& PagePresenter::clickGate(Net gate) { return show(m_presenter.clickGate(gate)); }
const std::string& PagePresenter::toggleTimingGate(Net gate) { return show(m_presenter.toggleTimingGate(gate)); }
const std::string& PagePresenter::setOperands(int a, int b) { return show(m_presenter.setOperands(a, b)); }
const std::string& PagePresenter::cycleSumBit(int bit) { return show(m_presenter.cycleSumBit(bit)); }
const std::string& PagePresenter::typeSum(std::string_view typed) { return show(m_presenter.typeSum(typed)); }
const std::string& PagePresenter::cycleGate(Net gate) { return show(m_presenter.cycleGate(gate)); }
const std::string& PagePresenter::check(std::string_view typed) { return show(m_presenter.check(typed)); }
const std::string& PagePresenter::nextTask(std::uint32_t randomBits) { return show(m_presenter.nextTask(randomBits)); }
// The kept progress goes to the presenter as it came, and the outcome returns as an ordinary
// update, so the page needs no separate handling for it.
const std::string& PagePresenter::resume(std::string_view progress)
{
    return show(m_presenter.resumeTaskList(progress));
}

}  // namespace web
