// The exports checked by the real tools: Yosys proves the exported Verilog
// and the JSON netlist equal to a 4-bit adder; Icarus Verilog simulates the
// Verilog with one unit of transport delay per gate through every press from
// every state, and its value change dump agrees with the snapshot tool's,
// press by press and change for change; the WaveJSON and the CSV carry the
// VCD's levels. A netlist with one wrong pin fails the same checks.
#include "scratch_folder.h"
#include "shell_quoting.h"
#include "test_support.h"
#include "web/json_value.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing_support::shellQuoted;

struct ProcessResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

ProcessResult runShell(const std::string& command)
{
    ProcessResult run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The inputs, whose changes mark where a press begins.
const std::set<std::string> kInputs{"A0", "A1", "A2", "A3", "B0", "B1", "B2", "B3"};

// The button of each input bit: A3..A0 are 1..4, B3..B0 are 5..8.
std::string inputOfButton(int button)
{
    return std::string(1, button <= 4 ? 'A' : 'B') + std::to_string(button <= 4 ? 4 - button : 8 - button);
}

// A value change dump read back: the wires of one scope and their changes in order.
struct Change {
    long time = 0;
    std::string name;
    char value = 'x';
};

struct Dump {
    std::set<std::string> names;
    std::vector<Change> changes;
};

// Reads the wires declared directly in the scope `scope` and every change
// of them; other scopes' wires are left out.
Dump readVcd(const std::string& text, const std::string& scope)
{
    Dump dump;
    std::map<std::string, std::string> nameOfCode;
    std::istringstream in(text);
    std::vector<std::string> scopes;
    std::string token;
    long time = 0;
    bool definitions = true;
    while (in >> token) {
        if (token == "$comment" || token == "$date" || token == "$version" || token == "$timescale") {
            while (in >> token && token != "$end") {}
        } else if (token == "$scope") {
            std::string kind, name, end;
            in >> kind >> name >> end;
            scopes.push_back(name);
        } else if (token == "$upscope") {
            in >> token;
            scopes.pop_back();
        } else if (token == "$var") {
            std::string kind, width, code, name, end;
            in >> kind >> width >> code >> name >> end;
            if (!scopes.empty() && scopes.back() == scope) {
                nameOfCode[code] = name;
                dump.names.insert(name);
            }
        } else if (token == "$enddefinitions") {
            in >> token;
            definitions = false;
        } else if (definitions || token == "$dumpvars" || token == "$end") {
            continue;
        } else if (token[0] == '#') {
            time = std::stol(token.substr(1));
        } else if (const auto found = nameOfCode.find(token.substr(1)); found != nameOfCode.end()) {
            dump.changes.push_back({time, found->second, token[0]});
        }
    }
    return dump;
}

// One press as a dump shows it: the levels just before the pressed input
// changes, and every change from then on until the next press, timed from
// the press.
struct PressWindow {
    std::map<std::string, char> before;
    std::set<std::tuple<long, std::string, char>> changes;
};

std::vector<PressWindow> pressWindows(const Dump& dump, const std::set<std::string>& names)
{
    std::vector<PressWindow> windows;
    std::map<std::string, char> levels;
    long pressTime = 0;
    for (const Change& change : dump.changes) {
        if (kInputs.contains(change.name) && levels.contains(change.name) && levels[change.name] != change.value) {
            PressWindow window;
            for (const std::string& name : names)
                window.before[name] = levels.contains(name) ? levels[name] : '?';
            windows.push_back(window);
            pressTime = change.time;
        }
        levels[change.name] = change.value;
        if (!windows.empty() && names.contains(change.name))
            windows.back().changes.insert({change.time - pressTime, change.name, change.value});
    }
    return windows;
}

// Where two dumps of the same presses differ, in words; empty where every
// press begins from the same levels and makes the same changes at the same
// delays, for the nets of `ours`.
std::string disagreement(const Dump& ours, const Dump& theirs)
{
    for (const std::string& name : ours.names)
        if (!theirs.names.contains(name))
            return "no wire " + name + " in the simulation";
    const std::vector<PressWindow> expected = pressWindows(ours, ours.names);
    const std::vector<PressWindow> simulated = pressWindows(theirs, ours.names);
    if (expected.size() != simulated.size())
        return std::to_string(expected.size()) + " presses, simulated " + std::to_string(simulated.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].before != simulated[i].before)
            return "press " + std::to_string(i + 1) + " starts from other levels";
        if (expected[i].changes != simulated[i].changes) {
            std::string shown;
            for (const auto& [time, name, value] : expected[i].changes)
                shown += " " + std::to_string(time) + ":" + name + "=" + value;
            shown += " /";
            for (const auto& [time, name, value] : simulated[i].changes)
                shown += " " + std::to_string(time) + ":" + name + "=" + value;
            return "press " + std::to_string(i + 1) + " changes differently:" + shown;
        }
    }
    return {};
}

// Every press from every state: a Gray code walks the 256 states, and at
// each every button is pressed and pressed again to come back.
std::vector<int> everyPressFromEveryState()
{
    std::vector<int> presses;
    for (int step = 0; step < 256; ++step) {
        for (int button = 1; button <= 8; ++button) {
            presses.push_back(button);
            presses.push_back(button);
        }
        if (step == 255)
            break;
        const int changed = (step ^ (step >> 1)) ^ ((step + 1) ^ ((step + 1) >> 1));
        int bit = 0;
        while ((changed >> bit) != 1)
            ++bit;
        presses.push_back(bit < 4 ? 4 - bit : 8 - (bit - 4));  // A0 is Button4, B0 Button8
    }
    return presses;
}

std::string digitsOf(const std::vector<int>& presses)
{
    std::string digits;
    for (int button : presses)
        digits += char('0' + button);
    return digits;
}

class HdlExport : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        for (const char* tool : {"iverilog", "vvp", "yosys"}) {
            if (runShell(std::string("command -v ") + tool).status == 0)
                continue;
            if (testing_support::onCi())
                FAIL() << tool << " is missing (Debian packages iverilog and yosys)";
            GTEST_SKIP() << tool << " is missing (Debian packages iverilog and yosys)";
        }
    }

    ProcessResult snapshot(const std::vector<std::string>& arguments) const
    {
        std::string command = "cd " + shellQuoted(m_directory.string()) + " && " + shellQuoted(SNAPSHOT_BINARY);
        for (const std::string& argument : arguments)
            command.append(" ").append(shellQuoted(argument));
        return runShell(command);
    }

    // Yosys's proof that the netlist read by `reader` (read_verilog,
    // read_json) computes A + B on all 256 operand pairs: an empty text, or
    // what Yosys said.
    std::string yosysProofFails(const fs::path& netlist, const std::string& reader) const
    {
        writeFile(m_directory / "reference.v",
                  "module reference (input A3, A2, A1, A0, input B3, B2, B1, B0, output S4, S3, S2, S1, S0);\n"
                  "    assign {S4, S3, S2, S1, S0} = {A3, A2, A1, A0} + {B3, B2, B1, B0};\n"
                  "endmodule\n");
        const std::string script = reader + " " + netlist.string() + "; read_verilog "
            + (m_directory / "reference.v").string()
            + "; miter -equiv -flatten -make_assert nand_adder reference miter; hierarchy -top miter;"
              " sat -verify -prove-asserts -show-ports miter";
        const ProcessResult run = runShell("yosys -q -p " + shellQuoted(script));
        return run.status == 0 ? std::string() : run.output;
    }

    // Icarus Verilog's dump of `verilog` pressed as `presses` from A = a,
    // B = b: every gate becomes a cell with one unit of transport delay (an
    // output event is never cancelled: Verilog's own gate delays are inertial
    // and would swallow a one-delay glitch), the inputs are set at time 0 and
    // left 40 units to settle, and each press follows 20 units after the one
    // before, time enough for the longest ripple.
    Dump icarus(const std::string& verilog, int a, int b, const std::vector<int>& presses) const
    {
        std::string cells;
        std::istringstream lines(verilog);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t start = line.find_first_not_of(' ');
            if (start != std::string::npos && line.compare(start, 5, "nand ") == 0)
                line.replace(start, 5, "transport_nand ");
            cells += line + "\n";
        }
        writeFile(m_directory / "transport.v", cells);
        std::string bench = "`timescale 1ns/1ns\n"
                            "module transport_nand (output reg y, input a, input b);\n"
                            "    always @(a, b) y <= #1 ~(a & b);\n"
                            "endmodule\n"
                            "module bench;\n    reg ";
        for (int button = 1; button <= 8; ++button) {
            const int bit = button <= 4 ? (a >> (4 - button)) & 1 : (b >> (8 - button)) & 1;
            bench += inputOfButton(button) + " = " + std::to_string(bit) + (button < 8 ? ", " : ";\n");
        }
        bench += "    wire S4, S3, S2, S1, S0;\n    nand_adder adder (";
        for (int button = 1; button <= 8; ++button)
            bench.append(".").append(inputOfButton(button)).append("(").append(inputOfButton(button)).append("), ");
        bench += ".S4(S4), .S3(S3), .S2(S2), .S1(S1), .S0(S0));\n"
                 "    initial begin\n        $dumpfile(\"icarus.vcd\");\n        $dumpvars(1, adder);\n        #40;\n";
        for (int button : presses)
            bench += "        " + inputOfButton(button) + " = ~" + inputOfButton(button) + "; #20;\n";
        bench += "        $finish;\n    end\nendmodule\n";
        writeFile(m_directory / "bench.v", bench);
        const ProcessResult run = runShell("cd " + shellQuoted(m_directory.string())
                                           + " && iverilog -o bench.vvp transport.v bench.v && vvp -n bench.vvp");
        EXPECT_EQ(run.status, 0) << run.output;
        return readVcd(contentsOf(m_directory / "icarus.vcd"), "adder");
    }
};

// Yosys proves both netlists an adder, and a wrong pin is caught.
TEST_F(HdlExport, yosysProvesBothNetlistsEqualToAPlusB)
{
    ASSERT_EQ(snapshot({"--netlist", "adder.v"}).status, 0);
    ASSERT_EQ(snapshot({"--netlist", "adder.JSON"}).status, 0);
    const std::string verilog = contentsOf(m_directory / "adder.v");
    EXPECT_EQ(verilog.rfind("// ", 0), 0U);
    EXPECT_NE(verilog.substr(0, verilog.find('\n')).find("nand-adder-snapshot"), std::string::npos);
    EXPECT_EQ(yosysProofFails(m_directory / "adder.v", "read_verilog"), "");
    EXPECT_EQ(yosysProofFails(m_directory / "adder.JSON", "read_json"), "");

    // One pin of the carry C1 on X_1 instead of N1_1.
    std::string broken = verilog;
    const std::size_t pin = broken.find("(C1, M1_1, N1_1)");
    ASSERT_NE(pin, std::string::npos);
    broken.replace(pin, 16, "(C1, M1_1, X_1)");
    writeFile(m_directory / "broken.v", broken);
    EXPECT_NE(yosysProofFails(m_directory / "broken.v", "read_verilog"), "");
    std::string brokenJson = contentsOf(m_directory / "adder.JSON");
    const std::size_t cell = brokenJson.find("\"gate_C1\"");
    ASSERT_NE(cell, std::string::npos);
    const std::size_t second = brokenJson.find("\"B\": [ ", brokenJson.find("\"connections\"", cell));
    brokenJson.replace(second, 9, "\"B\": [ 18");  // X_1 is bit 16 + 2
    writeFile(m_directory / "broken.json", brokenJson);
    EXPECT_NE(yosysProofFails(m_directory / "broken.json", "read_json"), "");
}

// The VCD of every press from every state, with every net, against Icarus
// Verilog's simulation of the exported gates; then the same presses through
// a netlist with one wrong pin, which the comparison must catch.
TEST_F(HdlExport, icarusAgreesWithEveryPressChangeForChange)
{
    const std::vector<int> presses = everyPressFromEveryState();
    ASSERT_EQ(presses.size(), 256U * 16 + 255);
    ASSERT_EQ(snapshot({"--netlist", "adder.v"}).status, 0);
    const ProcessResult run = snapshot({"--press", digitsOf(presses), "--gates", "all", "--waveform", "all.vcd"});
    ASSERT_EQ(run.status, 0) << run.output;
    const Dump ours = readVcd(contentsOf(m_directory / "all.vcd"), "nand_adder");
    EXPECT_EQ(ours.names.size(), 40U);
    EXPECT_EQ(pressWindows(ours, ours.names).size(), presses.size());

    const std::string verilog = contentsOf(m_directory / "adder.v");
    EXPECT_EQ(disagreement(ours, icarus(verilog, 0, 0, presses)), "");

    std::string broken = verilog;
    const std::size_t pin = broken.find("(M2_2, C1, M1_2)");
    ASSERT_NE(pin, std::string::npos);
    broken.replace(pin, 16, "(M2_2, C1, X_2) ");
    EXPECT_NE(disagreement(ours, icarus(broken, 0, 0, presses)), "");

    // The worst case as the user asks for it: the diagram's rows alone.
    const ProcessResult worst = snapshot({"--a", "3", "--b", "15", "--press", "3", "--waveform", "x.vcd"});
    ASSERT_EQ(worst.status, 0) << worst.output;
    const Dump rows = readVcd(contentsOf(m_directory / "x.vcd"), "nand_adder");
    EXPECT_EQ(rows.names.size(), 16U);
    EXPECT_EQ(disagreement(rows, icarus(verilog, 3, 15, {3})), "");
}

// The VCD's levels at each time unit.
std::vector<std::map<std::string, char>> levelsPerTime(const Dump& dump, long end)
{
    std::vector<std::map<std::string, char>> levels(static_cast<std::size_t>(end));
    std::size_t next = 0;
    std::map<std::string, char> now;
    for (long time = 0; time < end; ++time) {
        while (next < dump.changes.size() && dump.changes[next].time == time) {
            now[dump.changes[next].name] = dump.changes[next].value;
            ++next;
        }
        levels[std::size_t(time)] = now;
    }
    return levels;
}

// Several presses, each from the levels the one before left, with gates
// added: the WaveJSON and the CSV hold the VCD's level at every delay, and
// the delays of each press in the same columns.
TEST_F(HdlExport, waveJsonAndCsvCarryTheVcdsLevels)
{
    const std::vector<std::string> common{"--a", "3", "--b", "15", "--press", "384", "--gates", "M3_1,M2_2,all"};
    for (const char* file : {"w.vcd", "w.json", "w.csv"}) {
        std::vector<std::string> arguments = common;
        arguments.insert(arguments.end(), {"--waveform", file});
        const ProcessResult run = snapshot(arguments);
        ASSERT_EQ(run.status, 0) << run.output;
        // M3_1 and M2_2 are named and then named again by "all": said once, in one line.
        EXPECT_EQ(run.output,
                  "nand-adder-snapshot: --gates: each net has one row, and these have theirs: M3_1, M2_2\n");
    }
    const std::string vcdText = contentsOf(m_directory / "w.vcd");
    const Dump vcd = readVcd(vcdText, "nand_adder");
    ASSERT_EQ(vcd.names.size(), 40U);
    const long end = std::stol(vcdText.substr(vcdText.rfind('#') + 1));

    // CSV: a header, then one line per time unit.
    std::istringstream csv(contentsOf(m_directory / "w.csv"));
    std::string line;
    std::getline(csv, line);
    std::vector<std::string> columns;
    for (std::istringstream header(line); std::getline(header, line, ',');)
        columns.push_back(line);
    ASSERT_EQ(columns.size(), 4U + 40);
    EXPECT_EQ((std::vector<std::string>(columns.begin(), columns.begin() + 6)),
              (std::vector<std::string>{"time", "press", "input", "delay", "A3", "A2"}));
    std::vector<std::vector<std::string>> rows;
    while (std::getline(csv, line)) {
        std::vector<std::string> cells;
        for (std::istringstream row(line); std::getline(row, line, ',');)
            cells.push_back(line);
        ASSERT_EQ(cells.size(), columns.size()) << rows.size();
        rows.push_back(cells);
    }
    ASSERT_EQ(long(rows.size()), end);

    const JsonValue wave = parseJson(contentsOf(m_directory / "w.json"));
    EXPECT_EQ(wave["head"]["text"].text(),
              "press Button3 (A1) at A = 3, B = 15; press Button8 (B0) at A = 1, B = 15; "
              "press Button4 (A0) at A = 1, B = 14");
    const JsonValue& signals = wave["signal"];
    ASSERT_EQ(signals.size(), 1U + 40);
    EXPECT_EQ(signals[0]["name"].text(), "delay");

    const std::vector<std::map<std::string, char>> levels = levelsPerTime(vcd, end);
    int leadIns = 0;
    for (long time = 0; time < end; ++time) {
        const std::vector<std::string>& row = rows[std::size_t(time)];
        EXPECT_EQ(row[0], std::to_string(time));
        EXPECT_EQ(row[3], signals[0]["data"][std::size_t(time)].text()) << time;
        if (row[3] == "before") {
            ++leadIns;
            EXPECT_EQ(row[1], std::to_string(leadIns));
            // Each press starts from where the one before settled.
            if (time > 0) {
                EXPECT_EQ(levels[std::size_t(time)], levels[std::size_t(time) - 1]) << time;
            }
        }
        for (std::size_t column = 4; column < columns.size(); ++column)
            EXPECT_EQ(row[column][0], levels[std::size_t(time)].at(columns[column])) << columns[column] << " " << time;
    }
    EXPECT_EQ(leadIns, 3);
    for (std::size_t s = 1; s < signals.size(); ++s) {
        const std::string name = signals[s]["name"].text();
        EXPECT_EQ(name, columns[s + 3]);
        const std::string waves = signals[s]["wave"].text();
        ASSERT_EQ(long(waves.size()), end) << name;
        char level = '?';
        for (long time = 0; time < end; ++time) {
            if (waves[std::size_t(time)] != '.')
                level = waves[std::size_t(time)];
            EXPECT_EQ(level, levels[std::size_t(time)].at(name)) << name << " " << time;
        }
    }

    // --delays --format csv: the same form, one fixed column for each of the
    // 40 nets, the diagram's rows first.
    ASSERT_EQ(snapshot({"--a", "3", "--b", "15", "--press", "384", "--gates", "all", "--waveform", "all.csv"}).status,
              0);
    const ProcessResult delays = snapshot({"--a", "3", "--b", "15", "--press", "384", "--delays", "--format", "csv"});
    ASSERT_EQ(delays.status, 0) << delays.output;
    EXPECT_EQ(delays.output, contentsOf(m_directory / "all.csv"));
}

}  // namespace
