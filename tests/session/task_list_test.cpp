// A teacher's list of tasks: the one reader of its grammar, and the list
// played in order with a whole score per task, resumed where it was left.
#include "session/presenter.h"
#include "session/task_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using session::ExerciseTask;
using session::Presenter;

namespace {

// Every case goes through the same reader: a good text must give exactly the listed tasks, a bad
// one exactly the listed message. The message quotes only the item that failed, not the whole
// list, so "7+1," is refused for the empty item after its comma.
TEST(TaskList, readsGoodListsAndRefusesBadOnesByName)
{
    struct Case {
        // A std::string rather than a const char*, so that a case can carry a NUL: "1+1\0" with
        // length 4 would otherwise end at the NUL and read as the good task 1+1.
        std::string text;
        std::optional<std::vector<ExerciseTask>> tasks;  // none: refused
        std::string refusal = {};
    };
    // A task is A, B and the button. Buttons 1 to 4 are A3 down to A0 and 5 to 8 are B3 down to
    // B0, so A1 is 3 and B0 is 8; 0 means that the task names no button. The bit's letter may be
    // small, and an operand may have one leading zero (07) but not three digits (007).
    const std::vector<Case> cases{
        {"3+15:A1,7+1:B0,9+6", std::vector<ExerciseTask>{{3, 15, 3}, {7, 1, 8}, {9, 6, 0}}},
        {"0+0", std::vector<ExerciseTask>{{0, 0, 0}}},
        {"15+15:A3,15+15:B3", std::vector<ExerciseTask>{{15, 15, 1}, {15, 15, 5}}},
        {"07+1:a0", std::vector<ExerciseTask>{{7, 1, 4}}},
        {"3 15", std::nullopt, "--tasks: '3 15' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"", std::nullopt, "--tasks: '' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"7+1,", std::nullopt, "--tasks: '' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"16+1", std::nullopt, "--tasks: '16+1' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"7+1:C0", std::nullopt, "--tasks: '7+1:C0' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"7+1:A4", std::nullopt, "--tasks: '7+1:A4' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"7+1:", std::nullopt, "--tasks: '7+1:' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"7", std::nullopt, "--tasks: '7' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"7+-1", std::nullopt, "--tasks: '7+-1' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"007+1", std::nullopt, "--tasks: '007+1' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {"1+1:A1:B0", std::nullopt, "--tasks: '1+1:A1:B0' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {std::string("1+1\0", 4), std::nullopt,
         "--tasks: '1+1\\x00' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)"},
        {[] {
             // One task and 24 more make 25, one above the limit. Each item is good by itself, so
             // the refusal gives the limit and quotes no item.
             std::string list = "1+1";
             for (int task = 1; task < 25; ++task)
                 list += ",1+1";
             return list;
         }(),
         std::nullopt, "--tasks: more than 24 tasks"},
    };
    for (const Case& c : cases) {
        // No case expects 5+5 with button 5, so this task shows both outcomes: a good list must
        // replace it rather than add to it, and a refused one must leave it there.
        std::vector<ExerciseTask> tasks{{5, 5, 5}};
        const std::optional<nand_adder::Message> refused = session::readTaskList("--tasks", c.text, tasks);
        if (c.tasks) {
            EXPECT_FALSE(refused) << c.text;
            EXPECT_EQ(tasks, *c.tasks) << c.text;
        } else {
            ASSERT_TRUE(refused) << c.text;
            EXPECT_EQ(nand_adder::englishText(*refused), c.refusal);
            EXPECT_EQ(tasks, (std::vector<ExerciseTask>{{5, 5, 5}})) << "a refused list changes nothing";
        }
    }
}

// Every task, written and read back, is itself; the longest list fits the
// bound a front end cuts its texts at, and one task more is refused.
TEST(TaskList, everyTaskIsReadBackAsWritten)
{
    // 16 values of A, 16 of B and 9 buttons, none included, make 2304 tasks. They are cut into
    // lists of at most kMostTasks, since a longer one would be refused.
    std::vector<ExerciseTask> all;
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            for (int button = 0; button <= 8; ++button)
                all.push_back({a, b, button});
    for (std::size_t from = 0; from < all.size(); from += session::kMostTasks) {
        // The std::min keeps the last slice inside the vector should the limit ever stop dividing
        // 2304 evenly.
        const std::vector<ExerciseTask> list(all.begin() + long(from),
                                             all.begin() + long(std::min(all.size(), from + session::kMostTasks)));
        std::vector<ExerciseTask> read;
        const std::string text = session::taskListText(list);
        ASSERT_FALSE(session::readTaskList("tasks", text, read)) << text;
        EXPECT_EQ(read, list);
        EXPECT_LE(text.size(), session::kLongestTaskList);
    }
    // Two operands of two digits and a button give the longest item, "15+15:A3" with 8 characters.
    // With 24 tasks that is 24 * 8 + 23 commas = 215 characters.
    const std::vector<ExerciseTask> longest(session::kMostTasks, {15, 15, 1});
    EXPECT_EQ(session::taskListText(longest).size(), session::kLongestTaskList);
    std::vector<ExerciseTask> read;
    // The added item is a good task, so only the count can be the reason for this refusal.
    EXPECT_TRUE(session::readTaskList("tasks", session::taskListText(longest) + ",1+1", read));
}

// Right, wrong (the sum half predicted, every prediction made right),
// right: the list plays in order, waits for each check, says its result
// and offers the list again.
TEST(TaskList, playsInOrderScoresEachTaskWholeAndOffersTheListAgain)
{
    Presenter presenter(nand_adder::englishText);
    // Operands that no task of the list has, so what is asked below must come from the list and
    // not from the panel as it stood.
    presenter.setOperands(9, 9);
    std::vector<ExerciseTask> tasks;
    ASSERT_FALSE(session::readTaskList("tasks", "3+15:A1,7+1,9+6:B0", tasks));
    const session::Update started = presenter.startTaskList(tasks);
    EXPECT_EQ(presenter.views().exercise, session::ExerciseView::HideSum);
    EXPECT_TRUE(started.viewsChanged);
    EXPECT_EQ(started.spoken,
              std::vector<std::string>{"From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits."});
    EXPECT_EQ(presenter.session().exercise().task(), (ExerciseTask{3, 15, 3}));
    EXPECT_EQ(presenter.exercisePanel().tally, "all tasks so far: 0 of 0 right; task 1 of 3");

    EXPECT_EQ(presenter.nextTask(0).spoken,
              std::vector<std::string>{"Check this task first: the list goes on after it."});
    EXPECT_EQ(presenter.session().exercise().task(), (ExerciseTask{3, 15, 3})) << "Next waits for the check";
    presenter.playWorstCase();
    EXPECT_EQ(presenter.session().exercise().task(), (ExerciseTask{3, 15, 3})) << "the list keeps its task";

    // A = 3 with bit 1 cleared is 1, and 1 + 15 = 16, the 10000 expected below.
    presenter.typeSum("16");
    session::Update checked = presenter.press(3);  // the task's own button checks
    EXPECT_TRUE(checked.scored);
    session::TaskScore score = presenter.lastScore();
    EXPECT_EQ(score.task, "3+15:A1");
    EXPECT_TRUE(score.correct);
    EXPECT_EQ(std::pair(score.right, score.checked), std::pair(1, 1));
    EXPECT_EQ(std::pair(score.response, score.answer), std::pair(std::string("10000"), std::string("10000")));
    // Progress is the list's text, then the tasks checked, then those right; resumeTaskList takes
    // the same form.
    EXPECT_EQ(score.progress, "3+15:A1,7+1,9+6:B0;1;1");

    presenter.nextTask(0);
    EXPECT_EQ(presenter.session().exercise().task(), (ExerciseTask{7, 1, 0}));
    // Two cycles take bit 3 from not predicted to 1. The task has no button, so the sum is 7 + 1 =
    // 8, 01000.
    presenter.cycleSumBit(3);
    presenter.cycleSumBit(3);  // 1: right, the other four not predicted
    checked = presenter.check();
    EXPECT_TRUE(checked.scored);
    EXPECT_EQ(checked.spoken,
              (std::vector<std::string>{
                  "this task: 1 of 1 right. The task counts as right only with every sum bit predicted.",
                  "all tasks so far: 1 of 2 right; task 2 of 3"}));
    score = presenter.lastScore();
    EXPECT_FALSE(score.correct);
    // Highest bit first, with a question mark for each bit left without a prediction.
    EXPECT_EQ(score.response, "?1???");
    EXPECT_EQ(score.answer, "01000");

    presenter.nextTask(0);
    // The wrong 14 and the cycled bits are all replaced by the 16 typed last: only the predictions
    // standing at the check are scored.
    presenter.typeSum("14");  // 9 + 6 = 15, B0 pressed: 9 + 7 = 16
    presenter.cycleSumBit(4);
    presenter.cycleSumBit(4);
    presenter.cycleSumBit(3);
    presenter.typeSum("16");
    checked = presenter.check();
    ASSERT_GE(checked.spoken.size(), 2u);  // then the gate delays the worst case switched on
    EXPECT_EQ(checked.spoken[1], "2 of 3 tasks right. Next starts the list again.");
    score = presenter.lastScore();
    EXPECT_TRUE(score.listDone);
    EXPECT_EQ(std::pair(score.right, score.checked), std::pair(2, 3));

    // Next after the last check goes back to the first task and clears the tally as well.
    presenter.nextTask(0);
    EXPECT_EQ(presenter.session().exercise().task(), (ExerciseTask{3, 15, 3})) << "the list again";
    EXPECT_EQ(presenter.exercisePanel().tally, "all tasks so far: 0 of 0 right; task 1 of 3");
}

// The progress a host kept takes the list on where it was; another list's
// progress, or numbers that do not fit, change nothing.
TEST(TaskList, resumesWhereTheProgressLeftIt)
{
    std::vector<ExerciseTask> tasks;
    ASSERT_FALSE(session::readTaskList("tasks", "3+15:A1,7+1,9+6:B0", tasks));
    // In order: a shorter list, 4 checked of 3 tasks, more right than checked, a negative count, a
    // missing count, an empty text, and a text that is no list.
    for (const char* refused : {"3+15:A1,7+1;1;1", "3+15:A1,7+1,9+6:B0;4;1", "3+15:A1,7+1,9+6:B0;1;2",
                                "3+15:A1,7+1,9+6:B0;-1;0", "3+15:A1,7+1,9+6:B0;1", "", "x;1;1"}) {
        // A new presenter for each text, so that no case can lean on what an earlier one left
        // behind.
        Presenter presenter(nand_adder::englishText);
        presenter.startTaskList(tasks);
        EXPECT_FALSE(presenter.resumeTaskList(refused).exerciseChanged) << refused;
        EXPECT_EQ(presenter.exercisePanel().tally, "all tasks so far: 0 of 0 right; task 1 of 3") << refused;
    }
    Presenter presenter(nand_adder::englishText);
    presenter.startTaskList(tasks);
    // Two tasks checked and one of them right: the list goes on at its third task.
    const session::Update resumed = presenter.resumeTaskList("3+15:A1,7+1,9+6:B0;2;1");
    EXPECT_EQ(resumed.spoken,
              std::vector<std::string>{"From A = 9, B = 6, what does pressing B bit 0 show? Predict the sum bits."});
    EXPECT_EQ(presenter.exercisePanel().tally, "all tasks so far: 1 of 2 right; task 3 of 3");
    // The panel has to take the task's operands too, not just the question and the tally.
    EXPECT_EQ(circuit::operandA(presenter.session().panel()), 9);
    // Pressing B0 turns 6 into 7, and 9 + 7 = 16 is right, so both counts go up by one, from 2;1
    // to 3;2.
    presenter.check("16");
    EXPECT_EQ(presenter.lastScore().progress, "3+15:A1,7+1,9+6:B0;3;2");

    // A list done before starts again.
    presenter.resumeTaskList("3+15:A1,7+1,9+6:B0;3;2");
    EXPECT_EQ(presenter.exercisePanel().tally, "all tasks so far: 0 of 0 right; task 1 of 3");
}

}  // namespace
