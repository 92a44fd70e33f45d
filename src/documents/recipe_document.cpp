#include "documents/recipe_document.h"

#include <optional>

#include "platform/number_text.h"
#include "platform/site_address.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
#include "platform/utf8.h"
#include "platform/xml_document.h"

namespace zy {

namespace {

// One block of the document: its element, its record element and, per field,
// the element name and the table column it comes from.
struct BlockLayout {
  WorksheetTable table;
  std::string_view block;
  std::string_view record;
  std::vector<std::pair<std::string_view, int>> fields;
};

const std::vector<BlockLayout>& Blocks() {
  static const std::vector<BlockLayout> blocks = {
      {WorksheetTable::Grains,
       "grains",
       "grain",
       {{"grainname", grain_col::kName},
        {"graincolor", grain_col::kColour},
        {"grainekstr", grain_col::kExtract},
        {"grainkg", grain_col::kKg},
        {"grainproc", grain_col::kShare}}},
      {WorksheetTable::BoilHops,
       "hops",
       "hop",
       {{"hopname", hop_col::kName},
        {"hopalfa", hop_col::kAlpha},
        {"hopgr", hop_col::kGrams},
        {"hoptime", hop_col::kTime},
        {"hopibu", hop_col::kIbu},
        {"hopproc", hop_col::kShare},
        {"hoptype", hop_col::kForm}}},
      {WorksheetTable::DryHops,
       "dryhops",
       "dryhop",
       {{"dryhopname", dryhop_col::kName},
        {"dryhopalfa", dryhop_col::kAlpha},
        {"dryhopgr", dryhop_col::kGrams},
        {"dryhoptime", dryhop_col::kDay},
        {"dryhopproc", dryhop_col::kShare}}},
      {WorksheetTable::Miscs,
       "miscs",
       "misc",
       {{"miscname", misc_col::kName},
        {"misctype", misc_col::kType},
        {"miscisp", misc_col::kUse},
        {"miscgr", misc_col::kGrams},
        {"misctime", misc_col::kTime}}},
  };
  return blocks;
}

std::string Element(std::string_view name, const std::string& value) {
  return "<" + std::string(name) + ">" + XmlEscape(XmlSafeText(value)) + "</" + std::string(name) + ">";
}

// The document always holds SRM; EBC is shown x 1.97 and written back / 1.97, to 1 decimal.
std::string EbcToSrm(const std::string& ebc) { return FormatNumber(RoundTo(ParseNumber(ebc) / kEbcPerSrm, 1)); }
std::string SrmToEbc(const std::string& srm) { return FormatNumber(RoundTo(ParseNumber(srm) * kEbcPerSrm, 1)); }

// Everything a document puts into the worksheet, read and converted before the worksheet is touched.
struct RecipeContent {
  std::string name;
  int styleIndex = -1;
  std::string styleText;
  std::vector<std::pair<std::array<std::string, 5>, std::pair<int, int>>> stylePanels;
  std::string colour, ibu, og, fg, abv, batch, workingVolume, hydromodule, efficiency, boilTime, days;
  std::array<std::vector<std::vector<std::string>>, 4> rows;
  std::string yeast, attenuation;
  std::vector<std::pair<std::string, std::string>> rests;
  std::vector<std::string> comment;
};

std::string TextOf(const XmlElement& parent, std::string_view name) {
  XmlElement e = parent.FindChild(name);
  return e ? e.Text() : std::string();
}

RecipeContent ReadContent(const XmlDocument& doc, double deadVolume, RecipeWorksheet& worksheet) {
  XmlElement root = doc.Root();
  bool ebc = worksheet.colourUnit == ColourUnit::Ebc;
  RecipeContent c;
  c.name = TextOf(root, "namerecipe");

  std::string styleName = TextOf(root, "style");
  const std::vector<std::string>& styles = worksheet.style.items;
  // A recipe without a style selects none, even when the library holds a style without a name.
  for (size_t i = 0; i < styles.size() && !styleName.empty(); ++i) {
    if (SameTextIgnoringCase(styles[i], styleName)) {
      c.styleIndex = static_cast<int>(i);
      c.styleText = styles[i];
      break;
    }
  }
  if (c.styleIndex >= 0) {
    ReferenceData& reference = worksheet.reference();
    for (size_t i = 0, n = reference.Count(Section::Styles); i < n; ++i) {
      if (reference.Field(Section::Styles, i, "name") != c.styleText) continue;
      StyleRecord s = ReadStyle(reference, i);
      c.stylePanels.emplace_back(worksheet.StyleRangeTexts(s), RecipeWorksheet::StyleBalanceRange(s));
    }
  }

  c.colour = TextOf(root, "color");
  if (ebc) c.colour = SrmToEbc(c.colour);
  c.ibu = TextOf(root, "ibu");
  c.og = TextOf(root, "np");
  c.fg = TextOf(root, "kp");
  c.abv = TextOf(root, "al");
  c.batch = TextOf(root, "part");
  c.workingVolume = FormatNumber(ParseNumber(c.batch) + deadVolume);
  c.hydromodule = TextOf(root, "hydromodule");
  if (c.hydromodule.empty()) c.hydromodule = "4";
  c.efficiency = TextOf(root, "eff");
  c.boilTime = TextOf(root, "timeboil");
  c.days = TextOf(root, "timebro");
  if (c.days.empty()) c.days = "14";

  for (const BlockLayout& layout : Blocks()) {
    auto& rows = c.rows[static_cast<size_t>(layout.table)];
    int columns = worksheet.Table(layout.table).ColCount();
    for (const XmlElement& record : root.FindChild(layout.block).Children()) {
      std::vector<std::string> cells(static_cast<size_t>(columns));
      for (const auto& [field, col] : layout.fields) cells[static_cast<size_t>(col)] = TextOf(record, field);
      if (layout.table == WorksheetTable::Grains && ebc)
        cells[grain_col::kColour] = SrmToEbc(cells[grain_col::kColour]);
      if (layout.table == WorksheetTable::BoilHops && cells[hop_col::kForm].empty()) cells[hop_col::kForm] = "Шишки";
      cells[static_cast<size_t>(RecipeWorksheet::DeleteColumn(layout.table))] = "X";
      rows.push_back(std::move(cells));
    }
  }

  c.yeast = TextOf(root, "yeast");
  c.attenuation = TextOf(root, "aa");
  for (const XmlElement& rest : root.FindChild("zatirs").Children())
    c.rests.emplace_back(TextOf(rest, "zatirgr"), TextOf(rest, "zatirtime"));
  for (const XmlElement& line : root.FindChild("comms").Children()) c.comment.push_back(TextOf(line, "lin"));
  return c;
}

void FillWorksheet(RecipeContent& c, RecipeWorksheet& w) {
  w.ResetWorksheet();
  w.recipeName.text = std::move(c.name);
  w.style.itemIndex = c.styleIndex;
  w.style.text = std::move(c.styleText);
  for (const auto& [texts, range] : c.stylePanels) {
    for (size_t i = 0; i < texts.size(); ++i) w.styleLines[i].text = texts[i];
    w.SetBalanceRange(range.first, range.second);
  }
  w.colour.text = std::move(c.colour);
  w.bitterness.text = std::move(c.ibu);
  w.originalGravity.text = std::move(c.og);
  w.finalGravity.text = std::move(c.fg);
  w.alcohol.text = std::move(c.abv);
  w.batchSize.text = std::move(c.batch);
  w.workingVolume.text = std::move(c.workingVolume);
  w.hydromodule.text = std::move(c.hydromodule);
  w.efficiency.text = std::move(c.efficiency);
  w.boilTime.text = std::move(c.boilTime);
  w.fermentationDays.text = std::move(c.days);
  for (WorksheetTable t : kWorksheetTables)
    for (const auto& cells : c.rows[static_cast<size_t>(t)]) w.AppendRow(t, cells);
  w.yeast.text = std::move(c.yeast);
  w.attenuation.text = std::move(c.attenuation);
  for (auto& [temperature, time] : c.rests) w.mash().AppendRest(std::move(temperature), std::move(time));
}

}  // namespace

std::vector<std::string> RecipeDocumentLines(const RecipeWorksheet& w) {
  bool ebc = w.colourUnit == ColourUnit::Ebc;
  std::vector<std::string> lines = {
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>",
      "<recipe>",
      "<!--Zymarta Recipe File - " + std::string(kSiteAddress) + "-->",
      Element("namerecipe", w.recipeName.text),
      Element("style", w.style.text),
      Element("color", ebc ? EbcToSrm(w.colour.text) : w.colour.text),
      Element("ibu", w.bitterness.text),
      Element("np", w.originalGravity.text),
      Element("kp", w.finalGravity.text),
      Element("al", w.alcohol.text),
      Element("part", w.batchSize.text),
      Element("hydromodule", w.hydromodule.text),
      Element("eff", w.efficiency.text),
      Element("timeboil", w.boilTime.text),
      Element("timebro", w.fermentationDays.text),
  };
  for (const BlockLayout& layout : Blocks()) {
    const TextGrid& g = w.Table(layout.table);
    lines.push_back("<" + std::string(layout.block) + ">");
    for (int r = 1, last = g.RowCount() - 2; r <= last; ++r) {
      lines.push_back("<" + std::string(layout.record) + ">");
      for (const auto& [field, col] : layout.fields) {
        const std::string& value = g.Cell(col, r);
        bool colour = layout.table == WorksheetTable::Grains && col == grain_col::kColour;
        lines.push_back(Element(field, colour && ebc ? EbcToSrm(value) : value));
      }
      lines.push_back("</" + std::string(layout.record) + ">");
    }
    lines.push_back("</" + std::string(layout.block) + ">");
  }
  lines.push_back(Element("yeast", w.yeast.text));
  lines.push_back(Element("aa", w.attenuation.text));

  const MashSchedule& mash = w.mash();
  lines.push_back("<zatirs>");
  for (int r = 1; r <= mash.RestCount(); ++r) {
    lines.push_back("<zatir>");
    lines.push_back(Element("zatirgr", mash.rests.Cell(1, r)));
    lines.push_back(Element("zatirtime", mash.rests.Cell(2, r)));
    lines.push_back("</zatir>");
  }
  lines.push_back("</zatirs>");
  lines.push_back("<comms>");
  for (const std::string& line : mash.comment) {
    lines.push_back("<comm>");
    lines.push_back(Element("lin", line));
    lines.push_back("</comm>");
  }
  lines.push_back("</comms>");
  lines.push_back("</recipe>");
  return lines;
}

std::string RecipeDocumentBytes(const RecipeWorksheet& worksheet) {
  std::string bytes;
  for (const std::string& line : RecipeDocumentLines(worksheet)) {
    bytes += Utf8ToCp1251CharRefs(line);
    bytes += "\r\n";
  }
  return bytes;
}

void WriteRecipeDocument(const std::filesystem::path& path, const RecipeWorksheet& worksheet) {
  WriteFileAtomically(path, RecipeDocumentBytes(worksheet));
}

void LoadRecipeDocumentBytes(std::string_view bytes, std::string_view source, double deadVolume,
                             RecipeWorksheet& worksheet) {
  XmlDocument doc = XmlDocument::Parse(bytes, source);
  RecipeContent content = ReadContent(doc, deadVolume, worksheet);
  FillWorksheet(content, worksheet);

  // A rest that is not a whole number stops the chart, not the reading: the
  // comment and the recalculation still follow, and the chart's error is reported last.
  std::optional<NumberFormatError> chartError;
  try {
    worksheet.mash().Draw();
  } catch (const NumberFormatError& e) {
    chartError = e;
  }
  worksheet.mash().comment = std::move(content.comment);
  worksheet.Recalculate();
  worksheet.RefreshDryHopTotals();
  if (chartError) throw *chartError;
}

void LoadRecipeDocument(const std::filesystem::path& path, double deadVolume, RecipeWorksheet& worksheet) {
  LoadRecipeDocumentBytes(ReadFileBytes(path, kMaxDocumentBytes), path.string(), deadVolume, worksheet);
}

}  // namespace zy
