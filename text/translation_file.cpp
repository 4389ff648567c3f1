/*
 * Turns the XML of a translation file into a list of finished texts in two steps. A
 * recursive-descent parser moves one position through the borrowed text and builds a tree of
 * elements, and readTranslationFile then walks that tree and picks out the texts. Both steps
 * report through the parser's single message: failAt records the first fault with its line, and
 * inside the parser the false it returns travels up through the nested calls. A reading that has
 * an error therefore has no texts.
 */
#include "translation_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace nand_adder {

namespace {
// A node owns its children by value, which works because std::vector may be declared with a still
// incomplete type since C++17.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Element> children;
    std::string text;  // the text directly inside it, all its pieces together
    // Offset of the element's '<' in the whole XML, so that a fault found after parsing can still
    // be given a line.
    std::size_t at = 0;

    // The first direct child of that name, or null. The pointer leads into `children` and holds
    // only while that vector is unchanged.
    const Element* child(std::string_view wanted) const
    {
        const auto found = std::find_if(children.begin(), children.end(),
                                        [wanted](const Element& element) { return element.name == wanted; });
        return found == children.end() ? nullptr : &*found;
    }
    // The first attribute of that name. One that is absent and one written as "" both give an
    // empty view, so callers cannot tell them apart.
    std::string_view attribute(std::string_view wanted) const
    {
        for (const auto& [key, value] : attributes)
            if (key == wanted)
                return value;
        return {};
    }
};

// Checks nothing itself: reference() must already have refused surrogates and codes past 0x10ffff.
void appendUtf8(std::string& into, std::uint32_t code)
{
    if (code < 0x80) {
        into += static_cast<char>(code);
    } else if (code < 0x800) {
        // 0xe9 becomes 0xc3 0xa9: the upper bits, 3, go into the lead byte and the lower six,
        // 0x29, into the next.
        into += static_cast<char>(0xc0 | (code >> 6));
        into += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        // 0x20ac becomes 0xe2 0x82 0xac.
        into += static_cast<char>(0xe0 | (code >> 12));
        into += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        into += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        into += static_cast<char>(0xf0 | (code >> 18));
        into += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        into += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        into += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// ASCII only, so a byte of any other character ends a name. The first character of a name has no
// stricter rule than the rest.
bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == ':' || c == '.';
}

// `before` and the entity as the file writes it, "&nbsp;". Appended piece
// by piece: GCC 12 warns of an overlap that cannot be in "&" + entity.
std::string quotedEntity(std::string_view before, std::string_view entity)
{
    std::string quoted(before);
    quoted += '&';
    quoted += entity;
    quoted += ';';
    return quoted;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The parser of the XML subset: one pass, the first fault ends it.
class Parser {
public:
    // Only a view is kept: the bytes must outlive the parser, which counts lines in them even
    // after parsing.
    explicit Parser(std::string_view xml) : m_xml(xml) {}

    std::optional<Element> document()
    {
        if (!skipMisc(true))
            return std::nullopt;
        if (!startsWith("<")) {
            failAt(m_at, m_at == m_xml.size() ? "no element" : "text outside the elements");
            return std::nullopt;
        }
        Element root;
        // Whichever of the two fails has recorded its own message, so only the failure is passed
        // on.
        if (!element(root) || !skipMisc(false))
            return std::nullopt;
        if (m_at != m_xml.size()) {
            failAt(m_at, "more after the end of <" + root.name + ">");
            return std::nullopt;
        }
        return root;
    }

    const std::string& error() const { return m_error; }
    int lineOf(std::size_t at) const
    {
        return 1 + static_cast<int>(std::count(m_xml.begin(), m_xml.begin() + std::min(at, m_xml.size()), '\n'));
    }
    // Keeps the first message and ignores later ones. It returns false so that a method can record
    // a fault and fail in one statement.
    bool failAt(std::size_t at, const std::string& what)
    {
        if (m_error.empty())
            m_error = "line " + std::to_string(lineOf(at)) + ": " + what;
        return false;
    }

private:
    // substr throws when m_at is past the end, so no method may leave it there. At the end itself
    // the rest is empty and the answer is false.
    bool startsWith(std::string_view prefix) const { return m_xml.substr(m_at).starts_with(prefix); }

    // Passes over `open` ... `close`; refuses it unclosed.
    bool skipPast(std::string_view open, std::string_view close, std::string_view what)
    {
        const std::size_t start = m_at;
        // The search starts behind the opening mark, so that "<!-->" is not closed by its own
        // dashes.
        const std::size_t end = m_xml.find(close, m_at + open.size());
        if (end == std::string_view::npos)
            return failAt(start, std::string(what) + " is not closed");
        m_at = end + close.size();
        return true;
    }

    // Space, comments and processing instructions around the elements,
    // and before the first the document type.
    bool skipMisc(bool prolog)
    {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("<!--", "-->", "a comment"))
                    return false;
            } else if (startsWith("<?")) {
                if (!skipPast("<?", "?>", "a processing instruction"))
                    return false;
            } else if (prolog && startsWith("<!DOCTYPE")) {
                if (!skipPast("<!DOCTYPE", ">", "the document type"))
                    return false;
            } else {
                return true;
            }
        }
    }

    // Empty, with the position unmoved, where no name character stands; the callers treat that as
    // a fault.
    std::string name()
    {
        const std::size_t start = m_at;
        while (m_at < m_xml.size() && isNameCharacter(m_xml[m_at]))
            ++m_at;
        return std::string(m_xml.substr(start, m_at - start));
    }

    void skipSpace()
    {
        while (m_at < m_xml.size() && isSpace(m_xml[m_at]))
            ++m_at;
    }

    // Text up to the next '<' (or, in an attribute, its closing quote),
    // entities and character references replaced, line ends as newlines.
    bool text(std::string& into, char end)
    {
        // Stops in front of `end` without taking it. The end of the input also gives true, so the
        // caller has to check which of the two it met.
        while (m_at < m_xml.size() && m_xml[m_at] != end) {
            const char c = m_xml[m_at];
            // Reached only for attributes: with '<' as `end` the loop stops before it.
            if (c == '<')
                return failAt(m_at, "a '<' in an attribute's value");
            if (c == '&') {
                if (!reference(into))
                    return false;
            } else if (c == '\r') {
                // Both "\r\n" and a lone '\r' become one newline. A "&#13;" goes through
                // reference() instead and stays a carriage return.
                into += '\n';
                ++m_at;
                if (m_at < m_xml.size() && m_xml[m_at] == '\n')
                    ++m_at;
            } else {
                into += c;
                ++m_at;
            }
        }
        return true;
    }

    bool reference(std::string& into)
    {
        const std::size_t start = m_at;
        const std::size_t end = m_xml.find(';', m_at);
        // The ';' must come at most 12 characters after the '&', so a bare '&' is not joined to a
        // distant one. "&#x10ffff;" has it at 9.
        if (end == std::string_view::npos || end - m_at > 12)
            return failAt(start, "an '&' that starts no entity");
        const std::string_view entity = m_xml.substr(m_at + 1, end - m_at - 1);
        m_at = end + 1;
        static constexpr std::pair<std::string_view, char> kEntities[]{
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [known, character] : kEntities)
            if (entity == known) {
                into += character;
                return true;
            }
        if (entity.starts_with('#')) {
            // "&#x41;" and "&#65;" both give 'A'. A capital X is not taken as hexadecimal and
            // fails as a decimal number.
            const bool hex = entity.starts_with("#x");
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            const auto [last, fault]
                = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // from_chars stops quietly at the first character that is no digit, so "&#65a;" is
            // caught only by comparing `last` with the end. A number too large for 32 bits sets
            // `fault`.
            const bool whole = !digits.empty() && fault == std::errc() && last == digits.data() + digits.size();
            // The characters XML allows: no NUL or other C0 control but
            // tab and the line ends, no surrogate, nothing past U+10FFFF.
            const bool allowed = (code >= 0x20 || code == 0x9 || code == 0xa || code == 0xd)
                && (code < 0xd800 || code > 0xdfff) && code != 0xfffe && code != 0xffff && code <= 0x10ffff;
            if (whole && allowed) {
                appendUtf8(into, code);
                return true;
            }
            return failAt(start, quotedEntity("", entity) + " is no character");
        }
        return failAt(start, quotedEntity("unknown entity ", entity));
    }

    // Expects m_at on the '<' and on success leaves it just past the element. After a failure
    // `into` may be partly filled and must be dropped.
    bool element(Element& into)
    {
        into.at = m_at;
        ++m_at;  // '<'
        into.name = name();
        // Also refuses a "</" or "<!" that comes where an element should start.
        if (into.name.empty())
            return failAt(into.at, "a '<' that starts no element");
        for (;;) {
            const std::size_t before = m_at;
            skipSpace();
            if (startsWith("/>")) {
                m_at += 2;
                return true;
            }
            if (startsWith(">")) {
                ++m_at;
                break;
            }
            // Space must part an attribute from what precedes it: after a="1" a directly following
            // b="2" leaves m_at equal to `before` and is refused.
            std::string attribute = m_at > before ? name() : std::string();
            if (attribute.empty())
                return failAt(m_at, "<" + into.name + "> is not closed");
            skipSpace();
            if (!startsWith("="))
                return failAt(m_at, "attribute " + attribute + " of <" + into.name + "> has no value");
            ++m_at;
            skipSpace();
            // The '\0' stands for the end of the input; being neither quote, it is refused by the
            // same test.
            const char quote = m_at < m_xml.size() ? m_xml[m_at] : '\0';
            if (quote != '"' && quote != '\'')
                return failAt(m_at, "attribute " + attribute + " of <" + into.name + "> has no quoted value");
            ++m_at;
            std::string value;
            if (!text(value, quote))
                return false;
            // text() succeeds at the end of the input too. Without this test the next step would
            // move m_at past the end and startsWith would throw.
            if (m_at >= m_xml.size())
                return failAt(before, "attribute " + attribute + " of <" + into.name + "> is not closed");
            ++m_at;
            into.attributes.emplace_back(std::move(attribute), std::move(value));
        }
        for (;;) {
            if (m_at >= m_xml.size())
                return failAt(into.at, "<" + into.name + "> is not closed");
            // The longer marks are tested before the plain '<' that they all begin with; otherwise
            // a closing tag or a comment would be read as a child.
            if (startsWith("</")) {
                const std::size_t end = m_at;
                m_at += 2;
                const std::string closing = name();
                skipSpace();
                if (closing != into.name || !startsWith(">"))
                    return failAt(end, "<" + into.name + "> is closed by </" + closing + ">");
                ++m_at;
                return true;
            }
            if (startsWith("<!--")) {
                if (!skipPast("<!--", "-->", "a comment"))
                    return false;
            } else if (startsWith("<![CDATA[")) {
                const std::size_t start = m_at + 9;
                if (!skipPast("<![CDATA[", "]]>", "a CDATA section"))
                    return false;
                // Taken as it stands, so "&amp;" stays five characters. For "<![CDATA[ab]]>" at
                // offset 0, `start` is 9 and m_at is 14, which leaves 14 - 3 - 9 = 2 characters.
                into.text += m_xml.substr(start, m_at - 3 - start);
            } else if (startsWith("<?")) {
                if (!skipPast("<?", "?>", "a processing instruction"))
                    return false;
            } else if (startsWith("<")) {
                Element child;
                if (!element(child))
                    return false;
                into.children.push_back(std::move(child));
            } else {
                while (m_at < m_xml.size() && m_xml[m_at] != '<')
                    if (!text(into.text, '<'))
                        return false;
            }
        }
    }

    std::string_view m_xml;
    // The next character to read; never greater than m_xml.size().
    std::size_t m_at = 0;
    std::string m_error;
};
}  // namespace

TranslationFileReading readTranslationFile(std::string_view xml)
{
    TranslationFileReading reading;
    Parser parser(xml);
    const std::optional<Element> root = parser.document();
    if (!root) {
        reading.error = parser.error();
        return reading;
    }
    // Tested after the whole parse, so a fault in the XML is reported before a wrong root.
    if (root->name != "TS") {
        parser.failAt(root->at, "the file is <" + root->name + ">, not <TS>");
        reading.error = parser.error();
        return reading;
    }
    // Where each context's texts are, for a text given again.
    std::map<std::pair<std::string, std::string>, std::size_t> places;
    for (const Element& context : root->children) {
        if (context.name != "context")
            continue;
        const Element* name = context.child("name");
        // An empty <name> is accepted and gives an empty context; only a missing one is a fault.
        if (name == nullptr) {
            parser.failAt(context.at, "a <context> without a <name>");
            break;
        }
        for (const Element& message : context.children) {
            if (message.name != "message")
                continue;
            const Element* source = message.child("source");
            const Element* translation = message.child("translation");
            if (source == nullptr) {
                parser.failAt(message.at, "a <message> without a <source>");
                break;
            }
            // Without a translation the message is merely passed over, while a missing source
            // refuses the whole file.
            if (translation == nullptr)
                continue;
            const std::string_view type = translation->attribute("type");
            if (type == "unfinished" || type == "vanished" || type == "obsolete")
                continue;
            // An unknown type is refused rather than taken as finished. The break leaves only the
            // messages; the test after this loop ends the contexts.
            if (!type.empty()) {
                parser.failAt(translation->at, "a <translation> of the unknown type " + std::string(type));
                break;
            }
            TranslatedText text{name->text, source->text, {}, {}};
            if (message.attribute("numerus") == "yes") {
                for (const Element& form : translation->children)
                    if (form.name == "numerusform")
                        text.pluralForms.push_back(form.text);
                // One empty form is enough to drop the whole message.
                if (text.pluralForms.empty()
                    || std::any_of(text.pluralForms.begin(), text.pluralForms.end(),
                                   [](const std::string& form) { return form.empty(); }))
                    continue;
            } else {
                text.translation = translation->text;
                if (text.translation.empty())
                    continue;
            }
            // The key copies both strings, so `text` can be moved afterwards. The size before the
            // push is the new text's index: with A, B, A the second A finds 0 and replaces the
            // first, leaving two texts.
            const auto [place, isNew] = places.try_emplace({text.context, text.source}, reading.texts.size());
            if (isNew)
                reading.texts.push_back(std::move(text));
            else
                reading.texts[place->second] = std::move(text);
        }
        if (!parser.error().empty())
            break;
    }
    reading.error = parser.error();
    // Texts gathered before the fault are dropped, so a caller never gets part of a file.
    if (!reading.error.empty())
        reading.texts.clear();
    return reading;
}

}  // namespace nand_adder
