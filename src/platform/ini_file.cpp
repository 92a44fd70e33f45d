/*
 * Holds an INI file in memory as ordered sections of key and value pairs. The constructor parses
 * the file once. Reads and writes then work on memory alone, matching section and key names
 * without regard to ASCII case. Save writes everything back at once with CR LF line ends. Sections
 * and keys keep their order of first appearance, so new ones are written last.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>

#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy {

namespace {

std::string Trim(std::string s) {
  // '\r' counts as a blank, so the CR of a CR LF line end is removed along with spaces and tabs.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(path_, kMaxProgramFileBytes);
  } catch (const FileError&) {
    // A missing or unreadable file leaves no sections, so every read gives its fallback until
    // values are written.
    return;
  }
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = Trim(bytes.substr(start, end - start));
    start = end + 1;
    // A line starting with ";" is a comment.
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      sections_.push_back({Trim(line.substr(1, line.size() - 2)), {}});
    } else if (size_t eq = line.find('='); eq != std::string::npos && !sections_.empty()) {
      sections_.back().values.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
  }
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
  const std::string* v = Find(section, key);
  if (!v) return fallback;
  try {
    // Text that is not a whole number makes ParseWhole throw NumberFormatError, and the fallback
    // is returned instead.
    return ParseWhole(*v);
  } catch (const NumberFormatError&) {
    return fallback;
  }
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) const {
  const std::string* v = Find(section, key);
  return v ? *v : fallback;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // Only the text before the first CR or LF is kept: "a\r\nb" stores "a".
  std::string line = value.substr(0, value.find_first_of("\r\n"));
  auto s =
      std::find_if(sections_.begin(), sections_.end(), [&](const Section& x) { return SameName(x.name, section); });
  if (s == sections_.end()) {
    // A new section takes the caller's spelling of the name; an existing one keeps the spelling it
    // was read with.
    sections_.push_back({section, {}});
    s = sections_.end() - 1;
  }
  for (auto& [k, v] : s->values) {
    if (SameName(k, key)) {
      v = std::move(line);
      return;
    }
  }
  s->values.emplace_back(key, std::move(line));
}

void IniFile::EraseSection(const std::string& section) {
  std::erase_if(sections_, [&](const Section& x) { return SameName(x.name, section); });
}

const std::string* IniFile::Find(const std::string& section, const std::string& key) const {
  // When several sections share a name, they are searched in order and the first one holding the
  // key wins.
  for (const Section& s : sections_) {
    if (!SameName(s.name, section)) continue;
    for (const auto& [k, v] : s.values)
      if (SameName(k, key)) return &v;
  }
  return nullptr;
}

void IniFile::Save() const {
  std::string out;
  for (const Section& s : sections_) {
    out += "[" + s.name + "]\r\n";
    for (const auto& [k, v] : s.values) out += k + "=" + v + "\r\n";
    out += "\r\n";
  }
  // Example: one section "Main" with "Top=10" is written as "[Main]\r\nTop=10\r\n\r\n".
  WriteFileAtomically(path_, out);
}

}  // namespace zy
