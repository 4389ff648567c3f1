/*
 * Takes a task from prediction to verdict. setTask clears the old prediction, the predict and
 * cycle methods fill in a new one, and check compares it with net levels read from a panel driven
 * through the task's presses. The stored verdict doubles as a lock: while it is there, predictions
 * cannot change and a second check adds nothing to the tally. The count of checked tasks is also
 * the position in a list.
 */
#include "exercise.h"

#include "circuit/gate_delays.h"
#include "circuit/toggle.h"

#include <algorithm>

namespace session {

namespace {
constexpr std::array<circuit::Net, kSumBitCount> kSumBitNets{circuit::Net::S0, circuit::Net::S1, circuit::Net::S2,
                                                             circuit::Net::S3, circuit::Net::C3};
}  // namespace

ExerciseTask taskFrom(std::uint32_t randomBits)
{
    // Bits 0 to 3 give A, bits 4 to 7 give B, and the rest modulo 9 the button: 0x1F3 makes A = 3,
    // B = 15, button 1.
    ExerciseTask task;
    task.a = int(randomBits & 15u);
    task.b = int((randomBits >> 4) & 15u);
    task.button = int((randomBits >> 8) % 9u);  // 0: no press
    return task;
}

circuit::Panel answerOf(const ExerciseTask& task)
{
    // The operands are themselves reached by toggling buttons, so the task's own press must come
    // last.
    circuit::Panel panel = circuit::startPanel();
    for (int button : circuit::pressesToReach(task.a, task.b))
        circuit::toggle(panel, button);
    if (circuit::isButton(task.button))
        circuit::toggle(panel, task.button);
    return panel;
}

// A bit number out of range is clamped to the nearest end, so the array is never read outside its
// bounds.
circuit::Net sumBitNet(int bit) { return kSumBitNets[std::size_t(std::clamp(bit, 0, kSumBitCount - 1))]; }

void Exercise::setTask(const ExerciseTask& task)
{
    m_task = task;
    m_sumBits = {};
    m_gates.clear();
    m_verdict.reset();
}

void Exercise::predictSumBit(int bit, std::optional<bool> level)
{
    if (bit < 0 || bit >= kSumBitCount || m_verdict)
        return;
    m_sumBits[std::size_t(bit)] = level;
}

namespace {
std::optional<bool> nextPrediction(std::optional<bool> level)
{
    if (!level)
        return false;
    return *level ? std::nullopt : std::optional<bool>(true);
}
}  // namespace

void Exercise::cycleSumBit(int bit)
{
    // The range is tested here as well, because m_sumBits is indexed before predictSumBit can
    // refuse the bit.
    if (bit >= 0 && bit < kSumBitCount)
        predictSumBit(bit, nextPrediction(m_sumBits[std::size_t(bit)]));
}

bool Exercise::predictSum(int sum)
{
    if (sum < 0 || sum >= (1 << kSumBitCount) || m_verdict)
        return false;
    // 19 is 10011 in binary, so S0, S1 and C3 become 1, S2 and S3 become 0.
    for (int bit = 0; bit < kSumBitCount; ++bit)
        m_sumBits[std::size_t(bit)] = ((sum >> bit) & 1) != 0;
    return true;
}

void Exercise::cycleGate(circuit::Net gate)
{
    if (circuit::isInput(gate) || circuit::index(gate) >= circuit::kNetCount || m_verdict)
        return;
    const auto at
        = std::find_if(m_gates.begin(), m_gates.end(), [gate](const auto& picked) { return picked.first == gate; });
    // A gate is listed only while it has a prediction; one removed and picked again goes to the
    // end.
    if (at == m_gates.end())
        m_gates.emplace_back(gate, false);
    else if (!at->second)
        at->second = true;
    else
        m_gates.erase(at);
}

std::optional<int> Exercise::predictedSum() const
{
    int sum = 0;
    for (int bit = 0; bit < kSumBitCount; ++bit) {
        // One open bit leaves no sum at all, rather than counting as 0.
        if (!m_sumBits[std::size_t(bit)])
            return std::nullopt;
        sum |= int(*m_sumBits[std::size_t(bit)]) << bit;
    }
    return sum;
}

const Verdict& Exercise::check()
{
    if (m_verdict)
        return *m_verdict;
    const circuit::NetLevels answer = circuit::levelsOf(answerOf(m_task));
    Verdict verdict;
    // Called only for predictions that were made, so open bits stay NotPredicted and do not enter
    // the counts.
    const auto mark = [&verdict](bool predicted, bool real) {
        ++verdict.predicted;
        verdict.right += int(predicted == real);
        return predicted == real ? Mark::Right : Mark::Wrong;
    };
    for (int bit = 0; bit < kSumBitCount; ++bit)
        if (const std::optional<bool> predicted = m_sumBits[std::size_t(bit)])
            verdict.sumBits[std::size_t(bit)] = mark(*predicted, answer.level(sumBitNet(bit)));
    for (const auto& [gate, predicted] : m_gates)
        verdict.gates.emplace_back(gate, mark(predicted, answer.level(gate)));
    ++m_tallyChecked;
    // Must follow the marking above, since allRight reads the finished counts and marks.
    m_tallyRight += int(verdict.allRight());
    return *(m_verdict = std::move(verdict));
}

void Exercise::setList(std::vector<ExerciseTask> tasks)
{
    m_list = std::move(tasks);
    m_tallyRight = m_tallyChecked = 0;
    if (!m_list.empty())
        setTask(m_list.front());
}

std::optional<ExerciseTask> Exercise::nextInList()
{
    if (m_list.empty() || !m_verdict)
        return std::nullopt;
    if (listDone())
        m_tallyRight = m_tallyChecked = 0;
    // check has already counted the current task, so the count is the next one's index: 1 after
    // the first check. The task is only returned; setTask has to be called with it.
    return m_list[std::size_t(m_tallyChecked)];
}

bool Exercise::resumeList(int checked, int right)
{
    // 0 <= right <= checked also rules out a negative `checked`.
    if (m_list.empty() || right < 0 || right > checked || checked > int(m_list.size()))
        return false;
    // A list done before starts again, as a new attempt at it.
    const bool done = checked == int(m_list.size());
    // With 10 tasks, (4, 3) resumes at index 4, while (10, 7) starts at index 0 with an empty
    // tally, which also keeps the index below inside the list.
    m_tallyChecked = done ? 0 : checked;
    m_tallyRight = done ? 0 : right;
    setTask(m_list[std::size_t(m_tallyChecked)]);
    return true;
}

}  // namespace session
