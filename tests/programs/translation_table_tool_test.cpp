// nand-adder-translations as the build runs it: both outputs written from
// good files, and for a file it cannot read one line naming the file and
// the line at fault, status 1, and no output written, not even in part.
#include "scratch_folder.h"
#include "shell_quoting.h"
#include "shell_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::runShell;
using testing_support::shellQuoted;

// Each test writes small translation sources into a scratch folder, runs the real tool on them
// through the shell, and compares what it says and leaves on disk with exact text. The helpers
// share m_directory: write() puts the inputs there, run() points both outputs there, and read()
// fetches them back as raw bytes. run() must come before read(), which gives an empty string for a
// file that does not exist.
class TranslationTableTool : public ScratchFolderTest {
protected:
    std::filesystem::path write(const std::string& name, const std::string& text)
    {
        std::filesystem::path file = m_directory / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the tool starts.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testing_support::ProcessResult run(const std::string& sources)
    {
        // sources goes into the command as it stands, so callers quote each path themselves.
        // Standard error is joined to the output, so an empty output means silence on both
        // streams.
        return runShell(std::string(TRANSLATION_TOOL) + " --cpp " + shellQuoted((m_directory / "tables.cpp").string())
                        + " --json " + shellQuoted((m_directory / "texts.json").string()) + " " + sources + " 2>&1");
    }
};

TEST_F(TranslationTableTool, writesEachLanguagesTextsAsJsonAndCpp)
{
    // The unfinished Skip message must be missing from the JSON, which is compared whole below.
    const auto czech = write("nand-adder_cs.ts",
                             "<TS><context><name>Page</name><message><source>Views &amp; more</source>"
                             "<translation>Zobrazen\xc3\xad</translation></message>"
                             "<message><source>Skip</source><translation type=\"unfinished\"/>"
                             "</message></context></TS>");
    // A language without messages still gets its entry, an empty object.
    const auto english = write("nand-adder_en.ts", "<TS/>");
    const auto result = run(shellQuoted(czech.string()) + " " + shellQuoted(english.string()));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(read(m_directory / "texts.json"),
              "{\n\"cs\": {\n  \"Page\": {\n    \"Views & more\": \"Zobrazen\xc3\xad\"\n  }\n},\n\"en\": {}\n}\n");
    const std::string cpp = read(m_directory / "tables.cpp");
    // The two UTF-8 bytes c3 ad must appear as octal escapes: 303 is 3*64 + 3 = 195, or c3.
    EXPECT_NE(cpp.find("{\"Page\",\n     \"Views & more\",\n     \"Zobrazen\\303\\255\"}"), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("{\"cs\", kTexts_cs},\n    {\"en\", kTexts_en},"), std::string::npos) << cpp;
}

TEST_F(TranslationTableTool, refusesAFileItCannotReadAndWritesNothing)
{
    const auto good = write("nand-adder_cs.ts", "<TS></TS>");
    const auto bad = write("nand-adder_de.ts", "<TS>\n<context><name>Page</name>\n<message><source>&nbsp;</source>");
    const auto unnamed = write("texts.ts", "<TS></TS>");
    struct Case {
        std::string sources;
        std::string said;
    };
    // The good file comes first, so output written before all sources are read would be caught.
    const Case cases[]{
        {shellQuoted(good.string()) + " " + shellQuoted(bad.string()),
         "nand-adder-translations: " + bad.string() + ": line 3: unknown entity &nbsp;\n"},
        {shellQuoted(unnamed.string()),
         "nand-adder-translations: " + unnamed.string() + ": no language in the name (nand-adder_cs.ts)\n"},
        {shellQuoted((m_directory / "nand-adder_fr.ts").string()),
         "nand-adder-translations: " + (m_directory / "nand-adder_fr.ts").string() + ": cannot be read\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sources);
        const auto result = run(c.sources);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.output, c.said);
        // The cases share one folder, so a file left by one also fails those after it.
        EXPECT_FALSE(std::filesystem::exists(m_directory / "tables.cpp"));
        EXPECT_FALSE(std::filesystem::exists(m_directory / "texts.json"));
        EXPECT_FALSE(std::filesystem::exists(m_directory / "tables.cpp.partial"));
    }
}

}  // namespace
