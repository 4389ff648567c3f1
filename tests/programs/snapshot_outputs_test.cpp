// Runs the real nand-adder-snapshot binary (and nand-adder for its own
// texts) where its outputs cannot all be written: a failed run leaves every
// file as it was, byte for byte with its owner and mode, and says why in one
// line; a run never writes two outputs to one file; standard output that
// cannot take the text is an error; a pipe that no program reads is refused
// instead of waited on.
#include "scratch_folder.h"
#include "shell_quoting.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing_support::shellQuoted;

struct Finished {
    int status = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

bool onCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `script` in `folder` under sh, with SNAPSHOT and WINDOW naming the two
// programs; what it writes on standard error is kept apart.
Finished runScript(const std::string& script, const fs::path& folder)
{
    const fs::path errors = folder.parent_path() / (folder.filename().string() + ".errors");
    const std::string command = "cd " + shellQuoted(folder.string()) + " && SNAPSHOT=" + shellQuoted(SNAPSHOT_BINARY)
        + " WINDOW=" + shellQuoted(NAND_ADDER_BINARY) + " sh -c " + shellQuoted(script) + " 2>"
        + shellQuoted(errors.string());
    Finished run;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), got);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = contentsOf(errors);
    fs::remove(errors);
    return run;
}

// Every entry under `folder` with its kind, owner, mode, link count and
// contents (or link text): two trees that print the same hold the same
// files, and a hard link split in two shows.
std::string treeOf(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::ostringstream line;
        line << std::oct << status.st_mode << std::dec << " " << status.st_uid << ":" << status.st_gid << " x"
             << status.st_nlink;
        if (S_ISREG(status.st_mode))
            line << " " << contentsOf(entry.path());
        else if (S_ISLNK(status.st_mode))
            line << " -> " << fs::read_symlink(entry.path()).string();
        entries[entry.path().lexically_relative(folder).string()] = line.str();
    }
    std::string tree;
    for (const auto& [name, line] : entries)
        tree.append(name).append(": ").append(line).append("\n");
    return tree;
}

bool isOneLine(const std::string& text)
{
    return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
}

class SnapshotOutputs : public ScratchFolderTest {};

// Every run here fails on one of its outputs, or is refused before it
// writes: afterwards the folder holds what it held before, byte for byte,
// owners and modes included, and the reason is one line.
TEST_F(SnapshotOutputs, failedRunLeavesEveryFileAsItWas)
{
    struct Case {
        std::string setup;  // shell commands that make the files from before
        std::string run;    // the run, with $SNAPSHOT for the program
        std::string named;  // what its one line must say
    };
    // The old frames hold text, so that any frame replaced shows.
    const std::string oldFrames
        = "mkdir steps && for n in 001 002 003 004 005; do echo old $n >steps/step-$n.png; done; ";
    const std::vector<Case> cases{
        // A later output that cannot be written keeps the earlier ones from their names.
        {"echo old diagram >timing.svg; chmod 640 timing.svg",
         "$SNAPSHOT --a 3 --b 15 --press 3 --waveform timing.svg -o handouts/sum.png", "'handouts/sum.png'"},
        {oldFrames, "$SNAPSHOT --press 3 --frames steps -o handouts/sum.png", "'handouts/sum.png'"},
        {oldFrames + "echo old diagram >w.svg",
         "$SNAPSHOT --a 14 --b 1 --press 4 --frames steps --waveform w.svg -o /dev/full --format ppm", "'/dev/full'"},
        {"echo old >target.svg; ln -s target.svg link.svg", "$SNAPSHOT --press 4 --waveform link.svg -o missing/x.png",
         "'missing/x.png'"},
        {"ln -s nowhere.svg dangling.svg", "$SNAPSHOT --press 4 --waveform dangling.svg -o missing/x.png",
         "'missing/x.png'"},
        // A frame that is a folder stops the sequence before any frame is written.
        {oldFrames + "rm steps/step-002.png && mkdir steps/step-002.png", "$SNAPSHOT --a 1 --press 4 --frames steps",
         "'steps/step-002.png'"},
        // Two outputs on one file, however it is spelt.
        {"echo old >same.svg", "$SNAPSHOT --press 4 --waveform same.svg -o same.svg", "'same.svg'"},
        {"echo old >same.svg", "$SNAPSHOT --press 4 --waveform ./same.svg -o same.svg", "'same.svg'"},
        {"echo old >same.svg; ln -s same.svg other.svg", "$SNAPSHOT --press 4 --waveform other.svg -o same.svg",
         "'same.svg'"},
        {"mkdir sub; echo old >same.svg", "$SNAPSHOT --press 4 --waveform sub/../same.svg -o same.svg", "'same.svg'"},
        {"ln -s nowhere.svg dangling.svg", "$SNAPSHOT --press 4 --waveform dangling.svg -o nowhere.svg",
         "'nowhere.svg'"},
        {oldFrames, "$SNAPSHOT --a 1 --press 4 --frames steps -o steps/step-002.png", "'steps/step-002.png'"},
        {oldFrames, "$SNAPSHOT --a 1 --press 4 --frames steps --waveform steps/step-004.png", "'steps/step-004.png'"},
        // Named like an older frame that the new sequence would remove.
        {oldFrames, "$SNAPSHOT --a 1 --press 4 --frames steps -o steps/step-0099.png", "'steps/step-0099.png'"},
        // Text that standard output cannot take: no file is written either.
        {oldFrames, "$SNAPSHOT --a 14 --b 1 --press 4 --trace --frames steps >/dev/full",
         "cannot write standard output"},
        {"echo old >sum.png", "$SNAPSHOT --press 4 --delays -o sum.png >&-", "cannot write standard output"},
        // Two names of one file by a hard link.
        {"echo old >x.json; ln x.json hard.json",
         "$SNAPSHOT --a 3 --b 15 --press 3 --netlist x.json --waveform hard.json", "'x.json'"},
        {"echo old >x.json; ln x.json hard.json", "$SNAPSHOT --press 3 --netlist hard.json -o x.json", "'x.json'"},
        // A stream another output writes to already, by any of its names:
        // the file behind the stream keeps every byte it had.
        {"echo earlier >log.txt",
         "$SNAPSHOT --a 3 --b 15 --press 3 --delays --waveform /dev/stdout --format vcd >>log.txt", "'/dev/stdout'"},
        {"echo earlier >log.txt; ln -s /dev/stdout so.vcd",
         "$SNAPSHOT --a 3 --b 15 --press 3 --delays --waveform so.vcd >>log.txt", "'/dev/stdout'"},
        {"echo earlier >log.vcd", "$SNAPSHOT --a 3 --b 15 --press 3 --delays --waveform log.vcd >>log.vcd",
         "'/dev/stdout'"},
        {"echo earlier >log.txt", "$SNAPSHOT --press 3 --trace --waveform /dev/fd/1 --format csv >>log.txt",
         "'/dev/stdout'"},
        {"echo earlier >log.txt", "$SNAPSHOT --press 3 --waveform /dev/stdout --netlist /dev/fd/1 >>log.txt",
         "'/dev/fd/1'"},
        // Targets that are no files.
        {"mkfifo pipe.svg", "$SNAPSHOT --a 9 -o pipe.svg", "'pipe.svg'"},
        {"echo old >w.svg", "$SNAPSHOT --press 4 --waveform w.svg -o /dev/zero --format ppm", "'/dev/zero'"},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_directory);
        fs::create_directory(m_directory);
        ASSERT_EQ(runScript(c.setup, m_directory).status, 0) << c.setup;
        const std::string before = treeOf(m_directory);
        // Bounded, so that a run waiting on a pipe fails instead of hanging.
        const Finished run = runScript("timeout 60 " + c.run, m_directory);
        EXPECT_NE(run.status, 0) << c.run;
        EXPECT_NE(run.status, 124) << c.run << ": still running after 60 s";
        EXPECT_TRUE(isOneLine(run.errors)) << c.run << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.named), std::string::npos) << c.run << "\n" << run.errors;
        EXPECT_EQ(treeOf(m_directory), before) << c.run << "\n" << run.errors;
    }
}

// A disk that fills up in the middle of a sequence: the older frames stay
// whole, no new frame and no temporary file is left. On a small tmpfs in a
// private mount namespace, filled but for 64 KiB.
TEST_F(SnapshotOutputs, fullDiskMidSequenceKeepsTheOlderFrames)
{
    const std::string mount = "mount -t tmpfs -o size=512k tmpfs disk";
    ASSERT_EQ(runScript("mkdir disk", m_directory).status, 0);
    std::string unshare;
    for (const char* candidate : {"unshare -m", "unshare -rm"}) {
        if (runScript(std::string(candidate) + " sh -c " + shellQuoted(mount), m_directory).status == 0) {
            unshare = candidate;
            break;
        }
    }
    if (unshare.empty()) {
        const char* why = "this machine allows no tmpfs in a private mount namespace, so no disk can be filled";
        if (onCi())
            FAIL() << why;
        GTEST_SKIP() << why;
    }
    const std::string script = mount
        + " && cd disk && for n in 001 002 003 004 005; do echo old $n >step-$n.png; done"
          " && head -c 65536 /dev/zero >spare && { cat /dev/zero >fill; } 2>/dev/null;"
          " rm spare; ls -l step-* >before;"
          " $SNAPSHOT --a 14 --b 1 --press 4 --scale 2 --frames . 2>&1;"
          " echo status $?; ls -l step-* | cmp -s - before && echo frames kept;"
          " cat step-003.png; ls -A";
    const Finished run = runScript(unshare + " sh -c " + shellQuoted(script), m_directory);
    const auto statusAt = run.output.find("status ");
    ASSERT_NE(statusAt, std::string::npos) << run.output << run.errors;
    const std::string message = run.output.substr(0, statusAt);
    EXPECT_TRUE(isOneLine(message)) << run.output;
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(statusAt),
              "status 2\nframes kept\nold 003\nbefore\nfill\nstep-001.png\nstep-002.png\nstep-003.png\n"
              "step-004.png\nstep-005.png\n");
}

// A new sequence replaces the old one as a whole: the old frames beyond the
// new count go, and so do old frames numbered with more digits; other files
// and frames of another format stay.
TEST_F(SnapshotOutputs, framesReplaceTheOlderSequenceAsAWhole)
{
    const Finished setup = runScript("mkdir steps && $SNAPSHOT --a 14 --b 1 --press 4 --frames steps && "
                                     "echo old >steps/step-0001.png && echo old >steps/step-7.svg && "
                                     "echo notes >steps/notes.txt",
                                     m_directory);
    ASSERT_EQ(setup.status, 0) << setup.errors;
    const Finished run = runScript("$SNAPSHOT --a 14 --b 1 --press 4 --delays --frames steps >/dev/null", m_directory);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_directory / "steps"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (int delay = 1; delay <= 11; ++delay)
        expected.push_back("step-0" + std::string(delay < 10 ? "0" : "") + std::to_string(delay) + ".png");
    expected.insert(expected.begin(), "notes.txt");
    expected.emplace_back("step-7.svg");
    EXPECT_EQ(names, expected);
}

// A replaced file keeps its owner, group and mode; only root may give a
// file to another user, so the test needs root.
TEST_F(SnapshotOutputs, replacedFileKeepsItsOwnerAndMode)
{
    if (::geteuid() != 0) {
        if (onCi())
            FAIL() << "giving a file to another user needs root";
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    const Finished run = runScript("echo theirs >sum.svg && chown 65534:65534 sum.svg && chmod 2640 sum.svg && "
                                   "$SNAPSHOT --a 9 --b 6 -o sum.svg",
                                   m_directory);
    ASSERT_EQ(run.status, 0) << run.errors;
    struct stat status {};
    ASSERT_EQ(::stat((m_directory / "sum.svg").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534U);
    EXPECT_EQ(status.st_gid, 65534U);
    EXPECT_EQ(status.st_mode & 07777, 02640U);
    EXPECT_NE(contentsOf(m_directory / "sum.svg").find("<svg"), std::string::npos);
}

// Text for standard output that does not all arrive is an error of one
// line, in both programs: a full device and a closed stream.
TEST_F(SnapshotOutputs, cutStandardOutputIsAnError)
{
    const std::vector<std::string> runs{
        "$SNAPSHOT --press 3 --delays >/dev/full",
        "$SNAPSHOT --press 3 --delays >&-",
        "$SNAPSHOT --a 14 --b 1 --press 4 --trace >/dev/full",
        "$SNAPSHOT --help >/dev/full",
        "$SNAPSHOT --help >&-",
        "$WINDOW --help >/dev/full",
        "$WINDOW --version >/dev/full",
        "$WINDOW --version >&-",
    };
    for (const std::string& command : runs) {
        const Finished run = runScript(command, m_directory);
        EXPECT_NE(run.status, 0) << command;
        EXPECT_TRUE(isOneLine(run.errors)) << command << "\n" << run.errors;
        EXPECT_NE(run.errors.find("standard output"), std::string::npos) << command << "\n" << run.errors;
    }
    EXPECT_TRUE(fs::is_empty(m_directory));
}

// An output named as a standard stream, or as the file the stream already
// is, goes to the stream as the shell opened it: appended after what the
// file held, never replacing it, and byte for byte what the run writes to
// standard output alone.
TEST_F(SnapshotOutputs, namedStandardStreamIsWrittenWhereTheStreamStands)
{
    const std::string vcd = "$SNAPSHOT --a 3 --b 15 --press 3 --waveform /dev/stdout --format vcd";
    const Finished alone = runScript(vcd, m_directory);
    ASSERT_EQ(alone.status, 0) << alone.errors;
    struct Case {
        std::string setup;
        std::string run;
        std::string stream;  // the file behind the stream
    };
    const std::vector<Case> cases{
        {"echo earlier >log.txt", vcd + " >>log.txt", "log.txt"},
        {"echo earlier >log.txt", "$SNAPSHOT --a 3 --b 15 --press 3 --waveform /dev/stderr --format vcd 2>>log.txt",
         "log.txt"},
        {"echo earlier >log.txt", "$SNAPSHOT --a 3 --b 15 --press 3 --waveform /dev/fd/3 --format vcd 3>>log.txt",
         "log.txt"},
        {"echo earlier >log.txt; ln -s /dev/stdout so.vcd",
         "$SNAPSHOT --a 3 --b 15 --press 3 --waveform so.vcd >>log.txt", "log.txt"},
        {"echo earlier >log.vcd", "$SNAPSHOT --a 3 --b 15 --press 3 --waveform log.vcd >>log.vcd", "log.vcd"},
        {"echo earlier >log.vcd; ln log.vcd hard.vcd", "$SNAPSHOT --a 3 --b 15 --press 3 --waveform hard.vcd >>log.vcd",
         "log.vcd"},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_directory);
        fs::create_directory(m_directory);
        ASSERT_EQ(runScript(c.setup, m_directory).status, 0) << c.setup;
        const Finished run = runScript(c.run, m_directory);
        EXPECT_EQ(run.status, 0) << c.run << "\n" << run.errors;
        EXPECT_EQ(contentsOf(m_directory / c.stream), "earlier\n" + alone.output) << c.run;
    }
}

// A run that fails writes nothing to any stream, though the streams come
// first on the command line: the file that fails is written before them.
// Files larger than 512 bytes fail here (ulimit -f 1), the streams do not.
TEST_F(SnapshotOutputs, failedRunWritesNothingToAnyStream)
{
    const fs::path status = m_directory.parent_path() / (m_directory.filename().string() + ".status");
    const std::string limited = "(ulimit -f 1; trap '' XFSZ; exec $SNAPSHOT --a 3 --b 15 --press 3 ";
    const std::string piped = "; echo $? >" + shellQuoted(status.string()) + "; } | cat >>log.txt";
    const std::vector<std::string> runs{
        limited + "--delays --format csv --netlist x.json) >>log.txt; echo $? >" + shellQuoted(status.string()),
        "{ " + limited + "--delays --format csv --netlist x.json)" + piped,
        "{ " + limited + "--waveform /dev/stdout --format vcd --netlist x.json)" + piped,
        "{ " + limited + "--trace --netlist x.v -o sum.svg)" + piped,
    };
    for (const std::string& command : runs) {
        fs::remove_all(m_directory);
        fs::create_directory(m_directory);
        ASSERT_EQ(runScript("echo earlier >log.txt", m_directory).status, 0);
        const Finished run = runScript(command, m_directory);
        EXPECT_NE(contentsOf(status), "0\n") << command;
        EXPECT_NE(run.errors.find("File too large"), std::string::npos) << command << "\n" << run.errors;
        EXPECT_EQ(contentsOf(m_directory / "log.txt"), "earlier\n") << command;
        EXPECT_FALSE(fs::exists(m_directory / "x.json")) << command;
    }
    fs::remove(status);

    // A FIFO whose reader is there gets nothing either.
    fs::remove_all(m_directory);
    fs::create_directory(m_directory);
    const fs::path pipe = m_directory / "p.vcd";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const Finished run = runScript(limited + "--waveform p.vcd --netlist x.json)", m_directory);
    std::array<char, 4096> buffer{};
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(::read(reader, buffer.data(), buffer.size()), 0) << "the reader got bytes of a failed run";
    ::close(reader);
}

// A pipe is written in place while a program reads it, and the picture
// arrives whole. (The test's own end reads it afterwards: the SVG fits in
// the pipe's buffer.)
TEST_F(SnapshotOutputs, pipeWithAReaderIsWrittenInPlace)
{
    const fs::path pipe = m_directory / "pipe.svg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const Finished run = runScript("$SNAPSHOT --a 9 --b 6 -o pipe.svg", m_directory);
    std::string picture;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((got = ::read(reader, buffer.data(), buffer.size())) > 0)
        picture.append(buffer.data(), static_cast<std::size_t>(got));
    ::close(reader);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(picture.rfind("<?xml", 0), 0U);
    EXPECT_EQ(picture.substr(picture.size() - 7), "</svg>\n");
}

}  // namespace
