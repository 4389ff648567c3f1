// The translation files read as the programs' builds read them: the
// finished texts by context, the XML's entities and character references
// replaced, and a file that is not such XML refused with the line at fault.
#include "built_in_translations.h"
#include "translation_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nand_adder::readTranslationFile;
using nand_adder::TranslatedText;

// A file as lupdate writes it, around `contexts`.
std::string tsFile(const std::string& contexts)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"cs_CZ\">\n"
        + contexts + "</TS>\n";
}

TEST(TranslationFile, readsEveryFinishedTextOfEveryContextInOrder)
{
    const auto reading = readTranslationFile(tsFile(R"(<context>
    <name>Page</name>
    <message>
        <source>Views</source>
        <translation>Zobrazení</translation>
    </message>
    <!-- a comment between messages -->
    <message>
        <location filename="../web/page/texts.js" line="3"/>
        <source>Language</source>
        <comment>the menu's title</comment>
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished">Přeskočit</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation type="vanished">Pryč</translation>
    </message>
    <message>
        <source>Old</source>
        <translation type="obsolete">Staré</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation></translation>
    </message>
    <message>
        <source>Unfinished and empty</source>
        <translation type="unfinished"/>
    </message>
    <message>
        <source>Untranslated</source>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>%1 bit %2</source>
        <translation>%1, bit %2</translation>
    </message>
</context>
)"));
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.texts,
              (std::vector<TranslatedText>{{"Page", "Views", "Zobrazení", {}},
                                           {"Page", "Language", "Jazyk", {}},
                                           {"Controls", "%1 bit %2", "%1, bit %2", {}}}));
}

// The five named entities and character references, in decimal and hex,
// of one, two, three and four bytes of UTF-8; CDATA as it stands; line
// ends read as newlines; text over several lines as it stands.
TEST(TranslationFile, replacesEntitiesAndCharacterReferences)
{
    const auto reading = readTranslationFile(tsFile("<context><name>A &amp; B</name>\r\n"
                                                    "<message><source>&lt;b&gt; &quot;x&quot; &apos;y&apos;</source>"
                                                    "<translation>&#65;&#x10D;&#x2013;&#128512;</translation></message>"
                                                    "<message><source>two\r\nlines\rand</source>"
                                                    "<translation><![CDATA[<&amp;>]]> after</translation></message>"
                                                    "</context>\n"));
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.texts,
              (std::vector<TranslatedText>{{"A & B", "<b> \"x\" 'y'", "A\xc4\x8d\xe2\x80\x93\xf0\x9f\x98\x80", {}},
                                           {"A & B", "two\nlines\nand", "<&amp;> after", {}}}));
}

// Plural forms in order; a text given again in its context keeps its
// place and takes the later translation, unless that one is unfinished.
TEST(TranslationFile, readsPluralFormsAndATextGivenAgain)
{
    const auto reading = readTranslationFile(tsFile(R"(<context><name>Exercise</name>
    <message numerus="yes"><source>%n task(s)</source>
        <translation><numerusform>%n úloha</numerusform><numerusform>%n úlohy</numerusform><numerusform>%n úloh</numerusform></translation>
    </message>
    <message numerus="yes"><source>%n try</source>
        <translation type="unfinished"><numerusform></numerusform></translation>
    </message>
    <message><source>right</source><translation>dobře</translation></message>
    <message><source>wrong</source><translation>špatně</translation></message>
    <message><source>right</source><comment>said</comment><translation>správně</translation></message>
    <message><source>wrong</source><comment>said</comment><translation type="unfinished">chybně</translation></message>
</context>
)"));
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.texts,
              (std::vector<TranslatedText>{{"Exercise", "%n task(s)", "", {"%n úloha", "%n úlohy", "%n úloh"}},
                                           {"Exercise", "right", "správně", {}},
                                           {"Exercise", "wrong", "špatně", {}}}));
}

// Each a file that is not the XML of a translation file: refused with one
// line naming the line at fault, and no texts.
TEST(TranslationFile, refusesAMalformedFileWithOneLine)
{
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[]{
        {"", "line 1: no element"},
        {"<TS>\n<context><name>Page</name>\n<message><source>Views</source>\n", "line 3: <message> is not closed"},
        {"<TS>\n<context><name>Page</name></contxt>\n</TS>", "line 2: <context> is closed by </contxt>"},
        {"<TS><context><name>Page</name>\n<message><source>&nbsp;</source></message></context></TS>",
         "line 2: unknown entity &nbsp;"},
        {"<TS><context><name>P</name><message><source>&#0;</source></message></context></TS>",
         "line 1: &#0; is no character"},
        {"<TS><context><name>P</name><message><source>&#xD800;</source></message></context></TS>",
         "line 1: &#xD800; is no character"},
        {"<TS><context><name>P</name><message><source>a & b</source></message></context></TS>",
         "line 1: an '&' that starts no entity"},
        {"<TS>\n\n<context><message><source>x</source></message></context></TS>",
         "line 3: a <context> without a <name>"},
        {"<TS><context><name>P</name>\n<message><translation>x</translation></message></context></TS>",
         "line 2: a <message> without a <source>"},
        {"<TS><context><name>P</name><message><source>x</source>\n<translation type=\"done\">y</translation>"
         "</message></context></TS>",
         "line 2: a <translation> of the unknown type done"},
        {"<TS><context><name>P</name><message numerus=yes></message></context></TS>",
         "line 1: attribute numerus of <message> has no quoted value"},
        {"<TS></TS>\n<TS></TS>", "line 2: more after the end of <TS>"},
        {"text<TS></TS>", "line 1: text outside the elements"},
        {"<TS><!-- open </TS>", "line 1: a comment is not closed"},
        {"<html></html>", "line 1: the file is <html>, not <TS>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto reading = readTranslationFile(c.xml);
        EXPECT_EQ(reading.error, c.error);
        EXPECT_TRUE(reading.texts.empty());
        EXPECT_EQ(reading.error.find('\n'), std::string::npos);
    }
}

// The tables built into the programs are the translation file's texts
// read by the same reader: every one, in the file's order, its bytes kept
// through the C++ it was written as, and found by the catalogue.
TEST(BuiltInTranslations, holdEveryFinishedTextOfTheTranslationFiles)
{
    std::ifstream file(TRANSLATIONS_DIR "/nand-adder_cs.ts", std::ios::binary);
    std::ostringstream xml;
    xml << file.rdbuf();
    ASSERT_TRUE(file) << "cannot read " TRANSLATIONS_DIR "/nand-adder_cs.ts";
    const auto reading = readTranslationFile(xml.str());
    ASSERT_EQ(reading.error, "");

    const auto languages = nand_adder::builtInLanguages();
    ASSERT_EQ(languages.size(), 2U);
    EXPECT_EQ(languages[0].code, "cs");
    EXPECT_EQ(languages[1].code, "en");
    EXPECT_TRUE(languages[1].texts.empty()) << "English is the language of the code";
    std::vector<TranslatedText> builtIn;
    for (const nand_adder::BuiltInText& text : languages[0].texts)
        builtIn.push_back({std::string(text.context), std::string(text.source), std::string(text.translation), {}});
    std::vector<TranslatedText> expected;
    for (const TranslatedText& text : reading.texts)
        if (text.pluralForms.empty())
            expected.push_back(text);
    EXPECT_EQ(builtIn, expected);
    EXPECT_GT(expected.size(), 200U);

    const nand_adder::TranslationCatalogue czech = nand_adder::builtInCatalogue("cs");
    for (const TranslatedText& text : expected)
        EXPECT_EQ(czech.find(text.context, text.source), text.translation) << text.context << ": " << text.source;
    EXPECT_EQ(czech({TRANSLATABLE("Language", "English"), {}}), "Čeština");
    EXPECT_EQ(nand_adder::builtInCatalogue("de")({TRANSLATABLE("Language", "English"), {}}), "English");
}

}  // namespace
