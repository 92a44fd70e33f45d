/*
 * Reads and writes the program's own recipe file, an XML document in windows-1251 with one element
 * per line. Writing walks the worksheet's controls, the four ingredient grids through the shared
 * Blocks layout, then mash rests and comment; reading walks the same layout in ReadContent to
 * build a RecipeContent that FillWorksheet then applies. The file always holds colours in SRM,
 * converted when the worksheet shows EBC.
 */
#include "documents/recipe_document.h"

#include "documents/recipe_content.h"
#include "mash/mash_columns.h"
#include "platform/number_text.h"
#include "platform/site_address.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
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

// The one layout both the writer and ReadContent walk, so element names and columns stay paired;
// its order is the order of the blocks in the file.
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

// The value is made fit for XML text and then escaped; the whole element stays on one line.
std::string Element(std::string_view name, const std::string& value) {
  return "<" + std::string(name) + ">" + XmlEscape(XmlSafeText(value)) + "</" + std::string(name) + ">";
}

// The document always holds SRM; EBC is shown x 1.97 and written back / 1.97, to 1 decimal.
std::string EbcToSrm(const std::string& ebc) {
  return FormatNumber(SrmFromEbc(ParseNumber(ebc), ColourRounding::Tenth));
}
std::string SrmToEbc(const std::string& srm, const DocumentPlace& place) {
  return FormatNumber(EbcFromSrm(DocumentNumber(srm, place), ColourRounding::Tenth));
}

// Builds the content without filling the worksheet; only the style lookup reads from it, and that
// lookup can throw for a library style too.
RecipeContent ReadContent(const XmlDocument& doc, std::string_view file, double deadVolume,
                          RecipeWorksheet& worksheet) {
  XmlElement root = doc.Root();
  bool ebc = worksheet.colourUnit == ColourUnit::Ebc;
  RecipeContent c;
  c.name = TextOf(root, "namerecipe");
  ChooseStyle(TextOf(root, "style"), worksheet, c);

  c.colour = TextOf(root, "color");
  if (ebc) c.colour = SrmToEbc(c.colour, {file, "color"});
  c.ibu = TextOf(root, "ibu");
  c.og = TextOf(root, "np");
  c.fg = TextOf(root, "kp");
  c.abv = TextOf(root, "al");
  c.batch = TextOf(root, "part");
  // The batch plus the dead volume: "20" with a dead volume of 2.5 gives FormatNumber(22.5); a
  // batch that is not a number throws naming element part.
  c.workingVolume = FormatNumber(DocumentNumber(c.batch, {file, "part"}) + deadVolume);
  c.hydromodule = TextOf(root, "hydromodule");
  if (c.hydromodule.empty()) c.hydromodule = "4";
  c.efficiency = TextOf(root, "eff");
  c.boilTime = TextOf(root, "timeboil");
  // Days are always set, "14" when empty, so opening this file type always replaces the
  // fermentation time.
  c.days = TextOf(root, "timebro");
  if (c.days->empty()) c.days = "14";

  for (const BlockLayout& layout : Blocks()) {
    auto& rows = c.rows[static_cast<size_t>(layout.table)];
    // Each row is as wide as its grid, so columns the layout does not name stay empty.
    int columns = worksheet.Table(layout.table).ColCount();
    std::vector<XmlElement> records = root.FindChild(layout.block).Children();
    for (size_t i = 0; i < records.size(); ++i) {
      const XmlElement& record = records[i];
      std::vector<std::string> cells(static_cast<size_t>(columns));
      for (const auto& [field, col] : layout.fields) cells[static_cast<size_t>(col)] = TextOf(record, field);
      if (layout.table == WorksheetTable::Grains && ebc) {
        // The entry is named by its tag and position: the third grain with a bad colour is
        // reported as record <grain> № 3.
        std::string recordName = record.Name();
        cells[grain_col::kColour] = SrmToEbc(cells[grain_col::kColour], {file, "graincolor", recordName, i + 1});
      }
      // A hop without a form gets "Шишки".
      if (layout.table == WorksheetTable::BoilHops && cells[hop_col::kForm].empty()) cells[hop_col::kForm] = "Шишки";
      // Every read row gets the delete mark in its table's delete column.
      cells[static_cast<size_t>(RecipeWorksheet::DeleteColumn(layout.table))] = std::string(kDeleteMark);
      rows.push_back(std::move(cells));
    }
  }

  c.yeast = TextOf(root, "yeast");
  // Attenuation is always set here, even to an empty text, so it always replaces the worksheet's.
  c.attenuation = TextOf(root, "aa");
  for (const XmlElement& rest : root.FindChild("zatirs").Children())
    c.rests.emplace_back(TextOf(rest, "zatirgr"), TextOf(rest, "zatirtime"));
  for (const XmlElement& line : root.FindChild("comms").Children()) c.comment.push_back(TextOf(line, "lin"));
  return c;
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
    // Rows run from 1 to RowCount − 2, so neither row 0 nor the grid's last row is written: a grid
    // of 5 rows writes rows 1 to 3.
    for (int r = 1, last = g.RowCount() - 2; r <= last; ++r) {
      lines.push_back("<" + std::string(layout.record) + ">");
      for (const auto& [field, col] : layout.fields) {
        const std::string& value = g.Cell(col, r);
        bool colour = layout.table == WorksheetTable::Grains && col == grain_col::kColour;
        // Only the grains' colour column is converted back to SRM, and only when the worksheet
        // shows EBC.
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
    lines.push_back(Element("zatirgr", mash.rests.Cell(mash_col::kTemperature, r)));
    lines.push_back(Element("zatirtime", mash.rests.Cell(mash_col::kTime, r)));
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
    // Each line is converted on its own and ended with CR LF.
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
  LoadRecipeDocument(XmlDocument::Parse(bytes, source), source, deadVolume, worksheet);
}

void LoadRecipeDocument(const XmlDocument& document, std::string_view source, double deadVolume,
                        RecipeWorksheet& worksheet) {
  // Messages name only the file's own name: "C:/r/a.xml" gives "a.xml".
  std::string file = std::filesystem::path(source).filename().string();
  // Reading finishes before FillWorksheet starts, so a document that fails to read leaves the
  // worksheet as it was.
  RecipeContent content = ReadContent(document, file, deadVolume, worksheet);
  FillWorksheet(content, worksheet);
}

void LoadRecipeDocument(const std::filesystem::path& path, double deadVolume, RecipeWorksheet& worksheet) {
  LoadRecipeDocumentBytes(ReadFileBytes(path, kMaxDocumentBytes), path.string(), deadVolume, worksheet);
}

}  // namespace zy
