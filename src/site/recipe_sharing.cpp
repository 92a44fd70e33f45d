/*
 * Builds the story the site publishes for a recipe. ShareInputsOf copies the worksheet's shown
 * texts into a ShareInputs; the caller then fills trubLoss, boilOffRate and textLine, which it
 * leaves empty. ComposeShare turns that snapshot into the title, tags, JSON fragment, search call,
 * colour index and the two BBCode stories, with CRLF line breaks. StoryFields then packs those
 * texts with the form token. The stamp passed to ComposeShare names the picture and recipe files
 * it links to, so it must be the stamp those files are uploaded under.
 */
#include "site/recipe_sharing.h"

#include <cmath>
#include <ctime>

#include "core/brewing_formulas.h"
#include "core/recipe_worksheet.h"
#include "documents/html_export.h"
#include "platform/number_text.h"
#include "site/site_requests.h"

namespace zy {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Row 0 and the grid's last row are skipped: with RowCount() 5 rows 1 to 3 are read, and with 2 or
// fewer there are none. Cells come in the order of `columns`, which fixes the row[0], row[1] and
// later indices that ComposeShare uses.
std::vector<std::vector<std::string>> Rows(const TextGrid& g, std::initializer_list<int> columns) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 1, last = g.RowCount() - 2; r <= last; ++r) {
    std::vector<std::string> row;
    for (int c : columns) row.push_back(g.Cell(c, r));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The colour on the site's SRM scale: EBC / 1.97 to one decimal.
std::string SrmValue(const ShareInputs& in) {
  // An SRM colour passes through as typed, without being parsed or reformatted.
  if (in.unit == ColourUnit::Srm) return in.colour;
  return FormatNumber(SrmFromEbc(ParseNumber(in.colour), ColourRounding::Tenth));
}

// The cap tests the shown figure in its own unit, so above 41 SRM or above 80 EBC the index is
// "41". Otherwise the exact SRM is rounded half to even: 40 EBC gives 40 / 1.97 = 20.3, which is
// "20".
std::string ColourIndex(const ShareInputs& in) {
  double shown = ParseNumber(in.colour);
  double srm = in.unit == ColourUnit::Srm ? shown : SrmFromEbc(shown, ColourRounding::Exact);
  if (shown > (in.unit == ColourUnit::Srm ? 41 : 80)) return "41";
  return FormatNumber(RoundHalfEven(srm));
}

// The site's search call: for each figure its whole part and the next whole number up.
std::string SearchCall(const ShareInputs& in, const std::string& srm) {
  // The figures go in the order srm, ibu, OG Plato, FG Plato and abv. For 12.4 the pair is "12,13"
  // and for a whole 12 it is "12,12". The style follows in single quotes, exactly as typed.
  std::string call = "gosearch(";
  bool first = true;
  for (const std::string* text : {&srm, &in.ibu, &in.ogPlato, &in.fgPlato, &in.abv}) {
    double v = ParseNumber(*text);
    call += (first ? "" : ",") + FormatNumber(std::trunc(v)) + "," + FormatNumber(std::ceil(v));
    first = false;
  }
  return call + ",'" + in.style + "')";
}

// This only opens the BBCode tag. The caller writes the link's label and the closing "[/url]".
std::string SearchLink(const SiteConfig& site, std::string_view name) {
  return "[url=" + site.site + std::string(kSearchPath) + std::string(name) + "]";
}

}  // namespace

// Only the texts as shown are copied, with no parsing, apart from SumGrainKg.
ShareInputs ShareInputsOf(const RecipeWorksheet& w) {
  ShareInputs in;
  in.name = w.recipeName.text;
  in.style = w.style.text;
  in.colour = w.colour.text;
  in.colourHex = w.ColourHexFor();
  in.unit = w.colourUnit;
  in.ibu = w.bitterness.text;
  in.og = w.originalGravity.text;
  in.ogPlato = w.originalPlato.text;
  in.fg = w.finalGravity.text;
  in.fgPlato = w.finalPlato.text;
  in.abv = w.alcohol.text;
  in.batch = w.batchSize.text;
  in.workingVolume = w.workingVolume.text;
  in.hydromodule = w.hydromodule.text;
  in.efficiency = w.efficiency.text;
  in.boilTime = w.boilTime.text;
  in.days = w.fermentationDays.text;
  in.grainTotal = w.grainTotal.text;
  in.hopTotal = w.hopTotal.text;
  in.dryHopCaption = w.dryHopSwitch.text;
  in.yeast = w.yeast.text;
  in.attenuation = w.attenuation.text;
  in.grains = Rows(w.grains, {grain_col::kName, grain_col::kColour, grain_col::kKg});
  in.hops = Rows(w.boilHops, {hop_col::kName, hop_col::kAlpha, hop_col::kGrams, hop_col::kTime});
  in.miscs = Rows(w.miscs, {misc_col::kName, misc_col::kUse, misc_col::kGrams, misc_col::kTime});
  in.dryHops = Rows(w.dryHops, {dryhop_col::kName, dryhop_col::kAlpha, dryhop_col::kGrams, dryhop_col::kDay});
  const MashSchedule& mash = w.mash();
  in.rests = mash.Steps();
  in.comment = mash.comment;
  in.grainKg = w.SumGrainKg();
  return in;
}

// The share stamp is the export stamp, so both follow one format.
std::string ShareStamp(std::chrono::system_clock::time_point when) { return ExportStamp(when); }

// Temperatures from 73 to 75, and any outside the listed ranges, give an empty name. For example,
// 50 gives the protein rest.
std::string_view RestName(int t) {
  if (t >= 35 && t <= 45) return "(кислотная пауза)";
  if (t >= 46 && t <= 59) return "(белковая пауза)";
  if (t >= 60 && t <= 67) return "(осахаривание бета-амилаза)";
  if (t >= 68 && t <= 72) return "(осахаривание альфа-амилаза)";
  if (t >= 76 && t <= 78) return "(меш-аут)";
  return "";
}

// Without the separator, find returns npos, and substr(0, npos) keeps the whole name.
std::string_view SearchName(std::string_view grainName) { return grainName.substr(0, grainName.find("  -  ")); }

// Every ParseNumber below throws on text that is not a number. So an empty hydromodule, boil time,
// boil-off rate, working volume or trub setting stops the whole share.
ShareTexts ComposeShare(const ShareInputs& in, const SiteConfig& site, const std::string& stamp) {
  ShareTexts t;
  const std::string unit(ColourUnitName(in.unit));
  std::string crlf(kCrLf);

  t.title = in.name;
  t.tags = in.style;
  std::string srm = SrmValue(in);
  t.colourIndex = ColourIndex(in);
  t.search = SearchCall(in, srm);
  // Only the style is quoted; the other figures go in as typed. An empty style becomes "no". The
  // fragment ends with a comma.
  t.json = "\"srm\": " + srm + ", \"ibu\": " + in.ibu + ", \"np\": " + in.ogPlato + ", \"kp\": " + in.fgPlato +
           ", \"al\": " + in.abv + ", \"litr\": " + in.batch + ", \"style\": \"" +
           (in.style.empty() ? std::string("no") : in.style) + "\",";

  // The swatch here is size 3, while the full story's swatch is size 6.
  t.shortStory = "Цвет: " + in.colour + " " + unit + " [color=#" + in.colourHex +
                 "][size=3][b]&real;[/b][/size][/color]" + ", горечь: " + in.ibu + " IBU, НП: " + in.ogPlato +
                 ", КП: " + in.fgPlato + ", алк.: " + in.abv + " " + crlf + "Размер партии: " + in.batch +
                 " л, время варки: " + in.boilTime + " мин.";

  // Water: mash water G × H as it comes; sparge water to 2 decimals.
  double h = ParseNumber(in.hydromodule);
  double boil = ParseNumber(in.boilTime), rate = ParseNumber(in.boilOffRate);
  double volume = ParseNumber(in.workingVolume);
  BrewWater water = ComputeBrewWater(in.grainKg, h, rate, boil, volume);
  std::string mashWater = FormatNumber(water.mash);
  std::string spargeWater = FormatNumber(RoundTo(water.sparge, 2));
  // The trub setting is parsed and reformatted, so "1,50"-style or empty text throws rather than
  // going out as typed.
  std::string trub = FormatNumber(ParseNumber(in.trubLoss));

  std::string& f = t.fullStory;
  f = "[b]Общие параметры[/b]" + crlf + crlf + "Цвет: " + in.colour + " " + unit + " [color=#" + in.colourHex +
      "][size=6][b]&real;[/b][/size][/color]" + crlf;
  f += "Горечь: " + in.ibu + " IBU" + crlf;
  f += "Начальная плотность: " + in.og + " (" + in.ogPlato + ")" + crlf;
  f += "Конечная плотность: " + in.fg + " (" + in.fgPlato + ")" + crlf;
  f += "Крепость: " + in.abv + crlf;
  f += "Размер партии: " + in.batch + " л" + crlf;
  f += "Гидромодуль: " + in.hydromodule + " л/кг" + crlf;
  f += "Время варки: " + in.boilTime + " мин." + crlf;
  f += "Эффективность: " + in.efficiency + " %" + crlf + crlf;

  f += "[b]Засыпь " + in.grainTotal + "[/b]" + crlf + crlf;
  // Each row holds name, colour and kg. The link searches only the part before "  -  ", while the
  // label shows the full grain line.
  for (const auto& row : in.grains)
    f += row[2] + " кг " + SearchLink(site, SearchName(row[0])) + row[0] + ", цветностью " + row[1] + " " + unit +
         "[/url]" + crlf;

  f += crlf + "[b]Хмель " + in.hopTotal + "[/b]" + crlf + crlf;
  for (const auto& row : in.hops)
    f += row[2] + " гр хмеля " + SearchLink(site, row[0]) + row[0] + " (альфа: " + row[1] + ")[/url] за " + row[3] +
         " мин. до конца варки" + crlf;

  // The extras section, like the dry-hop section below, appears only when it has rows. The grain
  // and hop headings always appear, even when they are empty.
  if (!in.miscs.empty()) {
    f += crlf + "[b]Прочее[/b]" + crlf + crlf;
    for (const auto& row : in.miscs) f += row[2] + " гр " + row[0] + " на " + row[1] + " (" + row[3] + " мин.)" + crlf;
  }

  f += crlf + "[b]Дрожжи:[/b] " + in.yeast + " (aa: " + in.attenuation + "%)" + crlf + crlf;
  f += "[b]Схема затирание[/b]" + crlf + crlf;
  int number = 0;
  // Rests are numbered from 1. The temperature is shown as typed, and only its whole-number
  // reading picks the rest name.
  for (const auto& [temperature, minutes] : in.rests)
    f += std::to_string(++number) + " пауза " + temperature + "° - " + minutes + " мин. " +
         std::string(RestName(ParseWhole(temperature))) + crlf;

  // The address must match the "j" + stamp + ".jpg" file that N19Click writes and uploads. The "r"
  // + stamp + ".xml" link below follows the same rule.
  f += crlf + "[img]" + site.files + std::string(kRecipesPath) + "j" + stamp + ".jpg[/img]" + crlf + crlf;
  f += crlf + "[b]Комментарий[/b]" + crlf + crlf;
  f += "Вода на затирание " + mashWater + " л, вода на промывку " + spargeWater + " л" + crlf;
  f += "Несливаемый объем (брух): " + trub + " л" + crlf;
  f += "Время брожения " + in.days + " суток" + crlf + crlf;

  if (!in.dryHops.empty()) {
    f += "[b]" + in.dryHopCaption + "[/b]" + crlf + crlf;
    for (const auto& row : in.dryHops)
      f += row[2] + " гр хмеля " + SearchLink(site, row[0]) + row[0] + " (альфа: " + row[1] + ")[/url] на " + row[3] +
           " день брожения" + crlf;
  }

  f += crlf;
  for (const std::string& line : in.comment) f += line + crlf;
  f += crlf + "[url=" + site.files + std::string(kRecipesPath) + "r" + stamp +
       ".xml]Скачать рецепт для программы Zymarta Rus[/url]" + crlf + crlf;
  // This line is added only when the controller supplied a line.
  if (in.textLine) f += "Рецепт для загрузки в MashTron: " + crlf + *in.textLine + crlf + crlf;
  return t;
}

// The fields are given in a fixed order, and the form token comes last.
HttpFields StoryFields(const ShareTexts& t, const std::string& token) {
  return {
      {"title", t.title},
      {"catlist[]", "2"},
      {"short_story", t.shortStory},
      {"full_story", t.fullStory},
      {"xfield[json]", t.json},
      {"xfield[search]", t.search},
      {"xfield[color]", t.colourIndex},
      {"tags", t.tags},
      {"allow_comm", "1"},
      {"allow_main", "1"},
      {"approve", "1"},
      {"allow_rating", "1"},
      {"add", ""},
      {"mod", "addnews"},
      {"user_hash", token},
  };
}

}  // namespace zy
