// Predict, then press: an exercise sets a task, takes the student's
// prediction of what it shows, and checks it against what the press
// handler computes. Nothing is kept but the tally of the tasks checked and,
// for a teacher's list of tasks, how far the list has gone.
//
//   session::Exercise exercise;
//   exercise.setTask(session::taskFrom(randomBits));   // from A = 3, B = 15, press A1
//   exercise.predictSum(16);                            // or bit by bit, or gates too
//   const session::Verdict& verdict = exercise.check(); // each prediction right or wrong
//   exercise.tallyRight(), exercise.tallyChecked();     // "1 of 1 right"
#pragma once

#include "circuit/netlist.h"
#include "circuit/panel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace session {

// What the student is asked: what the press of `button` shows from A = a,
// B = b; with no button, what A = a plus B = b shows.
struct ExerciseTask {
    int a = 0;
    int b = 0;
    int button = 0;  // 1..8, or 0: the operands alone

    bool operator==(const ExerciseTask&) const = default;
};

// A task made from 32 random bits: A, B and a press, one task in nine
// without a press.
ExerciseTask taskFrom(std::uint32_t randomBits);

// The panel the task's answer is read from: the state A = a, B = b, then
// the press as its handler computes it.
circuit::Panel answerOf(const ExerciseTask& task);

// The five sum bits as the readouts show them: bit 0 (S0, Label5) to
// bit 4 (C3, Label9).
inline constexpr int kSumBitCount = 5;
circuit::Net sumBitNet(int bit);

enum class Mark : std::uint8_t { NotPredicted, Right, Wrong };

struct Verdict {
    std::array<Mark, kSumBitCount> sumBits{};
    std::vector<std::pair<circuit::Net, Mark>> gates;  // in the order picked
    int right = 0;                                     // predictions that were right
    int predicted = 0;                                 // predictions made
    // A task's score is whole: right only when the five sum bits are all
    // predicted and every prediction made is right.
    bool allRight() const
    {
        return right == predicted
            && std::none_of(sumBits.begin(), sumBits.end(), [](Mark mark) { return mark == Mark::NotPredicted; });
    }
};

class Exercise {
public:
    const ExerciseTask& task() const { return m_task; }
    // A new task: the prediction and the verdict are cleared.
    void setTask(const ExerciseTask& task);

    // Sum bit `bit` (0..4) predicted 0, 1, or not at all; a bad bit number
    // or a task already checked changes nothing.
    void predictSumBit(int bit, std::optional<bool> level);
    // Not predicted, then 0, then 1, then not predicted again: a click on its readout.
    void cycleSumBit(int bit);
    // All five bits from a decimal sum 0..31 typed in; false, and nothing
    // changed, for another number or a task already checked.
    bool predictSum(int sum);
    // A gate's output (a gate's output net): not predicted, 0, 1, then not
    // predicted again. An input changes nothing.
    void cycleGate(circuit::Net gate);

    const std::array<std::optional<bool>, kSumBitCount>& predictedSumBits() const { return m_sumBits; }
    const std::vector<std::pair<circuit::Net, bool>>& predictedGates() const { return m_gates; }
    // The sum the five predicted bits make, when all five are predicted.
    std::optional<int> predictedSum() const;

    // Compares the prediction with answerOf(task()); the first check of a
    // task adds it to the tally (right when every prediction made is).
    const Verdict& check();
    const std::optional<Verdict>& verdict() const { return m_verdict; }
    int tallyRight() const { return m_tallyRight; }
    int tallyChecked() const { return m_tallyChecked; }

    // A teacher's list of tasks, played in order: setList starts it from
    // its first task with the tally at 0 of 0 (an empty list ends one);
    // the list is done once each of its tasks is checked, and nextInList()
    // gives the task after the one checked, or the first again when done.
    void setList(std::vector<ExerciseTask> tasks);
    const std::vector<ExerciseTask>& list() const { return m_list; }
    bool listDone() const { return !m_list.empty() && m_tallyChecked >= int(m_list.size()); }
    std::optional<ExerciseTask> nextInList();
    // Goes on with the list where an earlier visit left it: `checked` of
    // its tasks done, `right` of them right (0 <= right <= checked <= size;
    // a list done starts again); false, and nothing changed, for other
    // numbers or without a list.
    bool resumeList(int checked, int right);

private:
    ExerciseTask m_task;
    std::array<std::optional<bool>, kSumBitCount> m_sumBits{};
    std::vector<std::pair<circuit::Net, bool>> m_gates;
    std::optional<Verdict> m_verdict;
    int m_tallyRight = 0;
    int m_tallyChecked = 0;
    std::vector<ExerciseTask> m_list;
};

}  // namespace session
