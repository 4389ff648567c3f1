// Running a command through the shell, for the tests that run the real
// programs: its exit status and what it printed.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct ProcessResult {
    int status = -1;     // the exit status; -1 when a signal ended it
    std::string output;  // what it wrote to its standard output
};

// Runs `command` with /bin/sh; a command that wants its errors read too
// ends in 2>&1.
inline ProcessResult runShell(const std::string& command)
{
    ProcessResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace testing_support
