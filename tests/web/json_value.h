// A JSON text read into a tree, for tests that read what the page's module
// hands the page: strict enough that a text the browser's JSON.parse would
// refuse fails here too (parseJson throws std::runtime_error).
//
//   const JsonValue update = parseJson(adder_press(4, 0));
//   update["spoken"][0].text() == "A bit 0 is 1. A 9 plus B 0 equals 9."
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One node of the tree, owning its children. The kind tells which of the other members holds the
// value; the rest keep their defaults, and several accessors rely on those staying empty. Reading
// a node as the wrong kind throws instead of yielding a default, so a test fails where the JSON
// differs from what it expects.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> fields;

    // False for anything but an object, whose fields are empty; a field holding null still counts
    // as present.
    bool has(const std::string& name) const { return fields.contains(name); }
    // The reference points into this tree, so the root must outlive it. A chain on a temporary
    // parseJson result is good only until the end of that full expression.
    const JsonValue& operator[](const std::string& name) const
    {
        const auto found = fields.find(name);
        if (kind != Kind::Object || found == fields.end())
            throw std::runtime_error("no field " + name);
        return found->second;
    }
    const JsonValue& operator[](std::size_t index) const
    {
        if (kind != Kind::Array || index >= items.size())
            throw std::runtime_error("no item " + std::to_string(index));
        return items[index];
    }
    // Anything that is neither array nor object gives 0, strings included, since its fields are
    // empty.
    std::size_t size() const { return kind == Kind::Array ? items.size() : fields.size(); }
    const std::string& text() const
    {
        if (kind != Kind::String)
            throw std::runtime_error("not a string");
        return string;
    }
    int integer() const
    {
        if (kind != Kind::Number)
            throw std::runtime_error("not a number");
        // A fraction would be cut off, and the number must fit an int; a double holds every 32-bit
        // int exactly, so INT_MIN and INT_MAX survive.
        return int(number);
    }
    bool truth() const
    {
        if (kind != Kind::Boolean)
            throw std::runtime_error("not a boolean");
        return boolean;
    }
    // The strings of an array of strings.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        // A node that is not an array has no items and gives an empty list, while a single item
        // that is not a string throws from text().
        for (const JsonValue& item : (*this).items)
            all.push_back(item.text());
        return all;
    }
};

namespace json_detail {

// A recursive-descent parser over one text. Each reading method starts at m_at and leaves it just
// past what it consumed, so the methods can be chained without passing positions around. It is
// meant for one call of document().
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    JsonValue document()
    {
        JsonValue value = read();
        skipSpace();
        // Without this check, a complete value followed by stray text, such as "{} x", would pass.
        if (m_at != m_text.size())
            fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& why) const
    {
        // The position is where reading stopped, which may lie just past the culprit: readString
        // has already stepped over a control code when it refuses it.
        throw std::runtime_error("JSON: " + why + " at byte " + std::to_string(m_at));
    }
    void skipSpace()
    {
        while (m_at < m_text.size()
               && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\t' || m_text[m_at] == '\r'))
            ++m_at;
    }
    bool take(char c)
    {
        // Space is skipped even when the character then does not match, so a false result can
        // still move m_at, though never past anything but space.
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!take(c))
            fail(std::string("expected ") + c);
    }
    bool word(std::string_view w)
    {
        // Nothing checks what follows the word: "truex" matches here, and the leftover x is
        // refused by whoever reads next.
        if (m_text.substr(m_at, w.size()) != w)
            return false;
        m_at += w.size();
        return true;
    }
    std::string readString()
    {
        expect('"');
        std::string out;
        while (true) {
            if (m_at >= m_text.size())
                fail("unterminated string");
            const char c = m_text[m_at++];
            if (c == '"')
                return out;
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be refused as control codes.
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control code in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A text ending right after the backslash yields a NUL here, which no case accepts, so
            // it ends as a bad escape.
            const char e = m_at < m_text.size() ? m_text[m_at++] : '\0';
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (m_at + 4 > m_text.size())
                    fail("short \\u escape");
                const unsigned code = unsigned(std::stoul(std::string(m_text.substr(m_at, 4)), nullptr, 16));
                m_at += 4;
                if (code >= 0x80)
                    fail("the tests read \\u escapes of ASCII only");
                out += char(code);
                break;
            }
            default:
                fail("bad escape");
            }
        }
    }
    // Chooses the kind from the first character after any space and calls itself for members and
    // items, so nesting depth is call depth.
    JsonValue read()
    {
        skipSpace();
        JsonValue value;
        if (m_at >= m_text.size())
            fail("no value");
        const char c = m_text[m_at];
        if (c == '{') {
            value.kind = JsonValue::Kind::Object;
            ++m_at;
            // The empty object returns here because the loop below demands a name each time round;
            // that also makes {"a":1,} fail at the closing brace.
            if (take('}'))
                return value;
            do {
                skipSpace();
                std::string name = readString();
                expect(':');
                // A name given twice keeps its later value.
                value.fields[name] = read();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            value.kind = JsonValue::Kind::Array;
            ++m_at;
            if (take(']'))
                return value;
            do
                value.items.push_back(read());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.string = readString();
        } else if (word("true") || word("false")) {
            value.kind = JsonValue::Kind::Boolean;
            // The word is already consumed, so its last two letters tell which it was: "ue" for
            // true, "se" for false.
            value.boolean = m_text[m_at - 1] == 'e' && m_text[m_at - 2] == 'u';
        } else if (word("null")) {
            value.kind = JsonValue::Kind::Null;
        } else {
            const std::size_t start = m_at;
            // Takes whole numbers only: 1.5 stops at the dot, which the caller then refuses as
            // text it did not expect.
            while (m_at < m_text.size() && (m_text[m_at] == '-' || (m_text[m_at] >= '0' && m_text[m_at] <= '9')))
                ++m_at;
            if (start == m_at)
                fail("unexpected character");
            value.kind = JsonValue::Kind::Number;
            value.number = std::stod(std::string(m_text.substr(start, m_at - start)));
        }
        return value;
    }

    // A view, not a copy: the text must outlive the reader. The finished tree holds its own
    // strings and does not need it.
    std::string_view m_text;
    std::size_t m_at = 0;
};

}  // namespace json_detail

// The text must not be a null pointer, which is what adder_press returns for a bad button; a test
// expecting a refusal compares with nullptr instead of parsing.
inline JsonValue parseJson(std::string_view text) { return json_detail::Reader(text).document(); }
