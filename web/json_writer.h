// A JSON text written front to back, for the page to take in one
// JSON.parse: the writer puts the commas, the page reads named fields.
//
//   JsonWriter json;
//   json.beginObject();
//   json.key("spoken");
//   json.beginArray();
//   json.string("A bit 0 is 1.");
//   json.endArray();
//   json.endObject();
//   json.text() == R"({"spoken":["A bit 0 is 1."]})"
//
// Strings go out as UTF-8 with the quote, the backslash and the control
// codes escaped; the caller balances its begins and ends.
#pragma once

#include <string>
#include <string_view>

namespace web {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next value in an object.
    void key(std::string_view name);
    void string(std::string_view value);
    void number(int value);
    void boolean(bool value);
    // Starts again with an empty text, keeping the storage.
    void clear();

    const std::string& text() const { return m_text; }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);

    std::string m_text;
    bool m_needsComma = false;
};

}  // namespace web
