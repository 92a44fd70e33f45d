#pragma once
// The site's recipe database: one JSON object a line, as "/json.html" serves
// it, kept between a download and the end of the run as the search cache
// "temp/sea.rch", and the search over it by ranges and style.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/user_error.h"

namespace zy {

// The members of a record in the order of the results table's columns.
inline constexpr std::array<std::string_view, 11> kRecordMembers = {"name", "style", "litr",  "srm",  "ibu", "np",
                                                                    "kp",   "al",    "views", "brew", "url"};
using RecipeRecord = std::array<std::string, 11>;

// The ranged members in the order the search tests them.
inline constexpr std::array<std::string_view, 8> kRangedMembers = {"srm", "ibu", "litr",  "np",
                                                                   "kp",  "al",  "views", "brew"};

// The search cache made from a downloaded database: every line that holds a
// JSON object becomes one line with the record's members as JSON strings
// (their texts: a string's content, a number's literal), a line holding
// another JSON value stays as it is (the search stops there), and a line that
// is not JSON is dropped (the search would skip it).
std::string DatabaseCache(std::string_view database);

// The search form's boxes: minimum and maximum texts of each ranged member
// (in kRangedMembers order) and the style text.
struct SearchQuery {
  std::array<std::string, 8> minimum, maximum;
  std::string style;
};

// A line holding a JSON value that is not an object.
class DatabaseError : public UserError {
 public:
  using UserError::UserError;
};

// Runs the search over the cache's lines in order, calling `match` for every
// record that passes: each range minimum ≤ value ≤ maximum, as numbers, tested
// in order until one fails; then, when the style text is not empty, a style
// equal to it letter for letter. A record lacking a ranged member is not a
// match. A bound or member that is not a number throws NumberFormatError at
// the record that first needs it; a line holding a JSON value other than an
// object throws DatabaseError. Matches found before stay found.
void SearchDatabase(std::string_view cache, const SearchQuery& query,
                    const std::function<void(const RecipeRecord&)>& match);

}  // namespace zy
