// zymarta-cli: the recipe engine without a window, for scripts and checks.
//
//   zymarta-cli calc [--data-dir DIR] FILE
//     starts the program headlessly with DIR as its directory, opens the recipe
//     FILE and prints the worksheet as one JSON object.
//   zymarta-cli chart [--data-dir DIR] FILE
//     the same start, then the recipe's mash chart as drawing primitives, one
//     JSON object a line.
//
//   --beerxml: FILE is a BeerXML file, imported instead of opened (calc, chart, report, html).
//   zymarta-cli report [--data-dir DIR] [--beerxml] FILE
//     the printable report of the recipe, one JSON object a line:
//     {"text": "...", "style": "normal"|"bold"|"silver"}.
//   zymarta-cli html [--data-dir DIR] [--beerxml] [--stamp YYDDMMHHNNSS] FILE -o PAGE.html
//     writes the recipe's web page and its chart picture in DIR's temp/ (the
//     stamp fixed, else the moment of the export) and prints the picture's path.
//   zymarta-cli import [--data-dir DIR] BEER.xml -o RECIPE.xml
//     imports a BeerXML recipe, recalculates it and saves it as a recipe file.
//   zymarta-cli export-beerxml [--data-dir DIR] [--beerxml] FILE -o BEER.xml
//     writes the recipe as a BeerXML 1.0 document.
//   zymarta-cli mashtron [--data-dir DIR] FILE
//     the recipe as the text line of the text-line controller.
//   zymarta-cli kettlenet [--data-dir DIR] [--slot N] FILE
//     the network controller's requests for the recipe (upload into slot N,
//     start mashing, start boiling), path and query one a line.
//   zymarta-cli window NAME [--data-dir DIR] [--recipe FILE | --beerxml FILE] ACTION...
//     the same start, then window NAME opened as the menu opens it and driven
//     by set, key, call and print (cli/window_command.h).
//   zymarta-cli site-search [--data-dir DIR] [--cache FILE] FIELD=MIN..MAX… [style=TEXT]
//     the records of the site search cache (DIR/temp/sea.rch unless FILE is
//     given) that the recipe window's search would list, one JSON object a line.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "cli/window_command.h"
#include "controllers/controller_recipe.h"
#include "documents/beerxml_export.h"
#include "documents/beerxml_import.h"
#include "documents/html_export.h"
#include "documents/recipe_content.h"
#include "documents/recipe_document.h"
#include "mash/chart_json.h"
#include "mash/mash_columns.h"
#include "platform/console_dialogs.h"
#include "platform/json_writer.h"
#include "platform/program_directory.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
#ifdef ZY_CLI_PAINTS_CHARTS
#include "chartpaint/chart_painter.h"
#endif
#include "site/form2webr.h"
#include "site/recipe_database.h"
#include "site/site_requests.h"

namespace zy {
namespace {

void TableRows(JsonWriter& j, const TextGrid& g, std::initializer_list<std::pair<const char*, int>> columns) {
  j.BeginArray();
  for (int r = 1, last = g.RowCount() - 2; r <= last; ++r) {
    j.BeginObject();
    for (auto [name, col] : columns) j.Key(name).String(g.Cell(col, r));
    j.EndObject();
  }
  j.EndArray();
}

std::string WorksheetJson(const RecipeWorksheet& w) {
  JsonWriter j;
  j.BeginObject();
  j.Key("name").String(w.recipeName.text);
  j.Key("style").String(w.style.text);
  j.Key("batch_size").String(w.batchSize.text);
  j.Key("working_volume").String(w.workingVolume.text);
  j.Key("efficiency").String(w.efficiency.text);
  j.Key("boil_time").String(w.boilTime.text);
  j.Key("fermentation_days").String(w.fermentationDays.text);
  j.Key("attenuation").String(w.attenuation.text);
  j.Key("yeast").String(w.yeast.text);
  j.Key("hydromodule").String(w.hydromodule.text);
  j.Key("og").String(w.originalGravity.text);
  j.Key("og_plato").String(w.originalPlato.text);
  j.Key("fg").String(w.finalGravity.text);
  j.Key("fg_plato").String(w.finalPlato.text);
  j.Key("ibu").String(w.bitterness.text);
  j.Key("colour").String(w.colour.text);
  j.Key("colour_unit").String(ColourUnitText(w.colourUnit));
  j.Key("abv").String(w.alcohol.text);
  j.Key("grain_total").String(w.grainTotal.text);
  j.Key("hop_total").String(w.hopTotal.text);
  j.Key("dry_hop_caption").String(w.dryHopSwitch.text);
  j.Key("swatch").String(w.swatch.text);
  j.Key("balance").BeginObject();
  j.Key("position").Int(w.balance.position);
  j.Key("min").Int(w.balance.minimum);
  j.Key("max").Int(w.balance.maximum);
  j.EndObject();
  j.Key("style_ranges").BeginArray();
  for (const Control& line : w.styleLines) {
    j.BeginObject();
    j.Key("text").String(line.text);
    j.Key("out_of_range").Bool(line.fontColour == kDarkRed);
    j.EndObject();
  }
  j.EndArray();
  j.Key("grains");
  TableRows(j, w.grains,
            {{"name", grain_col::kName},
             {"colour", grain_col::kColour},
             {"extract", grain_col::kExtract},
             {"kg", grain_col::kKg},
             {"share", grain_col::kShare}});
  j.Key("hops");
  TableRows(j, w.boilHops,
            {{"use", hop_col::kUse},
             {"name", hop_col::kName},
             {"alpha", hop_col::kAlpha},
             {"grams", hop_col::kGrams},
             {"time", hop_col::kTime},
             {"ibu", hop_col::kIbu},
             {"share", hop_col::kShare},
             {"form", hop_col::kForm}});
  j.Key("dry_hops");
  TableRows(j, w.dryHops,
            {{"use", dryhop_col::kUse},
             {"name", dryhop_col::kName},
             {"alpha", dryhop_col::kAlpha},
             {"grams", dryhop_col::kGrams},
             {"day", dryhop_col::kDay},
             {"share", dryhop_col::kShare}});
  j.Key("miscs");
  TableRows(j, w.miscs,
            {{"name", misc_col::kName},
             {"type", misc_col::kType},
             {"use", misc_col::kUse},
             {"grams", misc_col::kGrams},
             {"time", misc_col::kTime}});
  const MashSchedule& mash = w.mash();
  j.Key("mash").BeginArray();
  for (int r = 1; r <= mash.RestCount(); ++r) {
    j.BeginObject();
    j.Key("temp").String(mash.rests.Cell(mash_col::kTemperature, r));
    j.Key("time").String(mash.rests.Cell(mash_col::kTime, r));
    j.EndObject();
  }
  j.EndArray();
  j.Key("mash_comment").BeginArray();
  for (const std::string& line : mash.comment) j.String(line);
  j.EndArray();
  j.EndObject();
  return j.str();
}

int Usage() {
  std::cerr << "Использование: zymarta-cli calc [--data-dir DIR] [--beerxml] FILE\n"
               "               zymarta-cli chart [--data-dir DIR] [--beerxml] FILE\n"
               "               zymarta-cli report [--data-dir DIR] [--beerxml] FILE\n"
               "               zymarta-cli html [--data-dir DIR] [--beerxml] [--stamp YYDDMMHHNNSS] FILE -o PAGE.html\n"
               "               zymarta-cli import [--data-dir DIR] BEER.xml -o RECIPE.xml\n"
               "               zymarta-cli export-beerxml [--data-dir DIR] [--beerxml] FILE -o BEER.xml\n"
               "               zymarta-cli mashtron [--data-dir DIR] FILE\n"
               "               zymarta-cli kettlenet [--data-dir DIR] [--slot N] FILE\n"
               "               zymarta-cli window NAME [--data-dir DIR] [--recipe FILE | --beerxml FILE] ACTION...\n"
               "               zymarta-cli site-search [--data-dir DIR] [--cache FILE] FIELD=MIN..MAX... "
               "[style=TEXT]\n";
  return 64;
}

// The program started without a window on [--data-dir DIR] FILE, the recipe read.
struct HeadlessRun {
  ConsoleDialogs dialogs;
  MemoryCredentialStore credentials;
  std::unique_ptr<Application> app;
  std::string readerError;  // the text that stopped the reading, when one did
  bool beerXml = false;     // FILE is imported as BeerXML
  bool unread = false;      // the reading stopped before it filled the worksheet

  // The exit status when the run cannot go on: 64 for a wrong command line,
  // 2 for a program directory or recipe file that cannot be used.
  std::optional<int> Start(const std::vector<std::string>& args) {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> file;
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--data-dir" && i + 1 < args.size()) {
        dataDir = args[++i];
      } else if (args[i] == "--beerxml") {
        beerXml = true;
      } else if (!file && args[i].rfind("--", 0) != 0) {
        file = args[i];
      } else {
        return Usage();
      }
    }
    if (!file) return Usage();

    std::filesystem::path dir = ResolveProgramDirectory(dataDir, ExecutablePath());
    try {
      EnsureProgramDirectory(dir);
    } catch (const UserError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
    app = std::make_unique<Application>(dir, dialogs, credentials);
    app->StartUp();
    try {
      if (beerXml)
        ImportBeerXml(*file, app->worksheet().deadVolume, app->worksheet());
      else
        LoadRecipeDocument(*file, app->worksheet().deadVolume, app->worksheet());
    } catch (const NumberFormatError& e) {
      unread = dynamic_cast<const DocumentNumberError*>(&e) != nullptr;
      readerError = e.what();
    } catch (const UserError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
    return std::nullopt;
  }

  // Shows the text that stopped the reading, when one did.
  void ReportReaderError() {
    if (!readerError.empty()) dialogs.Error(readerError);
  }

  int ExitStatus() const { return dialogs.errors > 0 ? 1 : 0; }
};

int Calc(const std::vector<std::string>& args) {
  HeadlessRun run;
  if (std::optional<int> status = run.Start(args)) return *status;
  // An action that stopped on a text that is not a number: the worksheet as it then stands.
  run.ReportReaderError();
  std::cout << WorksheetJson(run.app->worksheet()) << '\n';
  return run.ExitStatus();
}

int Chart(const std::vector<std::string>& args) {
  HeadlessRun run;
  if (std::optional<int> status = run.Start(args)) return *status;

  // The reader draws the chart before it recalculates, and a recalculation
  // that stops hides the chart's own error. Drawing keeps no state, so drawing
  // again gives the same primitives and the error that stopped them.
  MashSchedule& mash = run.app->worksheet().mash();
  std::string chartError;
  try {
    mash.Draw();
  } catch (const NumberFormatError& e) {
    chartError = e.what();
  }
  for (const ChartPrimitive& primitive : mash.chart) std::cout << ChartPrimitiveJson(primitive) << '\n';
  std::cout.flush();
  run.ReportReaderError();
  if (!chartError.empty() && chartError != run.readerError) run.dialogs.Error(chartError);
  return run.ExitStatus();
}

// --- Recipe documents: the report, the web page, BeerXML import -------------

// Takes "NAME VALUE" out of the arguments; nothing when absent.
std::optional<std::string> TakeOption(std::vector<std::string>& args, std::string_view name) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) {
      std::string value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return value;
    }
  }
  return std::nullopt;
}

std::string_view StyleName(ReportStyle style) {
  switch (style) {
    case ReportStyle::Bold: return "bold";
    case ReportStyle::Silver: return "silver";
    case ReportStyle::Normal: break;
  }
  return "normal";
}

int Report(const std::vector<std::string>& args) {
  HeadlessRun run;
  if (std::optional<int> status = run.Start(args)) return *status;
  run.ReportReaderError();
  // As the print button: the report appended to the preview; a stop at the water line keeps the lines before it.
  run.app->btn2saveClick();
  for (const ReportLine& line : run.app->previewForm().lines()) {
    JsonWriter j;
    j.BeginObject().Key("text").String(line.text).Key("style").String(StyleName(line.style)).EndObject();
    std::cout << j.str() << '\n';
  }
  return run.ExitStatus();
}

int Html(std::vector<std::string> args) {
  std::optional<std::string> page = TakeOption(args, "-o");
  std::optional<std::string> stamp = TakeOption(args, "--stamp");
  if (!page || (stamp && !IsExportStamp(*stamp))) return Usage();
#ifdef ZY_CLI_PAINTS_CHARTS
  HeadlessRun run;
  if (std::optional<int> status = run.Start(args)) return *status;
  run.ReportReaderError();
  OffscreenGui gui;
  PaintedChartPicture painter;
  run.app->Run([&] {
    std::filesystem::path picture =
        ExportHtmlPage(run.app->worksheet(), run.app->settingsForm().boilOff.text, *page, run.app->programDirectory(),
                       stamp ? *stamp : ExportStamp(std::chrono::system_clock::now()), painter);
    std::cout << picture.string() << '\n';
  });
  return run.ExitStatus();
#else
  std::cerr << "Эта сборка zymarta-cli не рисует схему затирания: экспорт в html недоступен\n";
  return 2;
#endif
}

int Import(std::vector<std::string> args) {
  std::optional<std::string> recipe = TakeOption(args, "-o");
  if (!recipe) return Usage();
  args.push_back("--beerxml");
  HeadlessRun run;
  if (std::optional<int> status = run.Start(args)) return *status;
  run.ReportReaderError();
  // A recipe the import could not read is not saved; one whose recalculation stopped is, as it stands.
  if (!run.unread) run.app->Run([&] { WriteRecipeDocument(*recipe, run.app->worksheet()); });
  return run.ExitStatus();
}

// --- BeerXML export -----------------------------------------------------------

int ExportBeerXmlCommand(std::vector<std::string> args) {
  std::optional<std::string> out = TakeOption(args, "-o");
  if (!out) return Usage();
  HeadlessRun run;
  if (std::optional<int> status = run.Start(args)) return *status;
  run.ReportReaderError();
  if (!run.unread)
    run.app->Run([&] { ExportBeerXml(*out, run.app->worksheet(), run.app->settingsForm().boilOff.text); });
  return run.ExitStatus();
}

// --- Controller export ------------------------------------------------------

int Mashtron(const std::vector<std::string>& args) {
  HeadlessRun run;
  if (std::optional<int> status = run.Start(args)) return *status;
  std::string line = MashtronLine(ControllerRecipeOf(run.app->worksheet()));
  // The window shows the two refusals in place of the line; here they are errors.
  if (IsMashtronRefusal(line))
    run.dialogs.Error(line);
  else
    std::cout << line << '\n';
  run.ReportReaderError();
  return run.ExitStatus();
}

int Kettlenet(std::vector<std::string> args) {
  int slot = 1;
  if (auto it = std::find(args.begin(), args.end(), "--slot"); it != args.end()) {
    if (it + 1 == args.end()) return Usage();
    try {
      slot = ParseWhole(*(it + 1));
    } catch (const NumberFormatError&) {
      return Usage();
    }
    if (slot < 1 || slot > kKettlenetSlots) return Usage();
    args.erase(it, it + 2);
  }
  HeadlessRun run;
  if (std::optional<int> status = run.Start(args)) return *status;
  run.ReportReaderError();
  Form2duino& form = run.app->controllerForm();
  try {
    form.Open();
  } catch (const UserError& e) {
    // The reader may have stopped on the same rest already.
    if (e.what() != run.readerError) run.dialogs.Error(e.what());
    return 1;
  }
  form.slot.itemIndex = slot - 1;
  run.app->Run([&] {
    for (KettlenetCommand command : {KettlenetCommand::Upload, KettlenetCommand::Mash, KettlenetCommand::Boil})
      std::cout << form.Target(command) << '\n';
  });
  return run.ExitStatus();
}

// --- Project web site -------------------------------------------------------

int SiteSearch(const std::vector<std::string>& args) {
  std::optional<std::filesystem::path> dataDir, cache;
  SearchQuery query;
  for (size_t i = 0; i < kRangedMembers.size(); ++i) {
    query.minimum[i] = "0";
    query.maximum[i] = kRangedMembers[i] == "litr" ? "10000" : "1000";
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir" && i + 1 < args.size()) {
      dataDir = args[++i];
    } else if (a == "--cache" && i + 1 < args.size()) {
      cache = args[++i];
    } else if (a.starts_with("style=")) {
      query.style = a.substr(6);
    } else {
      size_t equals = a.find('='), dots = a.find("..");
      if (equals == std::string::npos || dots == std::string::npos || dots < equals) return Usage();
      auto member = std::find(kRangedMembers.begin(), kRangedMembers.end(), std::string_view(a).substr(0, equals));
      if (member == kRangedMembers.end()) return Usage();
      size_t r = static_cast<size_t>(member - kRangedMembers.begin());
      query.minimum[r] = a.substr(equals + 1, dots - equals - 1);
      query.maximum[r] = a.substr(dots + 2);
    }
  }
  std::filesystem::path file =
      cache ? *cache : ResolveProgramDirectory(dataDir, ExecutablePath()) / "temp" / std::string(kSearchCacheName);
  std::string text;
  try {
    text = ReadFileBytes(file, kDatabaseCap);
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  try {
    SearchDatabase(text, query, [](const RecipeRecord& record) {
      JsonWriter j;
      j.BeginObject();
      for (size_t i = 0; i < record.size(); ++i) j.Key(kRecordMembers[i]).String(record[i]);
      j.EndObject();
      std::cout << j.str() << '\n';
    });
  } catch (const UserError& e) {
    std::cout.flush();
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace zy

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return zy::Usage();
  std::string command = args.front();
  args.erase(args.begin());
  if (command == "calc") return zy::Calc(args);
  if (command == "chart") return zy::Chart(args);
  if (command == "report") return zy::Report(args);
  if (command == "html") return zy::Html(args);
  if (command == "import") return zy::Import(args);
  if (command == "export-beerxml") return zy::ExportBeerXmlCommand(args);
  if (command == "mashtron") return zy::Mashtron(args);
  if (command == "kettlenet") return zy::Kettlenet(args);
  if (command == "window") return zy::WindowCommand(args);
  if (command == "site-search") return zy::SiteSearch(args);
  return zy::Usage();
}
