/*
 * Reads settings booleans, scrambles and unscrambles the stored password, and builds the default
 * settings file from kSettingsKeys. SettingsDocument wraps a ProgramFile. Load parses the file,
 * with the default lines as its fallback, and Has, Get and Set then work on the in-memory root.
 * Only Save writes changes back.
 */
#include "settings/settings_document.h"

#include <cctype>
#include <system_error>

#include "platform/number_text.h"
#include "platform/site_address.h"
#include "platform/text_file.h"
#include "platform/utf8.h"

namespace zy {

bool ParseBoolean(std::string_view text) {
  std::string lower;
  // Lower-casing is byte-wise over ASCII, so "TRUE" and "True" match. The number fallback parses
  // the original text, so "0" is false and "2" or "0.5" true.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  try {
    return ParseNumber(text) != 0;
  } catch (const NumberFormatError&) {
    // Rethrown as BooleanFormatError carrying the raw text, so the message quotes what the file
    // held.
    throw BooleanFormatError(std::string(text));
  }
}

namespace {

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = NextCodePoint(s, i);
    // A code point above U+FFFF becomes a surrogate pair. Example: U+1F600 minus 0x10000 is
    // 0xF600, which gives the high unit 0xD83D and the low unit 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Only a high surrogate directly followed by a low one is joined; any other unit goes to
    // AppendUtf8 as it stands.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace

std::string ScramblePassword(std::string_view text) {
  std::u16string units = Utf8ToUtf16(text);
  // XOR with 7 undoes itself, so this one function serves both scrambling and unscrambling.
  for (char16_t& u : units) u ^= 7;
  return Utf16ToUtf8(units);
}

std::vector<std::string> DefaultSettingsLines() {
  std::vector<std::string> lines = {
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?><settings><!--Zymarta settings File - " +
          std::string(kSiteAddress) + "-->",
      "", ""};
  for (const SettingsKey& key : kSettingsKeys) {
    if (key.fileLine == 0) continue;
    std::string name(key.name);
    lines[static_cast<size_t>(key.fileLine - 1)] += "<" + name + ">" + std::string(key.defaultText) + "</" + name + ">";
  }
  lines.back() += "</settings>";
  return lines;
}

void SettingsDocument::EnsureFile() const { file_.EnsureFile(DefaultSettingsLines()); }

void SettingsDocument::Load() {
  // An unreadable file leaves the run with the default settings.
  std::string defaults;
  // The fallback is the default lines joined by newlines, the same content EnsureFile creates.
  for (const std::string& line : DefaultSettingsLines()) defaults += line + "\n";
  file_.Load(defaults);
}

bool SettingsDocument::Has(std::string_view key) const {
  return static_cast<bool>(file_.document().Root().FindChild(key));
}

std::string SettingsDocument::Get(std::string_view key) { return file_.document().Root().ChildText(key); }

void SettingsDocument::Set(std::string_view key, std::string_view value) {
  file_.document().Root().Child(key).SetText(value);
}

void SettingsDocument::Save() { file_.Save(); }

}  // namespace zy
