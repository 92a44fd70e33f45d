/*
 * JsonString quotes and escapes a text for JSON, and JsonWriter appends keys, values and brackets
 * to one string, inserting the commas itself. A value called right after Key is written without a
 * comma. Open starts a fresh container whose first item takes none. Close makes the next sibling
 * take one. Nesting and the order of calls are not checked, so callers must pair every Begin with
 * its End and put a Key before each object member.
 */
#pragma once
// A small JSON writer for what zymarta-cli prints: strings exactly as held, in UTF-8.

#include <string>
#include <string_view>

namespace zy {

inline std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[(c >> 4) & 0xF];
          out += hex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Builds one JSON object or array, member by member.
class JsonWriter {
 public:
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key) {
    Separate();
    out_ += JsonString(key) + ":";
    afterKey_ = true;
    return *this;
  }
  JsonWriter& String(std::string_view s) { return Raw(JsonString(s)); }
  JsonWriter& Int(long long v) { return Raw(std::to_string(v)); }
  JsonWriter& Bool(bool v) { return Raw(v ? "true" : "false"); }
  const std::string& str() const { return out_; }

 private:
  JsonWriter& Raw(const std::string& value) {
    Separate();
    out_ += value;
    return *this;
  }
  JsonWriter& Open(char c) {
    Separate();
    out_ += c;
    first_ = true;
    return *this;
  }
  JsonWriter& Close(char c) {
    out_ += c;
    first_ = false;
    return *this;
  }
  // A comma goes before every item of a container but its first; the value that follows a Key
  // takes none, as the key already wrote its colon.
  void Separate() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (!first_) out_ += ',';
    first_ = false;
  }

  std::string out_;
  bool first_ = true;
  bool afterKey_ = false;
};

}  // namespace zy
