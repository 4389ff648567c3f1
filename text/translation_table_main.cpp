// nand-adder-translations: the translation files (translations/*.ts) as the
// programs' builds take them, read once by the rule of translation_file.h:
//
//   nand-adder-translations --cpp translation_tables.cpp --json translations.json nand-adder_cs.ts ...
//
// --cpp writes the tables of builtInLanguages() (built_in_translations.h);
// --json writes, for the page's build, each language's texts as
// {"cs": {context: {English: translation}}}. A text with plural forms is
// left out of both: no catalogue looks plural forms up. A file that cannot
// be read is named with one line, the status is 1, and nothing is written.
#include "translation_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using nand_adder::TranslatedText;

struct Language {
    std::string code;
    std::vector<TranslatedText> texts;  // those without plural forms
};

// The language of nand-adder_cs.ts: the two or three small letters between
// the last '_' and ".ts".
std::optional<std::string> languageOf(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string::npos || !name.ends_with(".ts"))
        return std::nullopt;
    const std::string code = name.substr(underscore + 1, name.size() - 3 - underscore - 1);
    if (code.size() < 2 || code.size() > 3)
        return std::nullopt;
    for (const char c : code)
        if (c < 'a' || c > 'z')
            return std::nullopt;
    return code;
}

// A C++ string literal of `text`: every byte outside printable ASCII, and
// the quote, backslash and question mark, as a three-digit octal escape,
// so that the file is ASCII whatever a compiler takes its source to be.
// A new line of the text starts a new piece of the literal.
std::string cppLiteral(std::string_view text)
{
    std::string literal = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\' && byte != '?') {
            literal += static_cast<char>(byte);
        } else {
            const char escape[]
                = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                   static_cast<char>('0' + (byte & 7)), '\0'};
            literal += escape;
        }
        if (byte == '\n' && i + 1 < text.size())
            literal += "\"\n        \"";
    }
    return literal + "\"";
}

std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\t') {
            json += "\\t";
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string tablesCpp(const std::vector<Language>& languages)
{
    std::string cpp = "// Made from the translation files by nand-adder-translations when the\n"
                      "// program is built: edit translations/*.ts, not this.\n"
                      "#include \"built_in_translations.h\"\n\n#include <array>\n\nnamespace nand_adder {\n\n"
                      "namespace {\n";
    for (const Language& language : languages) {
        cpp += "constexpr std::array<BuiltInText, " + std::to_string(language.texts.size()) + "> kTexts_"
            + language.code + "{{\n";
        for (const TranslatedText& text : language.texts)
            cpp += "    {" + cppLiteral(text.context) + ",\n     " + cppLiteral(text.source) + ",\n     "
                + cppLiteral(text.translation) + "},\n";
        cpp += "}};\n";
    }
    cpp += "constexpr std::array<BuiltInLanguage, " + std::to_string(languages.size()) + "> kLanguages{{\n";
    for (const Language& language : languages)
        cpp += "    {\"" + language.code + "\", kTexts_" + language.code + "},\n";
    cpp += "}};\n}  // namespace\n\nstd::span<const BuiltInLanguage> builtInLanguages() { return kLanguages; }\n\n"
           "}  // namespace nand_adder\n";
    return cpp;
}

std::string tablesJson(const std::vector<Language>& languages)
{
    std::string json = "{";
    for (std::size_t l = 0; l < languages.size(); ++l) {
        json += (l == 0 ? "\n" : ",\n") + jsonString(languages[l].code) + ": {";
        // Each context once, where it first comes, with all its texts.
        std::vector<std::pair<std::string_view, std::vector<const TranslatedText*>>> contexts;
        for (const TranslatedText& text : languages[l].texts) {
            auto found = std::find_if(contexts.begin(), contexts.end(),
                                      [&text](const auto& context) { return context.first == text.context; });
            if (found == contexts.end())
                found = contexts.insert(contexts.end(), {text.context, {}});
            found->second.push_back(&text);
        }
        for (std::size_t c = 0; c < contexts.size(); ++c) {
            json += (c == 0 ? "\n  " : ",\n  ") + jsonString(contexts[c].first) + ": {";
            const std::vector<const TranslatedText*>& texts = contexts[c].second;
            for (std::size_t i = 0; i < texts.size(); ++i)
                json += (i == 0 ? "\n    " : ",\n    ") + jsonString(texts[i]->source) + ": "
                    + jsonString(texts[i]->translation);
            json += "\n  }";
        }
        json += contexts.empty() ? "}" : "\n}";
    }
    return json + "\n}\n";
}

// Written whole under a temporary name and then renamed over `file`.
bool writeWhole(const std::filesystem::path& file, const std::string& text)
{
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::fprintf(stderr, "nand-adder-translations: %s: cannot be written\n", partial.string().c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::fprintf(stderr, "nand-adder-translations: %s: %s\n", file.string().c_str(), error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<std::filesystem::path> cppFile;
    std::optional<std::filesystem::path> jsonFile;
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if ((argument == "--cpp" || argument == "--json") && i + 1 < argc)
            (argument == "--cpp" ? cppFile : jsonFile) = argv[++i];
        else if (argument.starts_with("-")) {
            std::fprintf(stderr,
                         "nand-adder-translations: unknown option %s\n"
                         "usage: nand-adder-translations [--cpp FILE] [--json FILE] nand-adder_XX.ts...\n",
                         argv[i]);
            return 2;
        } else {
            sources.emplace_back(argument);
        }
    }

    std::vector<Language> languages;
    for (const std::filesystem::path& source : sources) {
        const std::optional<std::string> code = languageOf(source);
        if (!code) {
            std::fprintf(stderr, "nand-adder-translations: %s: no language in the name (nand-adder_cs.ts)\n",
                         source.string().c_str());
            return 1;
        }
        std::ifstream in(source, std::ios::binary);
        std::ostringstream xml;
        xml << in.rdbuf();
        if (!in) {
            std::fprintf(stderr, "nand-adder-translations: %s: cannot be read\n", source.string().c_str());
            return 1;
        }
        nand_adder::TranslationFileReading reading = nand_adder::readTranslationFile(xml.str());
        if (!reading.error.empty()) {
            std::fprintf(stderr, "nand-adder-translations: %s: %s\n", source.string().c_str(), reading.error.c_str());
            return 1;
        }
        Language language{*code, {}};
        for (TranslatedText& text : reading.texts)
            if (text.pluralForms.empty())
                language.texts.push_back(std::move(text));
        languages.push_back(std::move(language));
    }
    if ((cppFile && !writeWhole(*cppFile, tablesCpp(languages)))
        || (jsonFile && !writeWhole(*jsonFile, tablesJson(languages))))
        return 1;
    return 0;
}
