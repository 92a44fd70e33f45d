#pragma once
// What the two brewing controllers take of a recipe: the mash rests, the boil
// time and the hop addition times. The network controller (Kettlenet) gets
// them as HTTP queries, the text-line controller (Mashtron) as one line.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mash/mash_scheme.h"
#include "platform/text_grid.h"

namespace zy {

class RecipeWorksheet;

// The recipe as the controllers see it, read from the windows when a command runs.
struct ControllerRecipe {
  std::string name;                   // the main window's name field, as typed
  std::vector<MashStep> rests;        // the mash schedule, in order
  std::string boilTime;               // the boil-time field, passed on as it is
  std::vector<std::string> hopTimes;  // the boil-hop table's time column, row by row
};

ControllerRecipe ControllerRecipeOf(const RecipeWorksheet& worksheet);

// The controllers take addition times, not hops: a row whose time equals the
// row directly above it joins that addition.
std::vector<std::string> HopAdditions(const std::vector<std::string>& hopTimes);

// The text of `text` cut to its first `count` characters.
std::string FirstCharacters(std::string_view text, size_t count);

// The text without the blanks and control characters around it.
std::string_view Trimmed(std::string_view text);

// --- Mashtron -------------------------------------------------------------

inline constexpr std::string_view kMashtronRestCountError = "Кол-во пауз не соответствует инструкции mashtron! 2-5шт.";
inline constexpr std::string_view kMashtronHopCountError =
    "Кол-во добавления хмеля не соответствует инструкции mashtron! 0-5шт.";

// "name,n,temperatures…,times…,boil,h,additions…;" — or one of the two error
// texts above when the controller cannot take the schedule.
std::string MashtronLine(const ControllerRecipe& recipe);

// Whether a text MashtronLine gave is one of its two refusals rather than a line.
inline bool IsMashtronRefusal(std::string_view line) {
  return line == kMashtronRestCountError || line == kMashtronHopCountError;
}

// --- Kettlenet ------------------------------------------------------------

inline constexpr int kKettlenetSlots = 12;
inline constexpr int kKettlenetSteps = 5;  // rests and additions the controller keeps
inline constexpr std::string_view kKettlenetRecipePath = "/saverec.htm";
inline constexpr std::string_view kKettlenetCommandPath = "/upiv.htm";

// The upload of a recipe into memory slot `slot` (1 to 12) under the name in
// the window's name box. A first rest whose temperature is not a whole number
// throws NumberFormatError. Every value is percent-encoded.
std::string KettlenetRecipeQuery(const ControllerRecipe& recipe, int slot, std::string_view nameBox);
// "Start mashing" with the recipe's rests (throws as above).
std::string KettlenetMashQuery(const ControllerRecipe& recipe);
// "Start boiling" with the boil time and the addition times.
std::string KettlenetBoilQuery(const ControllerRecipe& recipe);

// The preview of what the network controller receives: 3 columns × 15 rows.
inline constexpr int kPreviewColumns = 3, kPreviewRows = 15;
// Empties the preview and writes its labels and headers.
void ResetKettlenetPreview(TextGrid& preview);
// Writes the values the upload sends (throws as KettlenetRecipeQuery, before writing anything).
void FillKettlenetPreview(const ControllerRecipe& recipe, TextGrid& preview);

}  // namespace zy
