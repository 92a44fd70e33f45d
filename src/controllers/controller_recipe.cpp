/*
 * Turns the worksheet into what the brewing controllers take and renders it for each one.
 * ControllerRecipeOf reads the name, rests, boil time and boil-hop times as texts. HopAdditions
 * merges neighbouring equal times into one addition. MashtronLine builds one comma-separated line,
 * refusing schedules the line cannot hold. The upload query, the mash and boil queries and the
 * preview all go through KettlenetRestsOf and KettlenetAdditionsOf, so each shows the same five
 * padded rests and additions. Apart from the first rest's temperature, every value is passed on
 * exactly as typed.
 */
#include "controllers/controller_recipe.h"

#include "controllers/transliterate.h"
#include "core/recipe_worksheet.h"
#include "platform/http_client.h"
#include "platform/number_text.h"
#include "platform/utf8.h"

namespace zy {

namespace {

// Where the network controller receives a time, "0" is sent as "1".
std::string SentTime(const std::string& time) { return time == "0" ? "1" : time; }

// Fixed-size arrays let the query and the preview write all five fields every time; a position
// with no rest stays an empty string.
struct KettlenetRests {
  std::string mashIn;  // the first rest's temperature − 5: the water for mashing in
  std::array<std::string, kKettlenetSteps> temperatures, times;
};

// Exactly five rests, missing ones empty, later ones not sent.
KettlenetRests KettlenetRestsOf(const ControllerRecipe& recipe) {
  KettlenetRests r;
  // With no rests, every field stays empty and nothing is parsed, so an empty mash cannot throw.
  if (recipe.rests.empty()) return r;
  // ParseWhole throws NumberFormatError here, before any field is filled. For example, a first
  // rest of "52" gives "47".
  r.mashIn = std::to_string(static_cast<long long>(ParseWhole(recipe.rests.front().temperature)) - 5);
  // Stops at the shorter of the two lists. With seven rests, the sixth and seventh are dropped;
  // with three, the last two positions stay empty.
  for (size_t i = 0; i < r.temperatures.size() && i < recipe.rests.size(); ++i) {
    r.temperatures[i] = recipe.rests[i].temperature;
    r.times[i] = SentTime(recipe.rests[i].time);
  }
  return r;
}

// The five positions hold additions, not hop rows. Times 60, 60, 10 give "60" and "10", followed
// by three empty fields.
std::array<std::string, kKettlenetSteps> KettlenetAdditionsOf(const ControllerRecipe& recipe) {
  std::array<std::string, kKettlenetSteps> sent;
  std::vector<std::string> additions = HopAdditions(recipe.hopTimes);
  for (size_t i = 0; i < sent.size() && i < additions.size(); ++i) sent[i] = SentTime(additions[i]);
  return sent;
}

// The controller's queries end every field with "&", the last one too.
class Query {
 public:
  Query& Add(std::string_view name, std::string_view value) {
    // Only the value is percent-encoded, never the name, and every pair ends in "&".
    text_.append(name).append("=").append(PercentEncode(value)).append("&");
    return *this;
  }
  Query& Add(std::string_view prefix, int first, const std::array<std::string, kKettlenetSteps>& values) {
    // Numbered fields: prefix "P" with first 6 gives P6 to P10, one for each element, empty ones
    // included.
    for (size_t i = 0; i < values.size(); ++i) Add(std::string(prefix) + std::to_string(first + int(i)), values[i]);
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace

ControllerRecipe ControllerRecipeOf(const RecipeWorksheet& worksheet) {
  ControllerRecipe recipe;
  recipe.name = worksheet.recipeName.text;
  recipe.rests = worksheet.mash().Steps();
  recipe.boilTime = worksheet.boilTime.text;
  // Rows 1 to IngredientRows are read. Duplicate times are kept so that HopAdditions can merge
  // them.
  for (int r = 1; r <= worksheet.IngredientRows(WorksheetTable::BoilHops); ++r)
    recipe.hopTimes.push_back(worksheet.boilHops.Cell(hop_col::kTime, r));
  return recipe;
}

std::vector<std::string> HopAdditions(const std::vector<std::string>& hopTimes) {
  std::vector<std::string> additions;
  for (size_t i = 0; i < hopTimes.size(); ++i)
    if (i == 0 || hopTimes[i] != hopTimes[i - 1]) additions.push_back(hopTimes[i]);
  return additions;
}

std::string FirstCharacters(std::string_view text, size_t count) {
  size_t i = 0;
  // Steps by code points, not bytes, so a two-byte Cyrillic letter counts once. `i` ends just past
  // the last kept character.
  for (size_t n = 0; n < count && i < text.size(); ++n) NextCodePoint(text, i);
  return std::string(text.substr(0, i));
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::string MashtronLine(const ControllerRecipe& recipe) {
  // The cut comes after transliteration, so it counts Latin letters: "Щ" already takes four of the
  // 20.
  std::string line = FirstCharacters(Transliterate(recipe.name), 20);
  size_t rests = recipe.rests.size();
  // A rest count outside 2–5 replaces the whole line with the refusal text.
  if (rests < 2 || rests > 5) return std::string(kMashtronRestCountError);
  line += "," + std::to_string(rests);
  for (const MashStep& rest : recipe.rests) line += "," + rest.temperature;
  for (const MashStep& rest : recipe.rests) line += "," + rest.time;
  line += "," + recipe.boilTime;
  std::vector<std::string> additions = HopAdditions(recipe.hopTimes);
  // Zero additions are accepted and give ",0"; more than five give the refusal.
  if (additions.size() > 5) return std::string(kMashtronHopCountError);
  line += "," + std::to_string(additions.size());
  for (const std::string& time : additions) line += "," + time;
  // Example: name "Ale", rests 65/60 and 72/15, boil 60, hop times 60, 60, 10 give
  // "Ale,2,65,72,60,15,60,2,60,10;".
  return line + ";";
}

std::string KettlenetRecipeQuery(const ControllerRecipe& recipe, int slot, std::string_view nameBox) {
  KettlenetRests rests = KettlenetRestsOf(recipe);
  Query q;
  // The name comes from the window's name box, not from the recipe, trimmed and transliterated. P0
  // carries the mash-in temperature.
  q.Add("nr", std::to_string(slot)).Add("name", Transliterate(Trimmed(nameBox))).Add("P0", rests.mashIn);
  // Layout: P1–P5 temperatures, P6–P10 times, P11 the boil time, P12–P16 the additions.
  q.Add("P", 1, rests.temperatures).Add("P", 6, rests.times).Add("P11", recipe.boilTime);
  q.Add("P", 12, KettlenetAdditionsOf(recipe));
  return q.text();
}

std::string KettlenetMashQuery(const ControllerRecipe& recipe) {
  KettlenetRests rests = KettlenetRestsOf(recipe);
  Query q;
  // The mash start uses its own field names: P fixed at 1, TZ the mash-in, T1–T5 the temperatures
  // and V1–V5 the times.
  q.Add("P", "1").Add("TZ", rests.mashIn).Add("T", 1, rests.temperatures).Add("V", 1, rests.times);
  return q.text();
}

std::string KettlenetBoilQuery(const ControllerRecipe& recipe) {
  Query q;
  // P is fixed at 20, VV holds the boil time and H1–H5 the additions.
  q.Add("P", "20").Add("VV", recipe.boilTime).Add("H", 1, KettlenetAdditionsOf(recipe));
  return q.text();
}

void ResetKettlenetPreview(TextGrid& preview) {
  // Assigning a fresh grid empties every cell before the labels are written.
  preview = TextGrid(kPreviewColumns, kPreviewRows);
  preview.SetCell(1, 0, "Тем-ра");
  preview.SetCell(2, 0, "Время");
  preview.SetCell(0, 1, "Засыпь>");
  for (int i = 1; i <= kKettlenetSteps; ++i) {
    preview.SetCell(0, 1 + i, std::to_string(i) + " пауза");
    preview.SetCell(0, 9 + i, std::to_string(i) + " хмель");
  }
  preview.SetCell(0, 8, "Время");
  preview.SetCell(1, 8, "варки");
}

void FillKettlenetPreview(const ControllerRecipe& recipe, TextGrid& preview) {
  // Both arrays are built before the first SetCell, so a parse failure leaves the preview
  // unchanged.
  KettlenetRests rests = KettlenetRestsOf(recipe);
  std::array<std::string, kKettlenetSteps> additions = KettlenetAdditionsOf(recipe);
  preview.SetCell(1, 1, rests.mashIn);
  for (int i = 0; i < kKettlenetSteps; ++i) {
    preview.SetCell(1, 2 + i, rests.temperatures[size_t(i)]);
    preview.SetCell(2, 2 + i, rests.times[size_t(i)]);
    preview.SetCell(2, 10 + i, additions[size_t(i)]);
  }
  preview.SetCell(2, 8, recipe.boilTime);
}

}  // namespace zy
