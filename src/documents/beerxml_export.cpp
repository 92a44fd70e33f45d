#include "documents/beerxml_export.h"

#include <array>
#include <optional>

#include "core/brewing_formulas.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
#include "platform/utf8.h"
#include "platform/xml_document.h"
#include "reference/colour_unit.h"

namespace zy {

namespace {

constexpr double kMinutesPerDay = 1440;
constexpr double kGramsPerKg = 1000;
// The worksheet knows nothing of the grain's temperature before mashing in:
// the room temperature a home brewer's malt usually has.
constexpr std::string_view kGrainTemperature = "20";

// Where a value goes, for the message when it is not a number.
struct Place {
  std::string_view element;
  std::string_view record = {};
  int number = 0;
  std::string_view name = {};
};

std::string Describe(const Place& p) {
  std::string text = "Экспорт в BeerXML: элемент <" + std::string(p.element) + ">";
  if (!p.record.empty()) {
    text += " записи <" + std::string(p.record) + "> № " + std::to_string(p.number);
    if (!p.name.empty()) text += " «" + std::string(p.name) + "»";
  }
  return text;
}

// A number of the worksheet as its text stands (blanks trimmed): the standard
// takes any plain decimal, and an importer then reads back exactly what the
// brewer sees. A text that is not a number throws, naming the element.
std::string NumberText(const std::string& text, const Place& place) {
  try {
    ParseNumber(text);
  } catch (const NumberFormatError& e) {
    throw NumberFormatError(e.text(), false, Describe(place));
  }
  size_t first = text.find_first_not_of(" \t");
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

double Number(const std::string& text, const Place& place) {
  try {
    return ParseNumber(text);
  } catch (const NumberFormatError& e) {
    throw NumberFormatError(e.text(), false, Describe(place));
  }
}

// An output of the recalculation, when it holds a number (it may read "NAN").
std::optional<double> Computed(const std::string& text) {
  try {
    return ParseNumber(text);
  } catch (const NumberFormatError&) {
    return std::nullopt;
  }
}

bool Contains(const std::string& text, std::string_view word) {
  return FoldCase(text).find(FoldCase(word)) != std::string::npos;
}

// The standard's fermentable types, from the type the picker joined to the name.
std::string_view FermentableType(const std::string& name) {
  if (Contains(name, "сахар") || Contains(name, "sugar")) return "Sugar";
  if (Contains(name, "экстракт") || Contains(name, "extract"))
    return Contains(name, "сух") || Contains(name, "dry") ? "Dry Extract" : "Extract";
  if (Contains(name, "несоложен") || Contains(name, "adjunct")) return "Adjunct";
  return "Grain";
}

std::string_view HopType(const std::string& useCode) {
  if (useCode == "гор") return "Bittering";
  if (useCode == "аро") return "Aroma";
  if (useCode == "г-а") return "Both";
  return {};
}

// The library's misc kinds in the standard's words; anything else is "Other".
std::string_view MiscType(const std::string& type) {
  for (std::string_view standard : {"Spice", "Fining", "Water Agent", "Herb", "Flavor", "Other"})
    if (type == standard) return standard;
  if (Contains(type, "специ")) return "Spice";
  if (Contains(type, "осветл")) return "Fining";
  if (Contains(type, "растени") || Contains(type, "трав")) return "Herb";
  if (Contains(type, "аромат")) return "Flavor";
  if (Contains(type, "вод") || Contains(type, "сол")) return "Water Agent";
  return "Other";
}

// The four uses the import puts into Russian go back into the standard's
// words; any other use (the import keeps unknown ones as written) stays as it is.
std::string MiscUse(const std::string& use) {
  if (use == "Кипячение") return "Boil";
  if (use == "Затирание") return "Mash";
  if (use == "Первичное брожение") return "Primary";
  if (use == "Вторичное брожение") return "Secondary";
  return use;
}

std::string_view YeastType(const std::string& yeast) {
  if (Contains(yeast, "лагер") || Contains(yeast, "lager")) return "Lager";
  if (Contains(yeast, "пшенич") || Contains(yeast, "wheat")) return "Wheat";
  return "Ale";
}

// The mash comment as one text whose lines the import splits back the same:
// a last empty line needs a line break of its own.
std::string Notes(const std::vector<std::string>& lines) {
  std::string notes;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) notes += '\n';
    notes += lines[i];
  }
  if (lines.size() > 1 && lines.back().empty()) notes += '\n';
  return notes;
}

// Indented elements, one a line.
class Writer {
 public:
  void Open(std::string_view name) {
    Indent();
    text_ += "<" + std::string(name) + ">\n";
    ++depth_;
  }
  void Close(std::string_view name) {
    --depth_;
    Indent();
    text_ += "</" + std::string(name) + ">\n";
  }
  void Element(std::string_view name, std::string_view value) {
    Indent();
    text_ += "<" + std::string(name) + ">" + XmlEscape(XmlSafeText(value)) + "</" + std::string(name) + ">\n";
  }
  void Element(std::string_view name, double value) { Element(name, FormatNumber(value)); }
  std::string& text() { return text_; }

 private:
  void Indent() { text_.append(static_cast<size_t>(depth_) * 2, ' '); }
  std::string text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  int depth_ = 0;
};

void WriteStyle(Writer& x, RecipeWorksheet& w, std::string_view type) {
  const std::string& name = w.style.text;
  std::optional<StyleRecord> style;
  ReferenceData& reference = w.reference();
  for (size_t i = 0, n = reference.Count(Section::Styles); i < n && !name.empty(); ++i)
    if (reference.Field(Section::Styles, i, "name") == name) style = ReadStyle(reference, i);
  x.Open("STYLE");
  x.Element("NAME", name);
  x.Element("VERSION", "1");
  // The library keeps no category or guide: the standard wants the elements all the same.
  x.Element("CATEGORY", "");
  x.Element("CATEGORY_NUMBER", "");
  x.Element("STYLE_LETTER", "");
  x.Element("STYLE_GUIDE", "");
  x.Element("TYPE", type);
  // A recipe without a library style has no ranges to give.
  auto range = [&](std::string_view element, std::string StyleRecord::*field) {
    x.Element(element, style ? NumberText((*style).*field, {element, "STYLE", 1, name}) : "0");
  };
  range("OG_MIN", &StyleRecord::ogMin);
  range("OG_MAX", &StyleRecord::ogMax);
  range("FG_MIN", &StyleRecord::fgMin);
  range("FG_MAX", &StyleRecord::fgMax);
  range("IBU_MIN", &StyleRecord::ibuMin);
  range("IBU_MAX", &StyleRecord::ibuMax);
  range("COLOR_MIN", &StyleRecord::colourMin);
  range("COLOR_MAX", &StyleRecord::colourMax);
  if (style) {
    range("ABV_MIN", &StyleRecord::abvMin);
    range("ABV_MAX", &StyleRecord::abvMax);
  }
  x.Close("STYLE");
}

}  // namespace

std::string BeerXmlDocument(RecipeWorksheet& w, const std::string& boilOffPerHour) {
  const bool ebc = w.colourUnit == ColourUnit::Ebc;
  // The document holds SRM; an EBC colour goes back unrounded, so that an import shows it again.
  auto srm = [&](double colour) { return ebc ? SrmFromEbc(colour, ColourRounding::Exact) : colour; };

  // The recipe's type follows what its fermentables are.
  bool grain = false, extract = false;
  for (int r = 1, last = w.grains.RowCount() - 2; r <= last; ++r) {
    std::string_view type = FermentableType(w.grains.Cell(grain_col::kName, r));
    if (type == "Grain" || type == "Adjunct") grain = true;
    if (type == "Extract" || type == "Dry Extract") extract = true;
  }
  std::string_view recipeType = extract ? (grain ? "Partial Mash" : "Extract") : "All Grain";
  std::string_view beerType = YeastType(w.yeast.text);

  Writer x;
  x.Open("RECIPES");
  x.Open("RECIPE");
  x.Element("NAME", w.recipeName.text);
  x.Element("VERSION", "1");
  x.Element("TYPE", recipeType);
  WriteStyle(x, w, beerType);
  x.Element("BREWER", "");
  x.Element("BATCH_SIZE", NumberText(w.batchSize.text, {"BATCH_SIZE"}));
  double boilMinutes = Number(w.boilTime.text, {"BOIL_TIME"});
  x.Element("BOIL_SIZE", PreBoilVolume(Number(w.workingVolume.text, {"BOIL_SIZE"}),
                                       Number(boilOffPerHour, {"BOIL_SIZE"}), boilMinutes));
  x.Element("BOIL_TIME", NumberText(w.boilTime.text, {"BOIL_TIME"}));
  x.Element("EFFICIENCY", NumberText(w.efficiency.text, {"EFFICIENCY"}));

  x.Open("HOPS");
  int hopNumber = 0;
  for (int r = 1, last = w.boilHops.RowCount() - 2; r <= last; ++r) {
    const std::string& name = w.boilHops.Cell(hop_col::kName, r);
    int number = ++hopNumber;
    auto at = [&](std::string_view element) { return Place{element, "HOP", number, name}; };
    x.Open("HOP");
    x.Element("NAME", name);
    x.Element("VERSION", "1");
    x.Element("ALPHA", NumberText(w.boilHops.Cell(hop_col::kAlpha, r), at("ALPHA")));
    x.Element("AMOUNT", Number(w.boilHops.Cell(hop_col::kGrams, r), at("AMOUNT")) / kGramsPerKg);
    x.Element("USE", "Boil");
    x.Element("TIME", NumberText(w.boilHops.Cell(hop_col::kTime, r), at("TIME")));
    if (std::string_view type = HopType(w.boilHops.Cell(hop_col::kUse, r)); !type.empty()) x.Element("TYPE", type);
    x.Element("FORM", w.boilHops.Cell(hop_col::kForm, r) == "Гранулы" ? "Pellet" : "Leaf");
    x.Close("HOP");
  }
  for (int r = 1, last = w.dryHops.RowCount() - 2; r <= last; ++r) {
    const std::string& name = w.dryHops.Cell(dryhop_col::kName, r);
    int number = ++hopNumber;
    auto at = [&](std::string_view element) { return Place{element, "HOP", number, name}; };
    x.Open("HOP");
    x.Element("NAME", name);
    x.Element("VERSION", "1");
    x.Element("ALPHA", NumberText(w.dryHops.Cell(dryhop_col::kAlpha, r), at("ALPHA")));
    x.Element("AMOUNT", Number(w.dryHops.Cell(dryhop_col::kGrams, r), at("AMOUNT")) / kGramsPerKg);
    x.Element("USE", "Dry Hop");
    // The day of fermentation as the minutes the standard counts in.
    x.Element("TIME", Number(w.dryHops.Cell(dryhop_col::kDay, r), at("TIME")) * kMinutesPerDay);
    if (std::string_view type = HopType(w.dryHops.Cell(dryhop_col::kUse, r)); !type.empty()) x.Element("TYPE", type);
    x.Close("HOP");
  }
  x.Close("HOPS");

  x.Open("FERMENTABLES");
  for (int r = 1, last = w.grains.RowCount() - 2; r <= last; ++r) {
    const std::string& name = w.grains.Cell(grain_col::kName, r);
    auto at = [&](std::string_view element) { return Place{element, "FERMENTABLE", r, name}; };
    x.Open("FERMENTABLE");
    x.Element("NAME", name);
    x.Element("VERSION", "1");
    x.Element("TYPE", FermentableType(name));
    x.Element("AMOUNT", NumberText(w.grains.Cell(grain_col::kKg, r), at("AMOUNT")));
    x.Element("YIELD", NumberText(w.grains.Cell(grain_col::kExtract, r), at("YIELD")));
    const std::string& colour = w.grains.Cell(grain_col::kColour, r);
    if (ebc)
      x.Element("COLOR", srm(Number(colour, at("COLOR"))));
    else
      x.Element("COLOR", NumberText(colour, at("COLOR")));
    x.Close("FERMENTABLE");
  }
  x.Close("FERMENTABLES");

  x.Open("MISCS");
  for (int r = 1, last = w.miscs.RowCount() - 2; r <= last; ++r) {
    const std::string& name = w.miscs.Cell(misc_col::kName, r);
    auto at = [&](std::string_view element) { return Place{element, "MISC", r, name}; };
    x.Open("MISC");
    x.Element("NAME", name);
    x.Element("VERSION", "1");
    x.Element("TYPE", MiscType(w.miscs.Cell(misc_col::kType, r)));
    x.Element("USE", MiscUse(w.miscs.Cell(misc_col::kUse, r)));
    x.Element("TIME", NumberText(w.miscs.Cell(misc_col::kTime, r), at("TIME")));
    // The worksheet counts every misc in grams.
    x.Element("AMOUNT", Number(w.miscs.Cell(misc_col::kGrams, r), at("AMOUNT")) / kGramsPerKg);
    x.Element("AMOUNT_IS_WEIGHT", "TRUE");
    x.Close("MISC");
  }
  x.Close("MISCS");

  x.Open("YEASTS");
  x.Open("YEAST");
  x.Element("NAME", w.yeast.text);
  x.Element("VERSION", "1");
  x.Element("TYPE", beerType);
  // Neither the form nor the amount is part of the worksheet: a packet of dry
  // yeast is what most home brewers pitch, its amount left open.
  x.Element("FORM", "Dry");
  x.Element("AMOUNT", "0");
  x.Element("ATTENUATION", NumberText(w.attenuation.text, {"ATTENUATION", "YEAST", 1, w.yeast.text}));
  x.Close("YEAST");
  x.Close("YEASTS");

  x.Open("WATERS");
  x.Close("WATERS");

  const MashSchedule& mash = w.mash();
  x.Open("MASH");
  x.Element("NAME", w.recipeName.text);
  x.Element("VERSION", "1");
  x.Element("GRAIN_TEMP", kGrainTemperature);
  x.Open("MASH_STEPS");
  for (int r = 1; r <= mash.RestCount(); ++r) {
    std::string name = "Пауза " + std::to_string(r);
    auto at = [&](std::string_view element) { return Place{element, "MASH_STEP", r, name}; };
    x.Open("MASH_STEP");
    x.Element("NAME", name);
    x.Element("VERSION", "1");
    // The rests follow one another by heating the one mash.
    x.Element("TYPE", "Temperature");
    x.Element("STEP_TEMP", NumberText(mash.rests.Cell(mash_col::kTemperature, r), at("STEP_TEMP")));
    x.Element("STEP_TIME", NumberText(mash.rests.Cell(mash_col::kTime, r), at("STEP_TIME")));
    x.Close("MASH_STEP");
  }
  x.Close("MASH_STEPS");
  x.Close("MASH");

  x.Element("NOTES", Notes(mash.comment));
  x.Element("FERMENTATION_STAGES", "1");
  if (Computed(w.fermentationDays.text)) x.Element("PRIMARY_AGE", NumberText(w.fermentationDays.text, {"PRIMARY_AGE"}));
  // The figures the worksheet computed, for programs that show them before they compute their own.
  if (auto og = Computed(w.originalGravity.text)) x.Element("EST_OG", *og);
  if (auto fg = Computed(w.finalGravity.text)) x.Element("EST_FG", *fg);
  if (auto colour = Computed(w.colour.text)) x.Element("EST_COLOR", srm(*colour));
  if (auto ibu = Computed(w.bitterness.text)) {
    x.Element("IBU", *ibu);
    x.Element("IBU_METHOD", "Tinseth");
  }
  if (auto abv = Computed(w.alcohol.text)) x.Element("EST_ABV", *abv);
  x.Close("RECIPE");
  x.Close("RECIPES");
  return ToCrLf(x.text());
}

void ExportBeerXml(const std::filesystem::path& path, RecipeWorksheet& worksheet, const std::string& boilOffPerHour) {
  WriteFileAtomically(path, BeerXmlDocument(worksheet, boilOffPerHour));
}

}  // namespace zy
