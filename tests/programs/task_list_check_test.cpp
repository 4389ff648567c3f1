// nand-adder-check-tasks as the build runs it on a package's list: a list
// the page takes passes in silence, one it would refuse stops the build
// with the reader's own line, naming the setting.
#include "shell_quoting.h"
#include "shell_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::runShell;
using testing_support::shellQuoted;

TEST(TaskListCheck, takesWhatThePageTakesAndRefusesTheRest)
{
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += std::string(thirty.empty() ? "" : ",") + "7+1";
    const std::string noTask = " is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)\n";
    struct Case {
        std::string list;
        int status;
        std::string said;
    };
    const std::vector<Case> cases{
        {"3+15:A1,7+1:B0,9+6", 0, ""},
        {"15+15:b3", 0, ""},
        {"16+1", 2, "NAND_ADDER_SCORM_TASKS: '16+1'" + noTask},
        {"99+99:A1", 2, "NAND_ADDER_SCORM_TASKS: '99+99:A1'" + noTask},
        {"3+15:A1,", 2, "NAND_ADDER_SCORM_TASKS: ''" + noTask},
        {thirty, 2, "NAND_ADDER_SCORM_TASKS: more than 24 tasks\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const auto result
            = runShell(std::string(CHECK_TASKS) + " NAND_ADDER_SCORM_TASKS " + shellQuoted(c.list) + " 2>&1");
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.output, c.said);
    }
}

}  // namespace
