#include "site/recipe_database.h"

#include <simdjson.h>

#include <optional>

#include "platform/json_writer.h"
#include "platform/number_text.h"

namespace zy {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The text in one buffer with the parser's padding after it, so that every
// line can be parsed where it stands: the bytes after a line are its padding.
class PaddedLines {
 public:
  explicit PaddedLines(std::string_view text) : buffer_(text) {}
  // Calls `line` with every line, without its line end, as a view the parser takes.
  template <typename Line>
  void Each(Line line) {
    std::string_view text(buffer_.data(), buffer_.size());
    size_t capacity = buffer_.size() + simdjson::SIMDJSON_PADDING;
    while (!text.empty()) {
      size_t end = text.find('\n');
      std::string_view l = text.substr(0, end);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      size_t offset = static_cast<size_t>(l.data() - buffer_.data());
      line(l, simdjson::padded_string_view(l.data(), l.size(), capacity - offset));
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }

 private:
  simdjson::padded_string buffer_;
};

int MemberIndex(std::string_view key) {
  for (size_t i = 0; i < kRecordMembers.size(); ++i)
    if (kRecordMembers[i] == key) return static_cast<int>(i);
  return -1;
}

// A member's text as the program reads it: a string's content, a number's
// (or true's, false's, null's) literal; nothing for an object or an array.
std::optional<std::string> OnDemandText(simdjson::ondemand::value value) {
  simdjson::ondemand::json_type type;
  if (value.type().get(type)) return std::nullopt;
  switch (type) {
    case simdjson::ondemand::json_type::string: {
      std::string_view s;
      if (value.get_string().get(s)) return std::nullopt;
      return std::string(s);
    }
    case simdjson::ondemand::json_type::number:
    case simdjson::ondemand::json_type::boolean:
    case simdjson::ondemand::json_type::null: return std::string(TrimBlanks(value.raw_json_token()));
    default: return std::nullopt;
  }
}

// The same for a parsed element: a string's content, any other value as JSON.
std::optional<std::string> DomText(simdjson::dom::element value) {
  std::string_view s;
  if (!value.get_string().get(s)) return std::string(s);
  if (value.is_object() || value.is_array()) return std::nullopt;
  return simdjson::minify(value);
}

}  // namespace

std::string DatabaseCache(std::string_view database) {
  simdjson::dom::parser dom;
  simdjson::ondemand::parser onDemand;
  std::string cache;
  cache.reserve(database.size());
  PaddedLines(database).Each([&](std::string_view line, simdjson::padded_string_view padded) {
    simdjson::ondemand::document doc;
    simdjson::ondemand::json_type type;
    if (onDemand.iterate(padded).get(doc) || doc.type().get(type)) return;  // not JSON: dropped
    if (type != simdjson::ondemand::json_type::object) {
      // Another JSON value stays for the search to stop at; what is not JSON goes.
      simdjson::dom::element root;
      if (!dom.parse(line.data(), line.size()).get(root)) cache += simdjson::minify(root) + "\n";
      return;
    }
    simdjson::ondemand::object object;
    if (doc.get_object().get(object)) return;
    // Numbers keep their literal texts ("6.30" stays "6.30").
    std::array<std::optional<std::string>, kRecordMembers.size()> texts;
    for (auto field : object) {
      std::string_view key;
      simdjson::ondemand::value value;
      if (field.unescaped_key().get(key) || field.value().get(value)) return;
      int i = MemberIndex(key);
      if (i < 0 || texts[static_cast<size_t>(i)]) continue;
      texts[static_cast<size_t>(i)] = OnDemandText(value);
    }
    if (!doc.current_location().error()) return;  // text after the object: not JSON
    std::string out = "{";
    for (size_t i = 0; i < texts.size(); ++i) {
      if (!texts[i]) continue;
      if (out.size() > 1) out += ',';
      out += JsonString(kRecordMembers[i]) + ":" + JsonString(*texts[i]);
    }
    cache += out + "}\n";
  });
  return cache;
}

void SearchDatabase(std::string_view cache, const SearchQuery& query,
                    const std::function<void(const RecipeRecord&)>& match) {
  // Each bound is read when a record first needs it, and then kept: a bound
  // that is not a number stops the search at the first record tested on it.
  std::array<std::optional<double>, 8> minimum, maximum;
  auto bound = [](std::optional<double>& kept, const std::string& text) {
    if (!kept) kept = ParseNumber(text);
    return *kept;
  };
  std::array<int, kRangedMembers.size()> ranged{};
  for (size_t r = 0; r < kRangedMembers.size(); ++r) ranged[r] = MemberIndex(kRangedMembers[r]);
  // The cache holds texts only: the parser that picks the machine's fastest
  // kernel at run time reads it.
  simdjson::dom::parser parser;
  PaddedLines(cache).Each([&](std::string_view line, simdjson::padded_string_view) {
    simdjson::dom::element root;
    if (parser.parse(line.data(), line.size(), false).get(root)) return;  // not JSON: skipped
    simdjson::dom::object object;
    if (root.get_object().get(object))
      throw DatabaseError("Строка базы рецептов не является записью: " + std::string(line.substr(0, 80)));
    RecipeRecord record;
    std::array<bool, kRecordMembers.size()> present{};
    for (auto [key, value] : object) {
      int i = MemberIndex(key);
      if (i < 0 || present[static_cast<size_t>(i)]) continue;
      if (std::optional<std::string> text = DomText(value)) {
        record[static_cast<size_t>(i)] = std::move(*text);
        present[static_cast<size_t>(i)] = true;
      }
    }
    for (size_t r = 0; r < kRangedMembers.size(); ++r) {
      size_t i = static_cast<size_t>(ranged[r]);
      if (!present[i]) return;
      double value = ParseNumber(record[i]);
      if (!(bound(minimum[r], query.minimum[r]) <= value && value <= bound(maximum[r], query.maximum[r]))) return;
    }
    if (!query.style.empty() && (!present[1] || record[1] != query.style)) return;
    match(record);
  });
}

}  // namespace zy
