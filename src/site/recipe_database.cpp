#include "site/recipe_database.h"

#include <simdjson.h>

#include <optional>
#include <variant>

#include "platform/json_writer.h"
#include "platform/number_text.h"

namespace zy {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Calls `line` for every line of the text, without its line end.
template <typename Line>
void EachLine(std::string_view text, Line line) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view l = text.substr(0, end);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (!line(l)) return;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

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

// The same for a parsed element (the search reads the cache this way).
std::optional<std::string> DomText(simdjson::dom::element value) {
  switch (value.type()) {
    case simdjson::dom::element_type::STRING: return std::string(std::string_view(value.get_string().value_unsafe()));
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
    case simdjson::dom::element_type::BOOL:
    case simdjson::dom::element_type::NULL_VALUE: return simdjson::minify(value);
    default: return std::nullopt;
  }
}

}  // namespace

std::string DatabaseCache(std::string_view database) {
  simdjson::dom::parser dom;
  simdjson::ondemand::parser onDemand;
  std::string cache;
  cache.reserve(database.size());
  EachLine(database, [&](std::string_view line) {
    simdjson::dom::element root;
    if (dom.parse(line.data(), line.size()).get(root)) return true;  // not JSON: skipped
    if (root.type() != simdjson::dom::element_type::OBJECT) {
      cache += simdjson::minify(root) + "\n";
      return true;
    }
    // Numbers keep their literal texts ("6.30" stays "6.30"): read them again on demand.
    simdjson::padded_string padded(line);
    simdjson::ondemand::document doc;
    simdjson::ondemand::object object;
    if (onDemand.iterate(padded).get(doc) || doc.get_object().get(object)) return true;
    std::array<std::optional<std::string>, kRecordMembers.size()> texts;
    for (auto field : object) {
      std::string_view key;
      if (field.unescaped_key().get(key)) return true;
      int i = MemberIndex(key);
      if (i < 0 || texts[static_cast<size_t>(i)]) continue;
      texts[static_cast<size_t>(i)] = OnDemandText(field.value());
    }
    JsonWriter j;
    j.BeginObject();
    for (size_t i = 0; i < texts.size(); ++i)
      if (texts[i]) j.Key(kRecordMembers[i]).String(*texts[i]);
    j.EndObject();
    cache += j.str() + "\n";
    return true;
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
  simdjson::dom::parser parser;
  EachLine(cache, [&](std::string_view line) {
    simdjson::dom::element root;
    if (parser.parse(line.data(), line.size()).get(root)) return true;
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
      size_t i = static_cast<size_t>(MemberIndex(kRangedMembers[r]));
      if (!present[i]) return true;
      double value = ParseNumber(record[i]);
      if (!(bound(minimum[r], query.minimum[r]) <= value && value <= bound(maximum[r], query.maximum[r]))) return true;
    }
    if (!query.style.empty() && (!present[1] || record[1] != query.style)) return true;
    match(record);
    return true;
  });
}

}  // namespace zy
