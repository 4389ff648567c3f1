/*
 * Joins the texts of one language into a single string, each field followed by a NUL, and moves it
 * into a TranslationCatalogue, which splits it again at those NULs.
 */
#include "built_in_translations.h"

#include <string>

namespace nand_adder {

TranslationCatalogue builtInCatalogue(std::string_view code)
{
    std::string table;
    for (const BuiltInLanguage& language : builtInLanguages())
        if (language.code == code)
            for (const BuiltInText& text : language.texts)
                for (const std::string_view field : {text.context, text.source, text.translation}) {
                    table += field;
                    table += '\0';
                }
    return TranslationCatalogue(std::move(table));
}

}  // namespace nand_adder
