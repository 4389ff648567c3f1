// A Qt translation file (translations/*.ts, as lupdate writes it and Qt
// Linguist edits it) read as far as the catalogue needs it:
//
//   <TS version="2.1" language="cs_CZ">
//   <context>
//       <name>Page</name>                       the context
//       <message>
//           <source>Views</source>              the English text
//           <translation>Zobrazení</translation>
//       </message>
//   </context>
//   </TS>
//
// The XML of such a file: elements with attributes, text with the five
// named entities and character references, comments, CDATA, the XML
// declaration and the document type, and line ends read as the newline.
// A message's other elements (comments for the translator, locations) are
// passed over. Standard library only; the program's build reads the files
// with it (translation_table_main.cpp) and no person sees its messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nand_adder {

// One finished text: a translation that is not marked unfinished, vanished
// or obsolete and not empty. A text with plural forms (numerus="yes") has
// its forms, in the order of the file, and no `translation`.
struct TranslatedText {
    std::string context;
    std::string source;
    std::string translation;
    std::vector<std::string> pluralForms;
    bool operator==(const TranslatedText&) const = default;
};

struct TranslationFileReading {
    // In the order of the file. A text given again in its context (told
    // apart in the file by a comment, which the catalogue does not know)
    // keeps its first place and takes the last translation.
    std::vector<TranslatedText> texts;
    std::string error;  // "line 12: ..." for a file that is not such XML; empty when it is
};

TranslationFileReading readTranslationFile(std::string_view xml);

}  // namespace nand_adder
