// Standard output as the programs write it: every byte of a long text, the
// cause said when it cannot be written, and a closed stream held so that a
// file opened later does not take its place. Each case runs in a child
// process of its own, whose standard output it changes.
#include "desktop/standard_streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using nand_adder::englishText;
using nand_adder::holdClosedStandardStreams;
using nand_adder::writeStandardOutput;

// What writing `text` said, "" when every byte was taken.
std::string written(const std::string& text)
{
    const std::optional<nand_adder::Message> error = writeStandardOutput(text);
    return error ? englishText(*error) : std::string();
}

TEST(StandardStreams, aLongTextIsWrittenWhole)
{
    const std::string path = testing::TempDir() + "standard_streams_output";
    // Larger than a pipe's or a terminal's buffer, so that it takes more than one write.
    std::string text;
    for (int line = 0; text.size() < 3'000'000; ++line)
        text += "line " + std::to_string(line) + "\n";
    EXPECT_EXIT(
        {
            const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0)
                std::_Exit(2);
            std::_Exit(written(text).empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream back;
    back << in.rdbuf();
    EXPECT_TRUE(back.str() == text) << back.str().size() << " bytes of " << text.size();
    ::unlink(path.c_str());
}

TEST(StandardStreams, aFailedWriteSaysItsCause)
{
    EXPECT_EXIT(
        {
            const int full = ::open("/dev/full", O_WRONLY);
            if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0)
                std::_Exit(2);
            std::_Exit(written("sum") == "cannot write standard output: No space left on device" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            ::close(STDOUT_FILENO);
            std::_Exit(written("sum") == "cannot write standard output: Bad file descriptor" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Without the guard the next file opened would be number 1 and take what
// is meant for standard output; with it a write fails as on the closed
// stream, and a stream that is open is left as it is.
TEST(StandardStreams, aClosedStreamIsHeldAndStillRefusesWrites)
{
    EXPECT_EXIT(
        {
            ::close(STDOUT_FILENO);
            const int input = ::fcntl(STDIN_FILENO, F_GETFL);
            holdClosedStandardStreams();
            const int opened = ::open("/dev/null", O_WRONLY);
            if (opened == STDOUT_FILENO)
                std::_Exit(1);
            if (written("sum") != "cannot write standard output: Bad file descriptor")
                std::_Exit(2);
            std::_Exit(::fcntl(STDIN_FILENO, F_GETFL) == input ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
