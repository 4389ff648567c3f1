// Exercises: the answer of every task is the press handler's result, which
// arithmetic on the operands must agree with; predictions are marked one by
// one, and the tally counts each task once.
#include "session/exercise.h"
#include "session/spoken.h"

#include "circuit/gate_delays.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

using circuit::Net;
using session::Exercise;
using session::ExerciseTask;
using session::Mark;

namespace {

// The sum a task asks for, by arithmetic: Button1..4 flip A3..A0, Button5..8 B3..B0.
int sumByArithmetic(const ExerciseTask& task)
{
    // Works from the task's numbers alone, without the press handler, so agreement between the two
    // means something.
    int a = task.a;
    int b = task.b;
    // Button 3 flips bit 4 - 3 = 1, so A = 3 becomes 1. Button 0 means no press: it matches
    // neither branch, and both operands stay as they are.
    if (task.button >= 1 && task.button <= 4)
        a ^= 1 << (4 - task.button);
    else if (task.button >= 5)
        b ^= 1 << (8 - task.button);
    return a + b;
}

// Goes through all 16 * 16 * 9 = 2304 tasks, button 0 (no press) included.
TEST(Exercise, everyTasksAnswerIsTheHandlersResultAndTheArithmeticSum)
{
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            for (int button = 0; button <= 8; ++button) {
                const ExerciseTask task{a, b, button};
                // A new exercise for each task, so no prediction or verdict carries over from the
                // one before.
                Exercise exercise;
                exercise.setTask(task);
                // The prediction has to be accepted first: with nothing predicted, the verdict
                // below could not be all right.
                ASSERT_TRUE(exercise.predictSum(sumByArithmetic(task)));
                const session::Verdict& verdict = exercise.check();
                ASSERT_TRUE(verdict.allRight()) << a << " + " << b << ", button " << button;
                // Reads the answer back as a number too, so it is compared with the arithmetic
                // directly and not only through the marking.
                EXPECT_EQ(circuit::sumFromLevels(session::answerOf(task)), sumByArithmetic(task));
            }
}

TEST(Exercise, marksEachPredictionAndCountsEachTaskOnce)
{
    Exercise exercise;
    exercise.setTask({3, 15, 3});  // 1 + 15 = 16: 10000
    exercise.predictSumBit(4, true);
    exercise.predictSumBit(0, true);  // wrong
    // The first cycle of an unpredicted bit gives 0, the second 1 and the third takes the
    // prediction back, as the gates below show.
    exercise.cycleSumBit(1);          // 0: right
    exercise.cycleGate(Net::C3);      // 0: wrong, C3 is 1
    exercise.cycleGate(Net::C3);      // 1: right
    exercise.cycleGate(Net::N1_0);    // 0
    exercise.cycleGate(Net::N1_0);    // 1
    exercise.cycleGate(Net::N1_0);    // not predicted again
    exercise.cycleGate(Net::A0);      // an input: nothing
    EXPECT_EQ(exercise.predictedSum(), std::nullopt) << "two bits not predicted";
    const session::Verdict verdict = exercise.check();
    // Indexed by bit number, lowest first: bit 0 is the wrong one, bit 4 comes last.
    EXPECT_EQ(verdict.sumBits,
              (std::array<Mark, 5>{Mark::Wrong, Mark::Right, Mark::NotPredicted, Mark::NotPredicted, Mark::Right}));
    // Only C3 is left: N1_0 was cycled back to no prediction, and the input A0 never took one.
    ASSERT_EQ(verdict.gates.size(), 1u);
    EXPECT_EQ(verdict.gates[0], std::pair(Net::C3, Mark::Right));
    // Predicted are sum bits 4, 0 and 1 and the gate C3; all but bit 0 are right.
    EXPECT_EQ(std::pair(verdict.right, verdict.predicted), std::pair(3, 4));
    EXPECT_FALSE(verdict.allRight());

    // Checked: the prediction stands, a second check counts nothing.
    exercise.predictSumBit(0, false);
    // 16 is the right sum, so the refusal comes from the check already made, not from the value.
    EXPECT_FALSE(exercise.predictSum(16));
    exercise.check();
    EXPECT_EQ(std::pair(exercise.tallyRight(), exercise.tallyChecked()), std::pair(0, 1));

    // A new task clears the verdict and opens predictions again, while the tally runs on.
    exercise.setTask({7, 1, 0});
    EXPECT_EQ(exercise.verdict(), std::nullopt);
    // Five sum bits hold 0 to 31, so 32 is refused and leaves nothing predicted.
    EXPECT_FALSE(exercise.predictSum(32));
    EXPECT_FALSE(exercise.check().allRight()) << "nothing predicted is not right";
    exercise.setTask({7, 1, 0});
    ASSERT_TRUE(exercise.predictSum(8));
    EXPECT_EQ(exercise.predictedSum(), 8);
    EXPECT_TRUE(exercise.check().allRight());
    // Three tasks were checked: one with a wrong bit, one with no prediction, one all right. The
    // empty check counts as well.
    EXPECT_EQ(std::pair(exercise.tallyRight(), exercise.tallyChecked()), std::pair(1, 3));
}

TEST(Exercise, randomBitsReachEveryStateAndPress)
{
    std::set<std::tuple<int, int, int>> seen;
    for (std::uint32_t bits = 0; bits < 16 * 16 * 9; ++bits) {
        // The multiplier is odd, so modulo 2^32 different inputs stay different, and the products
        // spread over the high bits too.
        const ExerciseTask task = session::taskFrom(bits * 2654435761u);
        ASSERT_TRUE(task.a >= 0 && task.a < 16 && task.b >= 0 && task.b < 16 && task.button >= 0 && task.button <= 8);
        seen.emplace(task.a, task.b, task.button);
    }
    // Small consecutive values add to the same set; the count below is for both loops together.
    for (std::uint32_t bits = 0; bits < (1u << 12); ++bits) {
        const ExerciseTask task = session::taskFrom(bits);
        seen.emplace(task.a, task.b, task.button);
    }
    // The set drops repeats, so this size means 2304 different tasks came up.
    EXPECT_EQ(seen.size(), 16u * 16u * 9u);
}

}  // namespace

namespace {

TEST(ExerciseTexts, sayTheTaskTheWrongPredictionsAndTheTally)
{
    Exercise exercise;
    EXPECT_EQ(session::exerciseTaskText({3, 15, 3}, nand_adder::englishText),
              "From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits.");
    EXPECT_EQ(session::exerciseTaskText({7, 1, 0}, nand_adder::englishText),
              "What is A = 7 plus B = 1? Predict the sum bits.");
    // Same task as the one set next, yet its empty check counts separately, hence "0 of 2" in the
    // tally below.
    exercise.setTask({7, 1, 0});
    EXPECT_EQ(session::exerciseVerdictText(exercise.check(), exercise.task(), nand_adder::englishText),
              "Nothing was predicted.");
    exercise.setTask({7, 1, 0});  // 8: 01000
    // 9 is 01001 and differs from 01000 in bit 0 only: four sum bits right, and with the wrong C2
    // that makes 4 of 6.
    exercise.predictSum(9);
    exercise.cycleGate(Net::C2);  // 0, but C2 is 1
    EXPECT_EQ(session::exerciseVerdictText(exercise.check(), exercise.task(), nand_adder::englishText),
              "this task: 4 of 6 right. Sum bit 0 is 0, not 1. C2 is 1, not 0.");
    EXPECT_EQ(session::exerciseTallyText(exercise, nand_adder::englishText), "all tasks so far: 0 of 2 right");
    // With a press in the task, the text names that button as the way to check; with button 0 it
    // points to Check instead.
    EXPECT_EQ(session::exerciseLockedText({3, 15, 3}, nand_adder::englishText),
              "Predict first: the buttons wait for the check. Press A bit 1 to check.");
    EXPECT_EQ(session::exerciseLockedText({7, 1, 0}, nand_adder::englishText),
              "Predict first: the buttons wait for the check. Use Check.");
}

}  // namespace
