#pragma once
// What the recipe worksheet takes from the settings, and no more: the header
// texts of a new recipe, the saved default batch size and the live boil-off rate.

#include <string>

namespace zy {

// The header texts a new recipe starts from.
struct RecipeDefaults {
  std::string recipeName;   // Edit1
  std::string hydromodule;  // Edit2gm
  std::string batchSize;    // Edit2partbruh
  std::string efficiency;   // Edit3ef
  std::string boilTime;     // Edit3time
  std::string attenuation;  // Edit9aa
};

class WorksheetSettings {
 public:
  virtual ~WorksheetSettings() = default;
  // New recipe: the settings window's fields, as typed even if not saved.
  virtual RecipeDefaults NewRecipeDefaults() const = 0;
  // "Расчитать Мой объем": the default batch size as saved in the file.
  virtual std::string SavedBatchSize() = 0;
  // The bitterness: litres boiled off per hour, read live from the settings window's field.
  virtual const std::string& BoilOffRate() const = 0;
};

}  // namespace zy
