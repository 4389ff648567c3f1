// nand-adder-check-tasks NAME LIST: the build's check of a teacher's list
// (a SCORM package's lesson) by the one reader the window and the page
// read it with, so that no package is built with a list the page refuses.
// Prints the reader's one-line refusal, naming NAME, and exits with 2; says
// nothing and exits with 0 for a list the page takes.
#include "task_list.h"

#include <cstdio>
#include <optional>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: nand-adder-check-tasks NAME LIST\n");
        return 2;
    }
    std::vector<session::ExerciseTask> tasks;
    if (const std::optional<nand_adder::Message> refused = session::readTaskList(argv[1], argv[2], tasks)) {
        std::fprintf(stderr, "%s\n", nand_adder::englishText(*refused).c_str());
        return 2;
    }
    return 0;
}
