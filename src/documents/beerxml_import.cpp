#include "documents/beerxml_import.h"

#include <algorithm>
#include <array>

#include "documents/recipe_content.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
#include "platform/xml_document.h"
#include "reference/colour_unit.h"

namespace zy {

namespace {

constexpr double kMinutesPerDay = 1440;
constexpr double kGramsPerKg = 1000;

// The standard's hop uses that say where a hop goes, whatever its time: the
// time of a dry hop counts from the start of fermentation, the others are
// added in the kettle (a first-wort or mash hop boils for the whole boil).
constexpr std::string_view kDryHopUse = "Dry Hop";
constexpr std::array<std::string_view, 4> kKettleUses = {"Boil", "First Wort", "Aroma", "Mash"};

// The standard's misc uses in the worksheet's words; any other use stays as written.
std::string MiscUse(const std::string& use) {
  if (use == "Boil") return "Кипячение";
  if (use == "Mash") return "Затирание";
  if (use == "Primary") return "Первичное брожение";
  if (use == "Secondary") return "Вторичное брожение";
  return use;
}

// The text after the last line break ends a line only when it is not empty:
// notes ending in a line break give no empty line for it. Empty notes give one empty line.
std::vector<std::string> NoteLines(const std::string& notes) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < notes.size(); ++i) {
    char ch = notes[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') ++i;
      if (i + 1 < notes.size()) lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

// Reads the entries of one list, each with its place for messages.
class EntryReader {
 public:
  EntryReader(std::string_view file, const XmlElement& entry, size_t number)
      : file_(file), entry_(entry), record_(entry.Name()), name_(TextOf(entry, "NAME")), number_(number) {}

  std::string Text(std::string_view element) const { return TextOf(entry_, element); }
  double Number(std::string_view element) const {
    return DocumentNumber(Text(element), {file_, element, record_, number_, name_});
  }
  const std::string& name() const { return name_; }

 private:
  std::string_view file_;
  XmlElement entry_;
  std::string record_, name_;
  size_t number_;
};

// Products before rounding are taken in double: 0.0285 kg is 28.4999... g and gives 28.
std::string Whole(double value) { return FormatNumber(RoundHalfEven(value)); }

RecipeContent ReadRecipe(const XmlDocument& doc, std::string_view file, double deadVolume, RecipeWorksheet& worksheet) {
  XmlElement root = doc.Root();
  XmlElement recipe = root.FindChild("RECIPE");
  if (!recipe)
    throw UserError("В файле «" + std::string(file) + "» нет рецепта BeerXML: в элементе <" + root.Name() +
                    "> нет элемента <RECIPE>");
  const bool ebc = worksheet.colourUnit == ColourUnit::Ebc;
  auto number = [&](std::string_view element) { return DocumentNumber(TextOf(recipe, element), {file, element}); };

  RecipeContent c;
  c.name = TextOf(recipe, "NAME");
  ChooseStyle(TextOf(recipe.FindChild("STYLE"), "NAME"), worksheet, c);

  c.colour = TextOf(recipe, "EST_COLOR");
  if (ebc) {
    // Many programs write the unit after the number ("7.0 SRM"), or nothing:
    // such a text is shown as it is until the recalculation replaces it.
    try {
      c.colour = FormatNumber(EbcFromSrm(ParseNumber(c.colour), ColourRounding::Tenth));
    } catch (const NumberFormatError&) {
      // kept as written
    }
  }
  c.ibu = TextOf(recipe, "IBU");
  c.og = TextOf(recipe, "OG");
  c.fg = TextOf(recipe, "FG");
  c.abv = TextOf(recipe, "EST_ABV");
  c.batch = TextOf(recipe, "BATCH_SIZE");
  c.workingVolume = FormatNumber(number("BATCH_SIZE") + deadVolume);
  c.hydromodule = "4";
  c.efficiency = TextOf(recipe, "EFFICIENCY");
  c.boilTime = TextOf(recipe, "BOIL_TIME");

  auto& grains = c.rows[static_cast<size_t>(WorksheetTable::Grains)];
  std::vector<XmlElement> fermentables = recipe.FindChild("FERMENTABLES").Children();
  for (size_t i = 0; i < fermentables.size(); ++i) {
    EntryReader e(file, fermentables[i], i + 1);
    std::vector<std::string> cells(static_cast<size_t>(grain_col::kDelete + 1));
    cells[grain_col::kName] = e.name();
    double colour = e.Number("COLOR");
    cells[grain_col::kColour] = FormatNumber(SrmInUnit(colour, worksheet.colourUnit, ColourRounding::Tenth));
    cells[grain_col::kExtract] = FormatNumber(RoundTo(e.Number("YIELD"), 1));
    cells[grain_col::kKg] = FormatNumber(RoundTo(e.Number("AMOUNT"), 2));
    cells[grain_col::kDelete] = std::string(kDeleteMark);
    grains.push_back(std::move(cells));
  }

  const double boilMinutes = number("BOIL_TIME");
  auto& boilHops = c.rows[static_cast<size_t>(WorksheetTable::BoilHops)];
  auto& dryHops = c.rows[static_cast<size_t>(WorksheetTable::DryHops)];
  std::vector<XmlElement> hops = recipe.FindChild("HOPS").Children();
  for (size_t i = 0; i < hops.size(); ++i) {
    EntryReader e(file, hops[i], i + 1);
    double minutes = e.Number("TIME");
    std::string use = e.Text("USE");
    bool kettle = std::find(kKettleUses.begin(), kKettleUses.end(), use) != kKettleUses.end();
    bool dry = use == kDryHopUse || (!kettle && minutes > boilMinutes);
    // A kettle hop cannot boil longer than the boil (a first-wort hop of 75
    // minutes in a 60-minute boil boils 60).
    if (kettle) minutes = std::min(minutes, boilMinutes);
    std::string grams = Whole(e.Number("AMOUNT") * kGramsPerKg);
    if (dry) {
      std::vector<std::string> cells(static_cast<size_t>(dryhop_col::kDelete + 1));
      cells[dryhop_col::kName] = e.name();
      cells[dryhop_col::kAlpha] = e.Text("ALPHA");
      cells[dryhop_col::kGrams] = std::move(grams);
      cells[dryhop_col::kDay] = FormatNumber(minutes / kMinutesPerDay);
      cells[dryhop_col::kDelete] = std::string(kDeleteMark);
      dryHops.push_back(std::move(cells));
    } else {
      std::vector<std::string> cells(static_cast<size_t>(hop_col::kDelete + 1));
      cells[hop_col::kName] = e.name();
      cells[hop_col::kAlpha] = e.Text("ALPHA");
      cells[hop_col::kGrams] = std::move(grams);
      // The bitterness reads boil times as whole minutes; "60.000" would stop it.
      cells[hop_col::kTime] = Whole(minutes);
      cells[hop_col::kForm] = e.Text("FORM") == "Pellet" ? "Гранулы" : "Шишки";
      cells[hop_col::kDelete] = std::string(kDeleteMark);
      boilHops.push_back(std::move(cells));
    }
  }

  auto& miscs = c.rows[static_cast<size_t>(WorksheetTable::Miscs)];
  std::vector<XmlElement> miscEntries = recipe.FindChild("MISCS").Children();
  for (size_t i = 0; i < miscEntries.size(); ++i) {
    EntryReader e(file, miscEntries[i], i + 1);
    std::vector<std::string> cells(static_cast<size_t>(misc_col::kDelete + 1));
    cells[misc_col::kName] = e.name();
    cells[misc_col::kType] = "Другое";
    cells[misc_col::kUse] = MiscUse(e.Text("USE"));
    // Every amount is taken as kilograms, a volume too.
    cells[misc_col::kGrams] = Whole(e.Number("AMOUNT") * kGramsPerKg);
    cells[misc_col::kTime] = e.Text("TIME");
    cells[misc_col::kDelete] = std::string(kDeleteMark);
    miscs.push_back(std::move(cells));
  }

  c.comment = NoteLines(TextOf(recipe, "NOTES"));
  XmlElement yeast = recipe.FindChild("YEASTS").FindChild("YEAST");
  c.yeast = TextOf(yeast, "NAME");
  if (std::string attenuation = TextOf(yeast, "ATTENUATION"); !attenuation.empty()) c.attenuation = attenuation;

  std::vector<XmlElement> steps = recipe.FindChild("MASH").FindChild("MASH_STEPS").Children();
  for (size_t i = 0; i < steps.size(); ++i) {
    EntryReader e(file, steps[i], i + 1);
    std::string temperature = Whole(e.Number("STEP_TEMP"));
    std::string time = e.Text("STEP_TIME").empty() ? "1" : Whole(e.Number("STEP_TIME"));
    c.rests.emplace_back(std::move(temperature), std::move(time));
  }
  return c;
}

}  // namespace

void ImportBeerXmlBytes(std::string_view bytes, std::string_view source, double deadVolume,
                        RecipeWorksheet& worksheet) {
  ImportBeerXml(XmlDocument::Parse(bytes, source), source, deadVolume, worksheet);
}

void ImportBeerXml(const XmlDocument& document, std::string_view source, double deadVolume,
                   RecipeWorksheet& worksheet) {
  RecipeContent content =
      ReadRecipe(document, std::filesystem::path(source).filename().string(), deadVolume, worksheet);
  FillWorksheet(content, worksheet);
}

void ImportBeerXml(const std::filesystem::path& path, double deadVolume, RecipeWorksheet& worksheet) {
  ImportBeerXmlBytes(ReadFileBytes(path, kMaxDocumentBytes), path.string(), deadVolume, worksheet);
}

}  // namespace zy
