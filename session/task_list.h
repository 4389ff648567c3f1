// A teacher's list of exercise tasks, read by one reader for the window's
// --tasks and the page's ?tasks= alike, and written back the same way:
//
//   std::vector<session::ExerciseTask> tasks;
//   session::readTaskList("--tasks", "3+15:A1,7+1:B0,9+6", tasks);
//   // none: {3, 15, 3}, {7, 1, 8}, {9, 6, 0}
//   session::taskText({3, 15, 3}) == "3+15:A1"
//
// A task is A+B (the operands alone) or A+B:BUTTON (that state, then a
// press of BUTTON: A0..A3 or B0..B3); A and B are 0..15 in one or two
// decimal digits, and the tasks are separated by commas.
#pragma once

#include "exercise.h"

#include "plain_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

// The option's name, without dashes: --tasks, ?tasks=.
inline constexpr std::string_view kTaskListOption = "tasks";
// Whether `name` ("--tasks", "tasks") names the task list.
bool isTaskListOption(std::string_view name);

// The most tasks a list holds, and so the longest list in bytes: a front
// end that holds only the first bytes of a longer text, more than this
// many, decides as on the whole of it.
inline constexpr int kMostTasks = 24;
inline constexpr std::size_t kLongestTaskList = kMostTasks * sizeof("15+15:A1") - 1;

// Reads the list `text` into `tasks`. A bad task, an empty list or
// one of more than kMostTasks tasks leaves `tasks` as it was and returns
// one line naming `name` (echoed as given) and the task refused.
std::optional<nand_adder::Message> readTaskList(std::string_view name, std::string_view text,
                                                std::vector<ExerciseTask>& tasks);

// "3+15:A1", "9+6": a task as the reader takes it back.
std::string taskText(const ExerciseTask& task);
std::string taskListText(const std::vector<ExerciseTask>& tasks);

// The five sum bits C3 S3 S2 S1 S0, high first: as predicted ("1?000", "?"
// where none is made) and as the task's answer has them ("10000").
std::string predictedBitsText(const Exercise& exercise);
std::string answerBitsText(const ExerciseTask& task);

// How far the list has gone, as a text to keep and hand back later:
// "3+15:A1,7+1;1;1", the list, then the tasks checked and those right.
// Empty without a list.
std::string listProgressText(const Exercise& exercise);
// Goes on with the list where `progress` left it, when it is the list
// going on in `exercise`; false, and nothing changed, otherwise.
bool resumeListProgress(Exercise& exercise, std::string_view progress);

}  // namespace session
