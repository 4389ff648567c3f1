// Runs the real nand-adder-snapshot binary: good runs write the painter's
// frame, bad arguments are refused with one line and exit status 2 and leave
// no file behind.
#include "scratch_folder.h"
#include "shell_quoting.h"
#include "test_support.h"

#include "circuit/gate_delays.h"
#include "schematic/timing_diagram.h"
#include "session/press_session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ProcessResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

using testing_support::shellQuoted;

// The snapshot command with its arguments, quoted for the shell.
std::string snapshotCommand(const std::vector<std::string>& arguments)
{
    std::string command = shellQuoted(SNAPSHOT_BINARY);
    for (const std::string& argument : arguments)
        command.append(" ").append(shellQuoted(argument));
    return command;
}

ProcessResult runShell(const std::string& command)
{
    ProcessResult run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

ProcessResult runSnapshot(const std::vector<std::string>& arguments, const fs::path& workingDirectory)
{
    // Built by appending: GCC 12 warns falsely on `"literal" + std::string` here.
    std::string command("cd ");
    command.append(shellQuoted(workingDirectory.string())).append(" && ").append(snapshotCommand(arguments));
    return runShell(command.append(" 2>&1"));
}

// No control codes but the final line break: a message is one line of plain
// text that cannot move the cursor or restyle the terminal.
bool isOnePlainLine(const std::string& message)
{
    if (message.empty() || message.back() != '\n')
        return false;
    return std::none_of(message.begin(), message.end() - 1, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

class SnapshotCli : public ScratchFolderTest {
protected:
    std::vector<std::string> filesLeft() const
    {
        std::vector<std::string> names;
        for (const auto& file : fs::recursive_directory_iterator(m_directory))
            names.push_back(file.path().lexically_relative(m_directory).string());
        return names;
    }
};

TEST_F(SnapshotCli, refusesBadArgumentsWithOneLineAndNoFile)
{
    fs::create_directory(m_directory / "folder.png");
    struct Case {
        std::vector<std::string> arguments;
        std::string named;  // the bad value the message must name
    };
    const std::vector<Case> cases{
        {{"--a", "16", "-o", "out.png"}, "'16'"},
        {{"--b", "x", "-o", "out.png"}, "'x'"},
        {{"--a", "-1", "-o", "out.png"}, "'-1'"},
        {{"--a", "", "-o", "out.png"}, "''"},
        {{"--b", " 3", "-o", "out.png"}, "' 3'"},
        {{"--a", "3", "--a", "4", "-o", "out.png"}, "--a"},
        {{"--press", "9", "-o", "out.png"}, "'9'"},
        {{"--press", "", "-o", "out.png"}, "--press"},
        {{"--press", "12a", "-o", "out.png"}, "'a'"},
        {{"--scale", "5", "-o", "out.png"}, "'5'"},
        {{"--colour", "red", "-o", "out.png"}, "'--colour'"},
        {{"out.png"}, "'out.png'"},
        {{"--a", "3"}, "-o"},
        {{"-o"}, "-o"},
        {{"-o", ""}, "empty"},
        {{"-o", "out.gif"}, "'out.gif'"},
        {{"-o", "out"}, "'out'"},
        {{"-o", "folder.png"}, "'folder.png'"},
        {{"-o", "missing/dir/out.png"}, "'missing/dir/out.png'"},
        {{"-o", "/proc/nand-adder.png"}, "'/proc/nand-adder.png'"},
        {{"--format", "ppm", "-o", "/dev/full"}, "'/dev/full'"},
        {{"--format", "bmp", "-o", "out.png"}, "'bmp'"},
        // Line breaks, terminal control sequences and bytes that are not
        // UTF-8 are named escaped; printable characters of any script as they are.
        {{"--a", "1\n2", "-o", "out.png"}, R"('1\n2')"},
        {{"--a", "1\r\x1b[2Kevil", "-o", "out.png"}, R"('1\r\x1b[2Kevil')"},
        {{"--b", "\t\x7f", "-o", "out.png"}, R"('\t\x7f')"},
        {{"--b",
          "\xc2\x9b"
          "1m",
          "-o", "out.png"},
         R"('\xc2\x9b1m')"},
        {{"--a", "\xe9", "-o", "out.png"}, R"('\xe9')"},
        {{"--a", "\\x31", "-o", "out.png"}, R"('\\x31')"},
        {{"--a", "\xd9\xa3", "-o", "out.png"}, "'\xd9\xa3'"},
        {{"--press", "1\x1b", "-o", "out.png"}, R"('\x1b')"},
        {{"--scale", "\a", "-o", "out.png"}, R"('\x07')"},
        {{"--format", "png\n", "-o", "out.png"}, R"('png\n')"},
        {{"--colour\r\n", "red", "-o", "out.png"}, R"('--colour\r\n')"},
        {{"-o", "caf\xe9.gif"}, R"('caf\xe9.gif')"},
        {{"-o", "missing\x1b/out.png"}, R"('missing\x1b/out.png')"},
        // The views and the steps of presses.
        {{"--marks", "--marks", "-o", "out.png"}, "--marks"},
        {{"--palette", "cmyk", "-o", "out.png"}, "'cmyk'"},
        {{"--palette", "Colourblind", "-o", "out.png"}, "'Colourblind'"},
        {{"--palette", "colourblind\n", "-o", "out.png"}, R"('colourblind\n')"},
        {{"-o", "out.png", "--palette"}, "--palette"},
        {{"--numbers", "bad", "-o", "out.png"}, "'bad'"},
        {{"--numbers=Signed", "-o", "out.png"}, "'Signed'"},
        {{"-o", "out.png", "--numbers"}, "--numbers"},
        {{"--trace"}, "--trace"},
        {{"--trace", "--a", "3", "-o", "out.png"}, "--press"},
        {{"--trace", "--trace", "--press", "4"}, "--trace"},
        {{"--frames", "steps"}, "--frames"},
        {{"--frames", "", "--press", "4"}, "empty"},
        {{"--frames", "missing", "--press", "4"}, "'missing'"},
        {{"--frames", "missing\x1b", "--press", "4", "--trace"}, R"('missing\x1b')"},
        {{"--frames", "/dev/null", "--press", "4"}, "'/dev/null'"},
        {{"--frames", ".", "--frames", ".", "--press", "4"}, "--frames"},
        {{"--frames", "/proc", "--press", "4", "--schematic-only"}, "--frames: cannot write '/proc/step-001.png'"},
        {{"--frames", ".", "--press", "48", "-o", "/dev/full", "--format", "ppm"}, "-o: cannot write '/dev/full'"},
        // Gate delays and the timing diagram.
        {{"--delays"}, "--delays"},
        {{"--delays", "--a", "3", "-o", "out.png"}, "--press"},
        {{"--delays", "--frames", "."}, "--delays"},
        {{"--delays", "--delays", "--press", "4"}, "--delays"},
        {{"--delays=yes", "--press", "4"}, "--delays"},
        {{"--slow", "--press", "4"}, "'--slow'"},
        {{"--waveform", "w.svg"}, "--press"},
        {{"--waveform", "", "--press", "4"}, "empty"},
        {{"--waveform", "w.gif", "--press", "4"}, "'w.gif'"},
        {{"--waveform", "w", "--press", "4"}, "'w'"},
        {{"--waveform", "w.svg", "--waveform", "v.svg", "--press", "4"}, "--waveform"},
        {{"--waveform", "folder.png", "--press", "4"}, "'folder.png'"},
        {{"--waveform", "/proc/w.svg", "--press", "4"}, "--waveform: cannot write '/proc/w.svg'"},
        {{"--waveform", "w.svg", "--gates", "N2_0,Q", "--press", "4"}, "'Q'"},
        {{"--waveform", "w.svg", "--gates", "N2_0,", "--press", "4"}, "''"},
        {{"--waveform", "w.svg", "--gates", "A0", "--press", "4"}, "'A0'"},
        {{"--waveform", "w.svg", "--gates", "n2_0", "--press", "4"}, "'n2_0'"},
        {{"--gates", "N2_0", "--press", "4", "--delays"}, "--waveform"},
        {{"--monochrome", "--press", "4", "-o", "out.png"}, "--waveform"},
        {{"--waveform", "w.vcd", "--gates", "all,Q", "--press", "4"}, "'Q'"},
        {{"--waveform", "w", "--press", "4", "--format", "xml"}, "'xml'"},
        {{"--format", "csv", "--press", "4", "--trace"}, "--delays"},
        {{"--format", "vcd", "--press", "4", "-o", "out"}, "--delays"},
        {{"--format", "json", "--press", "4", "--delays", "--frames", "."}, "--frames"},
        {{"--format", "csv", "--press", "4", "--delays", "-o", "out.png"}, "-o writes images"},
        {{"--gates", "C0", "-o", "out.png"}, "--waveform"},
        {{"--waveform", "w.csv", "--monochrome", "--press", "4"}, "'w.csv'"},
        {{"--netlist", "adder.vhdl"}, "'adder.vhdl'"},
        {{"--netlist", ""}, "''"},
        {{"--netlist", "/proc/adder.v"}, "--netlist: cannot write '/proc/adder.v'"},
        {{"--netlist", "a.json", "--waveform", "a.json", "--press", "4"}, "same file"},
        // Pictures to print and worksheets.
        {{"--format", "svg", "-o", "out.png"}, "'out.png'"},
        {{"--format", "ppm", "-o", "out.svg"}, "'out.svg'"},
        {{"--format", "png", "-o", "out.SVG"}, "'out.SVG'"},
        {{"--format", "SVG", "-o", "out.svg"}, "'SVG'"},
        {{"-o", "/proc/nand-adder.svg"}, "-o: cannot write '/proc/nand-adder.svg'"},
        {{"--format", "svg", "-o", "/dev/full"}, "'/dev/full'"},
        {{"--format", "svg", "--frames", "/proc", "--press", "4"}, "--frames: cannot write '/proc/step-001.svg'"},
        {{"--blank", "--blank", "-o", "out.png"}, "--blank"},
        {{"--blank=yes", "-o", "out.svg"}, "--blank"},
        {{"--blank", "--marks", "-o", "out.svg"}, "--marks"},
        {{"--blank", "--palette", "colourblind", "-o", "out.png"}, "--palette"},
        {{"--palette=classic", "--blank", "-o", "out.png"}, "--palette"},
        {{"--blank", "--press", "4", "--frames", "."}, "--frames"},
        {{"--blank", "--press", "4", "--trace"}, "-o"},
        {{"--blank"}, "-o"},
        // The diagram is removed again when the image after it cannot be written.
        {{"--waveform", "w.svg", "--press", "4", "-o", "/dev/full", "--format", "ppm"}, "-o: cannot write '/dev/full'"},
        {{"--netlist", "adder.v", "--waveform", "w.vcd", "--press", "4", "-o", "/dev/full", "--format", "ppm"},
         "-o: cannot write '/dev/full'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += " [" + argument + "]";
        const ProcessResult run = runSnapshot(c.arguments, m_directory);
        EXPECT_EQ(run.status, 2) << shown << "\n" << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << shown << "\n" << run.output;
        EXPECT_TRUE(isOnePlainLine(run.output)) << shown << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << shown << "\n" << run.output;
        EXPECT_EQ(filesLeft(), std::vector<std::string>{"folder.png"}) << shown;
    }
}

TEST_F(SnapshotCli, helpDescribesEveryOption)
{
    const ProcessResult run = runSnapshot({"--help"}, m_directory);
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--a",     "--b",          "--press",     "--scale",   "--schematic-only",
                               "--blank", "--format",     "-o",          "--trace",   "--frames",
                               "--marks", "--palette",    "colourblind", "--delays",  "--waveform",
                               ".svg",    "--monochrome", "--gates",     "--numbers", "signed",
                               ".vcd",    ".json",        ".csv",        "--netlist", ".v",
                               "all"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    EXPECT_TRUE(filesLeft().empty());
}

// The PPM holds exactly the painter's frame of the state the options reach:
// A = 5 and B = 9 from the start, then Button8 and Button4 flip A0 and B0
// and Button1 twice leaves A3 as it was, so A = 4, B = 8.
TEST_F(SnapshotCli, writesThePainterFrameOfTheRequestedState)
{
    const ProcessResult run
        = runSnapshot({"--a", "5", "--b", "9", "--press", "8411", "--schematic-only", "-o", "state.ppm"}, m_directory);
    ASSERT_EQ(run.status, 0) << run.output;

    std::ifstream in(m_directory / "state.ppm", std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = "P6\n740 457\n255\n";
    ASSERT_EQ(contents.substr(0, header.size()), header);
    ASSERT_EQ(contents.size(), header.size() + std::size_t(740) * 457 * 3);

    testing_support::OwnedFrame expected;
    schematic::paintSchematic(expected.frame(), testing_support::panelAt(4, 8));
    EXPECT_TRUE(contents.substr(header.size()) == expected.rgbBytes());

    const ProcessResult png = runSnapshot({"--a", "15", "--b", "15", "-o", "sum.PNG"}, m_directory);
    ASSERT_EQ(png.status, 0) << png.output;
    std::ifstream pngIn(m_directory / "sum.PNG", std::ios::binary);
    char signature[8] = {};
    pngIn.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// Every option with a value takes it after '=' too, and the palette's US
// spelling names the same palette: the same command line, written either way,
// writes the same bytes.
TEST_F(SnapshotCli, valuesAfterAnEqualsSignAndTheUsSpellingMeanTheSame)
{
    const auto bytesOf = [this](const std::vector<std::string>& arguments, const std::string& file) {
        const ProcessResult run = runSnapshot(arguments, m_directory);
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(m_directory / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string spaced = bytesOf({"--a", "5", "--b", "9", "--press", "84", "--scale", "2", "--palette",
                                        "colourblind", "--format", "ppm", "-o", "spaced.img"},
                                       "spaced.img");
    const std::string joined = bytesOf(
        {"--a=5", "--b=9", "--press=84", "--scale=2", "--palette=colorblind", "--format=ppm", "-o", "joined.img"},
        "joined.img");
    EXPECT_FALSE(spaced.empty());
    EXPECT_TRUE(spaced == joined);
}

// The signed view at 7 + 1 differs from the classic window only in the
// readouts A, B and the sum, the flag V beside the carries and the line
// above the sum wire S0; its drawing is the painter's with the flag.
TEST_F(SnapshotCli, signedNumbersChangeOnlyTheReadoutsTheFlagAndTheLine)
{
    const auto pixelsOf = [this](std::vector<std::string> arguments, const std::string& file) {
        arguments.insert(arguments.end(), {"--a", "7", "--b", "1", "--format", "ppm", "-o", file});
        const ProcessResult run = runSnapshot(arguments, m_directory);
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(m_directory / file, std::ios::binary);
        const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return contents.substr(std::min(contents.size(), contents.find("255\n") + 4));
    };
    const std::string drawing = pixelsOf({"--numbers", "signed", "--schematic-only"}, "drawing.ppm");
    testing_support::OwnedFrame expected;
    schematic::View flagged;
    flagged.overflowFlag = true;
    schematic::paintSchematic(expected.frame(), testing_support::panelAt(7, 1), flagged);
    EXPECT_TRUE(drawing == expected.rgbBytes());

    const std::string classic = pixelsOf({}, "classic.ppm");
    const std::string signedView = pixelsOf({"--numbers=signed"}, "signed.ppm");
    const int width = 751;
    ASSERT_EQ(classic.size(), std::size_t(width) * 474 * 3);
    ASSERT_EQ(signedView.size(), classic.size());
    // Label11 and Label12 ("7" and "1" stay, in a 19-pixel font), Label13
    // ("8" becomes "-8"), the flag and the line.
    const std::vector<schematic::Rect> expectedChanges{
        {16, 4, 40, 24}, {16, 428, 40, 24}, {688, 364, 50, 24}, schematic::kOverflowBox, {262, 4, 450, 36}};
    std::array<int, 5> changedIn{};
    for (int y = 0; y < 474; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (std::size_t(y) * width + x) * 3;
            if (classic.compare(at, 3, signedView, at, 3) == 0)
                continue;
            const auto box
                = std::find_if(expectedChanges.begin(), expectedChanges.end(), [x, y](const schematic::Rect& r) {
                      return x >= r.x && x < r.right() && y >= r.y && y < r.bottom();
                  });
            ASSERT_NE(box, expectedChanges.end()) << "unexpected change at " << x << "," << y;
            ++changedIn[std::size_t(box - expectedChanges.begin())];
        }
    }
    EXPECT_EQ(changedIn[0] + changedIn[1], 0) << "7 and 1 read the same signed";
    EXPECT_GT(changedIn[2], 0);
    EXPECT_GT(changedIn[3], 0);
    EXPECT_GT(changedIn[4], 0);
}

// The steps of one press as text: the carry of 14 + 1 rippling through all
// twenty gates, the sum bits passing 01110, 01100, 01000 and 00000 on the way.
TEST_F(SnapshotCli, traceOfOnePressIsTheStoredText)
{
    std::ifstream in(TRACE_EXPECTED, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    const ProcessResult run = runSnapshot({"--a", "14", "--b", "1", "--press", "4", "--trace"}, m_directory);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, expected);
    EXPECT_TRUE(filesLeft().empty());
}

// One image per step, each the painter's frame of that step with its gate
// framed, in the views asked for; the steps of several presses numbered on.
TEST_F(SnapshotCli, framesAreThePainterFramesOfEachStep)
{
    const ProcessResult run = runSnapshot({"--a", "14", "--b", "1", "--press", "48", "--schematic-only", "--marks",
                                           "--palette", "colourblind", "--format", "ppm", "--frames", "."},
                                          m_directory);
    ASSERT_EQ(run.status, 0) << run.output;
    circuit::Panel panel = testing_support::panelAt(14, 1);
    std::vector<circuit::SteppedPanel> steps = circuit::toggleInSteps(panel, 4);
    for (const circuit::SteppedPanel& stepped : circuit::toggleInSteps(panel, 8))
        steps.push_back(stepped);
    ASSERT_EQ(steps.size(), 46U);
    std::vector<std::string> expectedFiles;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const std::string name = "step-" + std::string(3 - number.size(), '0') + number + ".ppm";
        expectedFiles.push_back(name);
        std::ifstream in(m_directory / name, std::ios::binary);
        const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string header = "P6\n740 457\n255\n";
        ASSERT_EQ(contents.substr(0, header.size()), header) << name;
        schematic::View view{true, schematic::Palette::ColourBlind, 0};
        if (steps[i].step.kind == circuit::StepKind::Gate)
            view.frame(steps[i].step.net);
        testing_support::OwnedFrame expected;
        schematic::paintSchematic(expected.frame(), steps[i].panel, view);
        EXPECT_TRUE(contents.substr(header.size()) == expected.rgbBytes()) << name;
    }
    std::vector<std::string> files = filesLeft();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, expectedFiles);
}

// The whole window at each step, and the final picture beside them.
TEST_F(SnapshotCli, windowFramesAndTheFinalImageTogether)
{
    fs::create_directory(m_directory / "steps");
    const ProcessResult run
        = runSnapshot({"--press", "1", "--frames", "steps", "--scale", "2", "-o", "final.png"}, m_directory);
    ASSERT_EQ(run.status, 0) << run.output;
    // Button1 evaluates nine gates: twelve steps.
    std::vector<std::string> files = filesLeft();
    EXPECT_EQ(files.size(), 1U + 1U + 12U);
    for (const std::string name : {"steps/step-001.png", "steps/step-012.png", "final.png"}) {
        std::ifstream in(m_directory / name, std::ios::binary);
        char header[24] = {};
        in.read(header, sizeof header);
        ASSERT_EQ(std::string(header + 1, 3), "PNG") << name;
        // Width and height, big-endian, in the IHDR chunk: the window at scale 2.
        const auto word = [&header](int at) {
            return (unsigned char)header[at] << 24 | (unsigned char)header[at + 1] << 16
                | (unsigned char)header[at + 2] << 8 | (unsigned char)header[at + 3];
        };
        EXPECT_EQ(word(16), 2 * 751) << name;
        EXPECT_EQ(word(20), 2 * 474) << name;
    }
}

// The name is the file system's, byte for byte: a Latin-1 name that is not
// UTF-8 is written as given, not as another name with a replacement character.
TEST_F(SnapshotCli, writesExactlyTheNameGiven)
{
    for (const std::string name : {"caf\xe9.png", "caf\xc3\xa9.png"}) {
        const ProcessResult run = runSnapshot({"-o", name}, m_directory);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(filesLeft(), std::vector<std::string>{name}) << run.output;
        fs::remove(m_directory / name);
    }
}

// Through a symbolic link the file is replaced and keeps its permissions,
// the link stays; a pipe (standard output) is written in place.
TEST_F(SnapshotCli, writesThroughLinksAndIntoPipes)
{
    std::ofstream(m_directory / "real.png") << "old";
    fs::permissions(m_directory / "real.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.png", m_directory / "link.png");
    const ProcessResult run = runSnapshot({"-o", "link.png"}, m_directory);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_symlink(m_directory / "link.png"));
    EXPECT_EQ(fs::status(m_directory / "real.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_GT(fs::file_size(m_directory / "real.png"), 1000U);

    const ProcessResult piped = runShell(snapshotCommand({"--format", "ppm", "-o", "/dev/stdout"}) + " | head -c 2");
    EXPECT_EQ(piped.output, "P6");
}

// An output that does not fit on the disk is refused with the system's own
// reason, and an existing file keeps its contents: a small PNG (buffered
// whole before it reaches the disk), a large one, and a new file, on a 64 KiB
// tmpfs with about 4 KiB free, mounted in a private mount namespace.
TEST_F(SnapshotCli, fullDiskKeepsTheOldFileAndSaysWhy)
{
    const fs::path disk = m_directory / "disk";
    const fs::path original = m_directory / "original.png";
    fs::create_directory(disk);
    std::ofstream(original, std::ios::binary) << std::string(1000, 'o');
    const std::string mount = "mount -t tmpfs -o size=64k tmpfs " + shellQuoted(disk.string());

    // Root can make a mount namespace; others only where user namespaces are allowed.
    std::string unshare;
    for (const char* candidate : {"unshare -m", "unshare -rm"}) {
        const ProcessResult probe = runShell(std::string(candidate) + " sh -c " + shellQuoted(mount) + " 2>&1");
        if (probe.status == 0) {
            unshare = candidate;
            break;
        }
    }
    if (unshare.empty())
        GTEST_SKIP() << "this machine allows no tmpfs in a private mount namespace (unshare -m needs root, "
                        "unshare -rm unprivileged user namespaces), so a full disk cannot be made here";

    struct Case {
        std::vector<std::string> arguments;
        std::string file;
    };
    const std::vector<Case> cases{
        {{"--a", "1", "-o", "old.png"}, "old.png"},
        {{"--a", "1", "--scale", "4", "-o", "old.png"}, "old.png"},
        {{"--a", "1", "-o", "new.png"}, "new.png"},
    };
    for (const Case& c : cases) {
        // The disk is filled to the last block, then a 4 KiB file is removed.
        const std::string script = mount + " && cd " + shellQuoted(disk.string()) + " && cp "
            + shellQuoted(original.string())
            + " old.png && head -c 4096 /dev/zero >spare && { cat /dev/zero >fill; } 2>/dev/null;"
              " rm spare && "
            + snapshotCommand(c.arguments) + " 2>&1; echo \"status $?\"; cmp -s old.png "
            + shellQuoted(original.string()) + " && echo 'old intact'; echo files $(ls -A)";
        const ProcessResult run = runShell(unshare + " sh -c " + shellQuoted(script));
        // The message, then what the shell found: status, old file, files on the disk.
        const std::string found = "status 2\nold intact\nfiles fill old.png\n";
        const auto foundAt = run.output.rfind("status ");
        const std::string message = run.output.substr(0, std::min(foundAt, run.output.size()));
        EXPECT_TRUE(isOnePlainLine(message)) << run.output;
        EXPECT_NE(message.find("'" + c.file + "': No space left on device"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.substr(message.size()), found) << run.output;
    }
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The gate delays of one press as text: 7 + 1 with B0 pressed, whose sum
// wires read 8, 9, 11 and 15 before 7; and 14 + 1 with A0 pressed, the
// carry rippling through every stage for 9 delays.
TEST_F(SnapshotCli, delaysOfOnePressAreTheStoredText)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    };
    for (const Case& c : {Case{{"--a", "7", "--b", "1", "--press", "8", "--delays"}, "delays-a07-b01-press8.txt"},
                          Case{{"--a", "14", "--b", "1", "--press", "4", "--delays"}, "delays-a14-b01-press4.txt"}}) {
        const std::string expected = contentsOf(fs::path(DELAYS_EXPECTED_DIR) / c.expected);
        ASSERT_FALSE(expected.empty()) << c.expected;
        const ProcessResult run = runSnapshot(c.arguments, m_directory);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, expected) << c.expected;
    }
    EXPECT_TRUE(filesLeft().empty());

    // Several presses, each from where the one before left the adder; with
    // --trace the steps come first, then the delays.
    const ProcessResult both
        = runSnapshot({"--a", "14", "--b", "1", "--press", "48", "--trace", "--delays"}, m_directory);
    EXPECT_EQ(both.status, 0);
    const std::string first = contentsOf(fs::path(DELAYS_EXPECTED_DIR) / "delays-a14-b01-press4.txt");
    EXPECT_EQ(both.output.rfind(contentsOf(TRACE_EXPECTED), 0), 0U) << both.output;
    const auto delaysAt = both.output.find(std::string("\n\n").append(first));
    ASSERT_NE(delaysAt, std::string::npos) << both.output;
    EXPECT_GT(delaysAt, contentsOf(TRACE_EXPECTED).size());
    const std::string second = both.output.substr(delaysAt + 2 + first.size());
    EXPECT_EQ(second.rfind("\npress Button8 (B0) at A = 15, B = 1\n", 0), 0U) << second;
    EXPECT_NE(second.find("\nsettled after 9 gate delays\n"), std::string::npos) << second;
}

// With --delays one image per gate delay, delay 0 first and the settled
// press last: each the painter's frame of that delay, every gate that
// switches at it framed, in the views asked for.
TEST_F(SnapshotCli, delayFramesAreThePainterFramesOfEachDelay)
{
    const ProcessResult run = runSnapshot({"--a", "14", "--b", "1", "--press", "4", "--delays", "--schematic-only",
                                           "--palette", "colourblind", "--format", "ppm", "--frames", "."},
                                          m_directory);
    ASSERT_EQ(run.status, 0) << run.output;
    const circuit::Panel before = testing_support::panelAt(14, 1);
    const circuit::DelayedPress press = circuit::delaysOfPress(before, 4);
    circuit::Panel after = before;
    circuit::toggle(after, 4);
    ASSERT_EQ(press.settledAfter(), 9);
    std::vector<std::string> expectedFiles;
    for (int step = 1; step <= 11; ++step) {
        const std::string number = std::to_string(step);
        const std::string name = "step-" + std::string(3 - number.size(), '0') + number + ".ppm";
        expectedFiles.push_back(name);
        const int delay = step - 1;
        schematic::View view{false, schematic::Palette::ColourBlind, 0};
        const bool settled = delay > press.settledAfter();
        if (!settled)
            view.framedGates = press.switched[std::size_t(delay)];
        testing_support::OwnedFrame expected;
        schematic::paintSchematic(expected.frame(), settled ? after : session::panelAtDelay(after, press, delay), view);
        const std::string contents = contentsOf(m_directory / name);
        const std::string header = "P6\n740 457\n255\n";
        ASSERT_EQ(contents.substr(0, header.size()), header) << name;
        EXPECT_TRUE(contents.substr(header.size()) == expected.rgbBytes()) << name;
    }
    std::vector<std::string> files = filesLeft();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, expectedFiles);

    // The whole window: as many images, at its size.
    fs::create_directory(m_directory / "window");
    const ProcessResult window
        = runSnapshot({"--a", "7", "--b", "1", "--press", "8", "--delays", "--frames", "window"}, m_directory);
    ASSERT_EQ(window.status, 0) << window.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(m_directory / "window"), fs::directory_iterator()), 8 + 2);
    const std::string last = contentsOf(m_directory / "window" / "step-010.png");
    ASSERT_GE(last.size(), 24U);
    EXPECT_EQ(last.substr(1, 3), "PNG");
}

// A net has one row: a gate named twice, or one among the standard rows, is
// said in one line and drawn once; "all" adds every gate and says nothing of
// those that have a standard row.
TEST_F(SnapshotCli, gatesNamedAgainAreSaidAndShownOnce)
{
    const ProcessResult again
        = runSnapshot({"--press", "4", "--gates", "N2_0,C0,N2_0,X_1", "--waveform", "again.svg"}, m_directory);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.output, "nand-adder-snapshot: --gates: each net has one row, and these have theirs: C0, N2_0\n");
    schematic::TimingOptions options{{circuit::Net::N2_0, circuit::Net::X_1}, {}, {}, false, true};
    EXPECT_EQ(contentsOf(m_directory / "again.svg"),
              schematic::timingDiagramsSvg({circuit::delaysOfPress(circuit::startPanel(), 4)}, options));

    const ProcessResult all = runSnapshot({"--press", "4", "--gates", "all", "--waveform", "all.svg"}, m_directory);
    EXPECT_EQ(all.status, 0);
    EXPECT_TRUE(all.output.empty()) << all.output;
    options.extraRows.clear();
    for (const circuit::Gate& gate : circuit::kGates)
        options.extraRows.push_back(gate.output);
    EXPECT_EQ(contentsOf(m_directory / "all.svg"),
              schematic::timingDiagramsSvg({circuit::delaysOfPress(circuit::startPanel(), 4)}, options));
}

// The timing diagrams of the presses, one below the other, each from the
// state the one before left and captioned: the core's SVG text byte for
// byte, the core's frame pixel for pixel, and a PNG at the scale asked for.
TEST_F(SnapshotCli, waveformIsTheCoresTimingDiagram)
{
    circuit::Panel panel = testing_support::panelAt(3, 15);
    std::vector<circuit::DelayedPress> presses{circuit::delaysOfPress(panel, 8)};
    circuit::toggle(panel, 8);
    presses.push_back(circuit::delaysOfPress(panel, 3));
    schematic::TimingOptions options{
        {circuit::Net::M3_1, circuit::Net::M2_2}, {}, schematic::Palette::ColourBlind, false, true};

    const ProcessResult svg = runSnapshot({"--a", "3", "--b", "15", "--press", "83", "--palette", "colourblind",
                                           "--gates", "M3_1,M2_2", "--waveform", "timing.svg"},
                                          m_directory);
    ASSERT_EQ(svg.status, 0) << svg.output;
    EXPECT_TRUE(svg.output.empty()) << svg.output;
    EXPECT_EQ(contentsOf(m_directory / "timing.svg"), schematic::timingDiagramsSvg(presses, options));

    const ProcessResult ppm = runSnapshot({"--a", "3", "--b", "15", "--press", "83", "--palette", "colourblind",
                                           "--gates", "M3_1,M2_2", "--waveform", "timing.PPM"},
                                          m_directory);
    ASSERT_EQ(ppm.status, 0) << ppm.output;
    const schematic::Size size = schematic::timingDiagramsSize(presses, options);
    testing_support::OwnedFrame expected(size.width, size.height);
    schematic::paintTimingDiagrams(expected.frame(), presses, options);
    const std::string header = "P6\n" + std::to_string(size.width) + " " + std::to_string(size.height) + "\n255\n";
    const std::string contents = contentsOf(m_directory / "timing.PPM");
    ASSERT_EQ(contents.substr(0, header.size()), header);
    EXPECT_TRUE(contents.substr(header.size()) == expected.rgbBytes());

    options.monochrome = true;
    const ProcessResult mono = runSnapshot({"--a", "3", "--b", "15", "--press", "83", "--palette", "colourblind",
                                            "--gates", "M3_1,M2_2", "--monochrome", "--waveform", "mono.svg"},
                                           m_directory);
    ASSERT_EQ(mono.status, 0) << mono.output;
    EXPECT_EQ(contentsOf(m_directory / "mono.svg"), schematic::timingDiagramsSvg(presses, options));

    const ProcessResult png
        = runSnapshot({"--press", "4", "--scale", "2", "--waveform", "timing.png", "-o", "state.png"}, m_directory);
    ASSERT_EQ(png.status, 0) << png.output;
    const std::string bytes = contentsOf(m_directory / "timing.png");
    ASSERT_GE(bytes.size(), 24U);
    ASSERT_EQ(bytes.substr(1, 3), "PNG");
    const auto word = [&bytes](std::size_t at) {
        return int((unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16
                   | (unsigned char)bytes[at + 2] << 8 | (unsigned char)bytes[at + 3]);
    };
    schematic::TimingOptions captioned;
    captioned.caption = true;
    const schematic::Size alone
        = schematic::timingDiagramsSize({circuit::delaysOfPress(circuit::startPanel(), 4)}, captioned);
    EXPECT_EQ(word(16), 2 * alone.width);
    EXPECT_EQ(word(20), 2 * alone.height);
    std::vector<std::string> files = filesLeft();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"mono.svg", "state.png", "timing.PPM", "timing.png", "timing.svg"}));
}

}  // namespace
