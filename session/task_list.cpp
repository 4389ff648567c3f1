/*
 * Converts exercise tasks between text and ExerciseTask values, and saves and restores progress
 * through a list. Reading splits at commas and is all or nothing: one bad task refuses the whole
 * list. A progress line is the list's text followed by two counts, and resuming compares that text
 * with the one written for the exercise's own list, so a change to how tasks are written makes
 * earlier progress lines stop matching.
 */
#include "task_list.h"

#include "circuit/gate_delays.h"
#include "circuit/netlist.h"
#include "circuit/panel.h"
#include "circuit/readouts.h"
#include "operands.h"

#include <algorithm>
#include <charconv>

namespace session {

namespace {
std::string_view withoutDashes(std::string_view name)
{
    while (!name.empty() && name.front() == '-')
        name.remove_prefix(1);
    return name;
}

// A0..A3, B0..B3 (a or b too): the button that sets that bit.
std::optional<int> buttonNamed(std::string_view text)
{
    for (int button = 1; button <= circuit::kButtonCount; ++button) {
        const std::string_view name = circuit::netName(circuit::inputOfButton(button));
        // The length test comes first so that both characters exist. Setting bit 0x20 folds an
        // ASCII capital to its small letter, so 'A' and 'a' match; the digit must match exactly.
        if (text.size() == 2 && (text[0] | 0x20) == (name[0] | 0x20) && text[1] == name[1])
            return button;
    }
    return std::nullopt;
}

// A+B or A+B:BUTTON, each operand one or two decimal digits making 0..kLargestOperand.
std::optional<ExerciseTask> readTask(std::string_view text)
{
    ExerciseTask task;
    std::size_t at = 0;
    // Reads from the shared position and leaves it after the digits. At most two are taken, so
    // "123" stops before the 3 and the missing '+' then refuses the task; "16" is read but is over
    // the limit, and no digit at all fails too.
    const auto operand = [&text, &at](int& value) {
        const std::size_t from = at;
        value = 0;
        while (at < text.size() && at - from < 2 && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0');
        return at > from && value <= kLargestOperand;
    };
    if (!operand(task.a) || at == text.size() || text[at] != '+')
        return std::nullopt;
    ++at;
    if (!operand(task.b))
        return std::nullopt;
    if (at == text.size())
        return task;
    // Everything after the colon must name a button, so "3+15:A1x" is refused, as is any other
    // character in place of the colon.
    const std::optional<int> button = text[at] == ':' ? buttonNamed(text.substr(at + 1)) : std::nullopt;
    if (!button)
        return std::nullopt;
    task.button = *button;
    return task;
}

std::string bitsText(const std::array<std::optional<bool>, kSumBitCount>& bits)
{
    std::string text;
    // Runs from the highest bit down, so the text reads like a binary number, with "?" for a bit
    // that has no value.
    for (int bit = kSumBitCount - 1; bit >= 0; --bit)
        text += bits[std::size_t(bit)] ? circuit::bitText(*bits[std::size_t(bit)]) : std::string("?");
    return text;
}
}  // namespace

bool isTaskListOption(std::string_view name) { return withoutDashes(name) == kTaskListOption; }

std::optional<nand_adder::Message> readTaskList(std::string_view name, std::string_view text,
                                                std::vector<ExerciseTask>& tasks)
{
    // Every task read has at most 8 bytes: kMostTasks of them are at most
    // kLongestTaskList, and a longer text has a bad task or one too many.
    std::vector<ExerciseTask> read;
    // The bound includes text.size() so that an empty last part is still examined: in "3+1," the
    // comma at 3 moves start to 4, the size, and the empty part is refused. An empty text fails
    // the same way. After a last good task, end is the size and start passes it.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        const std::optional<ExerciseTask> task = readTask(part);
        if (!task)
            return nand_adder::Message{
                TRANSLATABLE("tasks", "%1: %2 is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"),
                {std::string(name), nand_adder::quoted(part)}};
        if (read.size() == std::size_t(kMostTasks))
            return nand_adder::Message{TRANSLATABLE("tasks", "%1: more than %2 tasks"),
                                       {std::string(name), std::to_string(kMostTasks)}};
        read.push_back(*task);
        start = end + 1;
    }
    // The caller's list is replaced only here, once every part has been read, so an error leaves
    // it as it was. An empty result means success.
    tasks = std::move(read);
    return std::nullopt;
}

std::string taskText(const ExerciseTask& task)
{
    std::string text = std::to_string(task.a);
    text += '+';
    text += std::to_string(task.b);
    // Writes one fixed spelling whatever was typed: "07+1:a1" comes back as "7+1:A1". A task
    // without a real button ends after B.
    if (circuit::isButton(task.button)) {
        text += ':';
        text += circuit::netName(circuit::inputOfButton(task.button));
    }
    return text;
}

std::string taskListText(const std::vector<ExerciseTask>& tasks)
{
    std::string text;
    for (const ExerciseTask& task : tasks) {
        if (!text.empty())
            text += ',';
        text += taskText(task);
    }
    return text;
}

std::string predictedBitsText(const Exercise& exercise) { return bitsText(exercise.predictedSumBits()); }

std::string answerBitsText(const ExerciseTask& task)
{
    // Takes the bits from the computed answer's levels, so each has a value and no "?" appears:
    // 7+1 gives "01000".
    const circuit::NetLevels levels = circuit::levelsOf(answerOf(task));
    std::array<std::optional<bool>, kSumBitCount> bits{};
    for (int bit = 0; bit < kSumBitCount; ++bit)
        bits[std::size_t(bit)] = levels.level(sumBitNet(bit));
    return bitsText(bits);
}

std::string listProgressText(const Exercise& exercise)
{
    if (exercise.list().empty())
        return {};
    std::string text = taskListText(exercise.list());
    // Checked comes before right, and resumeListProgress reads them in that order:
    // "3+15:A1,7+1;2;1" means two tasks checked, one of them right.
    for (const int count : {exercise.tallyChecked(), exercise.tallyRight()}) {
        text += ';';
        text += std::to_string(count);
    }
    return text;
}

bool resumeListProgress(Exercise& exercise, std::string_view progress)
{
    const std::size_t first = progress.find(';');
    // When there is no first semicolon the search starts at npos and finds nothing, so testing
    // second alone covers both. That test must come before substr uses first.
    const std::size_t second = progress.find(';', first == std::string_view::npos ? first : first + 1);
    if (second == std::string_view::npos || progress.substr(0, first) != taskListText(exercise.list()))
        return false;
    const auto number = [](std::string_view text) {
        int value = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole field must be a number without a minus sign; otherwise the result is -1. A
        // third semicolon therefore spoils the second count: "1;2" stops at the semicolon and
        // gives -1.
        return error == std::errc() && end == text.data() + text.size() && !text.empty() && text[0] != '-' ? value : -1;
    };
    return exercise.resumeList(number(progress.substr(first + 1, second - first - 1)),
                               number(progress.substr(second + 1)));
}

}  // namespace session
