/*
 * Drives the site browser window. It loads site pages into the view, reads each completed page
 * again with the program's own HTTP client to find a title and a shared recipe file, keeps
 * favourites in their own XML file, and searches a locally cached recipe database. Network work
 * goes through RequestRunner in two parts: the first sends the request with the stop token as its
 * cancel, the second applies the result. A failure in the second part either leaves the window's
 * state as it was or is rethrown. FormCreate creates and loads the favourites file that the
 * favourite handlers later edit and save.
 */
#include "site/form2webr.h"

#include <memory>

#include "core/recipe_worksheet.h"
#include "documents/recipe_document.h"
#include "platform/number_text.h"
#include "platform/site_address.h"
#include "platform/text_file.h"
#include "platform/utf8.h"
#include "site/site_requests.h"

namespace zy {

// The style choices of the search, listed after the empty item the constructor puts first; the
// chosen text, "no" included, goes into the query as it stands.
const std::vector<std::string_view> kSearchStyles = {"American Amber Ale",
                                                     "American Barleywine",
                                                     "American Brown Ale",
                                                     "American IPA",
                                                     "American Pale Ale",
                                                     "American Stout",
                                                     "American Wheat or Rye Beer",
                                                     "Australian Dark",
                                                     "Australian Lager",
                                                     "Australian Light Lager",
                                                     "Australian Pale Ale",
                                                     "Australian Premium Lager",
                                                     "Baltic Porter",
                                                     "Belgian Blond Ale",
                                                     "Belgian Dark Strong Ale",
                                                     "Belgian Dubbel",
                                                     "Belgian Golden Strong Ale",
                                                     "Belgian Pale Ale",
                                                     "Belgian Specialty Ale",
                                                     "Belgian Tripel",
                                                     "Berliner Weisse",
                                                     "Biere de Garde",
                                                     "Blonde Ale",
                                                     "Bohemian Pilsener",
                                                     "Brown Porter",
                                                     "Cascadian Dark Ale",
                                                     "California Common Beer",
                                                     "Christmas Beer",
                                                     "Classic American Pilsner",
                                                     "Classic Rauchbier",
                                                     "Cream Ale",
                                                     "Dark American Lager",
                                                     "Doppelbock",
                                                     "Dortmunder Export",
                                                     "Dry Stout",
                                                     "Dunkelweizen",
                                                     "Dusseldorf Altbier",
                                                     "Eisbock",
                                                     "English Barleywine",
                                                     "English IPA",
                                                     "Extra Special",
                                                     "Flanders Brown Ale",
                                                     "Flanders Red Ale",
                                                     "Foreign Extra Stout",
                                                     "Fruit Beer",
                                                     "Fruit Lambic",
                                                     "German Pilsner",
                                                     "Gueuze",
                                                     "Imperial IPA",
                                                     "Imperial Stout",
                                                     "Irish Red Ale",
                                                     "Kolsch",
                                                     "Lite American Lager",
                                                     "Maibock Helles Bock",
                                                     "Mild",
                                                     "Munich Dunkel",
                                                     "Munich Helles",
                                                     "North German Altbier",
                                                     "Northern English Brown Ale",
                                                     "Oatmeal Stout",
                                                     "Oktoberfest",
                                                     "Old Ale",
                                                     "Other Smoked Beer",
                                                     "Premium American Lager",
                                                     "Robust Porter",
                                                     "Roggenbier",
                                                     "Saison",
                                                     "Schwarzbier",
                                                     "Scottish Light 60",
                                                     "Scottish Light 70",
                                                     "Scottish Light 80",
                                                     "Southern English Brown Ale",
                                                     "Special Premium Bitter",
                                                     "Specialty Beer",
                                                     "Vegetable Beer",
                                                     "Standard American Lager",
                                                     "Standard Ordinary Bitter",
                                                     "Straight Lambic",
                                                     "Strong Scotch Ale",
                                                     "Sweet Stout",
                                                     "Traditional Bock",
                                                     "Vienna Lager",
                                                     "Weizen",
                                                     "Weizenbock",
                                                     "Witbier",
                                                     "Wood-Aged Beer",
                                                     "no"};

namespace {

// The results grid has 11 columns: ten shown ones and a last one of width 0 holding the recipe's
// address.
constexpr int kResultColumns = 11;
constexpr int kAddressColumn = 10;

std::string Caption() { return "Рецепты с сайта " + std::string(kSiteDomain); }

// Every occurrence of `what` in `text`, letter case ignored, replaced by `with`.
std::string ReplaceIgnoringCase(std::string_view text, std::string_view what, std::string_view with) {
  // An empty marker returns the text unchanged, which also keeps find from matching at every
  // position.
  if (what.empty()) return std::string(text);
  std::string folded = FoldCase(text), key = FoldCase(what);
  // Folding keeps the byte lengths of the Latin letters these markers hold; fall back when it does not.
  if (folded.size() != text.size()) return std::string(text);
  std::string out;
  size_t from = 0;
  // The search resumes after each match, so matches never overlap. Example: replacing "ab" with
  // "-" in "xABab" gives "x--".
  for (size_t at = folded.find(key); at != std::string::npos; at = folded.find(key, at + key.size())) {
    out.append(text.substr(from, at - from));
    out.append(with);
    from = at + key.size();
  }
  out.append(text.substr(from));
  return out;
}

// Exactly twelve digits and ".xml", 16 characters in all. "123456789012.xml" passes; any other
// length, a letter or a slash among the first twelve fails.
bool IsStamp(std::string_view s) {
  if (s.size() != 16 || !s.ends_with(".xml")) return false;
  for (char c : s.substr(0, 12))
    if (c < '0' || c > '9') return false;
  return true;
}

const HandlerTable<Form2webr>& Handlers() {
  // Function-local static, built once at first use; the same table serves Call and HandlerNames.
  static const HandlerTable<Form2webr> handlers = {
      {"FormCreate", &Form2webr::FormCreate},
      {"Open", &Form2webr::Open},
      {"OpenFavourites", &Form2webr::OpenFavourites},
      {"FormClose", &Form2webr::FormClose},
      {"N1Click", &Form2webr::N1Click},
      {"N2Click", &Form2webr::N2Click},
      {"Jnrhs1Click", &Form2webr::Jnrhs1Click},
      {"N3Click", &Form2webr::N3Click},
      {"Button2Click", &Form2webr::Button2Click},
      {"Button3Click", &Form2webr::Button3Click},
      {"Button4Click", &Form2webr::Button4Click},
  };
  return handlers;
}

}  // namespace

// The favourites file as created: the root with its comment, then a list holding one favourite
// whose address is kDefaultFavouritePath.
std::vector<std::string> DefaultFavouritesLines() {
  return {
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus><!--Zymarta favourites File - " +
          std::string(kSiteAddress) + "-->",
      "<favourites><fav><recipename>Жигулевское</recipename><recipeurl>" + std::string(kDefaultFavouritePath) +
          "</recipeurl></fav></favourites></zymartarus>",
  };
}

std::optional<std::string> PageTitle(std::string_view page) {
  // Only the first h2 counts; without a closing tag after it there is no title. Example:
  // "Name&nbsp;&nbsp;&nbsp;&bull;&nbsp;&nbsp;&nbsp;Style" becomes "Name - Style".
  size_t open = page.find("<h2>");
  if (open == std::string_view::npos) return std::nullopt;
  size_t close = page.find("</h2>", open + 4);
  if (close == std::string_view::npos) return std::nullopt;
  return ReplaceIgnoringCase(page.substr(open + 4, close - open - 4), "&nbsp;&nbsp;&nbsp;&bull;&nbsp;&nbsp;&nbsp;",
                             " - ");
}

std::optional<std::string> RecipeFileLink(std::string_view page, std::string_view fileHost) {
  std::string prefix = std::string(fileHost) + std::string(kRecipesPath) + "r";
  // Only the first occurrence of the prefix is checked; if the 16 characters after it fail
  // IsStamp, there is no link even when a later occurrence would pass.
  size_t at = page.find(prefix);
  if (at == std::string_view::npos) return std::nullopt;
  // Only a link the sharing makes: a stamp and ".xml", nothing that could lead elsewhere.
  std::string_view rest = page.substr(at + prefix.size(), 16);
  if (!IsStamp(rest)) return std::nullopt;
  return prefix + std::string(rest);
}

Form2webr::Form2webr(const SiteConfig& config, HttpClient& http, RequestRunner& runner, UserDialogs& dialogs,
                     RecipeWorksheet& worksheet, std::filesystem::path programDirectory)
    : favourites(3, 1),
      results(kResultColumns, 2),
      config_(config),
      http_(http),
      runner_(runner),
      dialogs_(dialogs),
      worksheet_(worksheet),
      directory_(std::move(programDirectory)),
      favouritesFile_(directory_ / std::string(kFavouritesFileName)) {
  caption.text = Caption();
  // Each search box starts at 0 and its own maximum default; Button4Click restores the same
  // values.
  for (size_t i = 0; i < kSearchBoxes.size(); ++i) {
    minimum[i].text = "0";
    maximum[i].text = std::string(kSearchBoxes[i].maxDefault);
    controls_.Add(kSearchBoxes[i].minName, &minimum[i]);
    controls_.Add(kSearchBoxes[i].maxName, &maximum[i]);
  }
  // The empty first item stands for no style chosen.
  style.items.push_back("");
  for (std::string_view s : kSearchStyles) style.items.emplace_back(s);
  controls_.Add("CBstyles", &style);
  addFavourite.text = "Сохранить в избранное";
  openRecipe.text = "Открыть в программе";
  // The save and open items stay disabled until a completed page shows a recipe file link.
  SetRecipeItems(false);
  tabs.itemIndex = static_cast<int>(BrowserTab::Recipes);
  controls_.Add("PageControl1", &tabs);

  // The favourites grid's column 1 holds the relative address at width 0; it is read by clicks on
  // column 0.
  favourites.widths = {350, 0, 65};
  favourites.SetCell(0, 0, "Название");
  favourites.SetCell(2, 0, "Удалить");
  results.widths = {300, 200, 45, 45, 45, 45, 45, 45, 45, 45, 0};
  const char* headers[] = {"Название (Нажмите на название чтобы открыть!)",
                           "Стиль",
                           "Объем, л",
                           "Цвет",
                           "Горечь",
                           "НП",
                           "КП",
                           "Алк.",
                           "Просм.",
                           "Варок",
                           ""};
  for (int c = 0; c < kResultColumns; ++c) results.SetCell(c, 0, headers[c]);
}

bool Form2webr::Call(std::string_view handler) { return CallHandler(*this, Handlers(), handler); }

std::vector<std::string_view> Form2webr::HandlerNames() const { return HandlerNamesOf(Handlers()); }

// Only the minimum and maximum boxes of the search are filtered; every other control takes each
// key as typed.
char32_t Form2webr::KeyPress(std::string_view control, std::string_view kept, char32_t key) {
  for (const SearchBox& box : kSearchBoxes)
    if (control == box.minName || control == box.maxName) return NumericKeyFilter(kept, key);
  return key;
}

void Form2webr::FormCreate() {
  // EnsureFile writes the default lines when the file is missing; Load then falls back to the same
  // lines as text.
  favouritesFile_.EnsureFile(DefaultFavouritesLines());
  std::string fallback;
  for (const std::string& line : DefaultFavouritesLines()) fallback += line + "\n";
  try {
    favouritesFile_.Load(fallback);
  } catch (const UserError&) {
    FillFavourites();
    throw;
  }
  FillFavourites();
  tabs.itemIndex = static_cast<int>(BrowserTab::Recipes);
}

void Form2webr::FillFavourites() {
  XmlElement list = favouritesFile_.document().Root().Child("favourites");
  std::vector<XmlElement> entries = list.Children();
  // The row count is set to the header plus the entries, so rows of deleted entries disappear. Row
  // r shows entry r-1, which Grid1favouritesClick relies on.
  favourites.SetRowCount(1 + static_cast<int>(entries.size()));
  int row = 1;
  for (XmlElement fav : entries) {
    favourites.SetCell(0, row, fav.ChildText("recipename"));
    favourites.SetCell(1, row, fav.ChildText("recipeurl"));
    favourites.SetCell(2, row, std::string(kDeleteMark));
    ++row;
  }
}

void Form2webr::SetRecipeItems(bool enabled) {
  addFavourite.enabled = enabled;
  openRecipe.enabled = enabled;
}

void Form2webr::Show(BrowserTab tab) {
  tabs.itemIndex = static_cast<int>(tab);
  // The loading notice stays in the caption until WebBrowser1DocumentComplete resets it.
  caption.text = Caption() + std::string(kLoadingNotice);
  shown = true;
}

void Form2webr::Open() {
  // Open keeps whichever tab was current; OpenUserRecipes and OpenFavourites choose theirs.
  view_->Load(SitePage(config_, kMobilePath));
  Show(static_cast<BrowserTab>(tabs.itemIndex));
}

void Form2webr::OpenUserRecipes(std::string_view login) {
  view_->Load(SitePage(config_, kMobilePath));
  // The user's recipe list is loaded after the mobile page, passing 250 milliseconds with the
  // load.
  view_->Load(UserRecipesPage(config_, login), std::chrono::milliseconds(250));
  Show(BrowserTab::Recipes);
}

void Form2webr::OpenFavourites() {
  view_->Load(SitePage(config_, kMobilePath));
  Show(BrowserTab::Favourites);
}

void Form2webr::FormClose() {
  // A blank page replaces the site, and the recipe items are disabled again, so no stale link
  // survives closing.
  view_->Load("about:blank");
  SetRecipeItems(false);
  caption.text = Caption();
  shown = false;
}

void Form2webr::WebBrowser1DocumentComplete(const std::string& address) {
  // The caption loses the loading notice for every completed page, web link or not.
  caption.text = Caption();
  // The page is read again with the program's own client; only web pages are.
  if (!IsWebLink(address)) return;
  // The shared string carries the worker's body text to the second callback.
  auto page = std::make_shared<std::string>();
  HttpRequest request = PageRequest(config_, address);
  // Started with an empty name, unlike the recipe download and the database request, which pass
  // WindowName().
  runner_.Start({"",
                 [this, request, page](std::stop_token stop) mutable {
                   request.cancel = stop;
                   *page = BodyText(http_.Send(request));
                 },
                 [this, page](std::exception_ptr failure) {
                   if (failure) return;  // the items keep their state
                   // A page without an h2 keeps the previous title, while the recipe address is
                   // cleared whenever no link is found.
                   if (std::optional<std::string> title = PageTitle(*page)) pageTitle = *title;
                   std::optional<std::string> link = RecipeFileLink(*page, config_.files);
                   recipeAddress = link.value_or("");
                   SetRecipeItems(link.has_value());
                 }});
}

void Form2webr::GridSearch1Click(int col, int row) {
  // Only column 0 of data rows reacts; the last row is the empty one Button3Click always adds,
  // hence RowCount() - 2.
  if (col != 0 || row < 1 || row > results.RowCount() - 2) return;
  const std::string& address = results.Cell(kAddressColumn, row);
  // The database is the site's word: only web pages are opened from it.
  if (!IsWebLink(address)) return;
  view_->Load(address);
  tabs.itemIndex = static_cast<int>(BrowserTab::Recipes);
}

void Form2webr::Grid1favouritesClick(int col, int row) {
  if (row < 1 || row >= favourites.RowCount()) return;
  if (col == 0) {
    // The stored address is relative, so the site's root and a slash are put before it.
    view_->Load(config_.site + "/" + favourites.Cell(1, row));
    tabs.itemIndex = static_cast<int>(BrowserTab::Recipes);
  } else if (col == 2 && favourites.Cell(2, row) == kDeleteMark) {
    XmlElement list = favouritesFile_.document().Root().Child("favourites");
    // Row r maps to entry r-1, as FillFavourites laid them out; the grid is rebuilt after saving,
    // so rows and entries stay in step.
    XmlElement fav = list.ChildAt(static_cast<size_t>(row - 1));
    if (fav) fav.Remove();
    favouritesFile_.Save();
    FillFavourites();
  }
}

void Form2webr::N1Click() { view_->PrintPreview(); }

void Form2webr::N2Click() { view_->Print(); }

void Form2webr::Jnrhs1Click() {
  // The site prefix is removed in any letter case, so the favourite keeps a relative address; an
  // address from another host stays whole. The name is the last title read.
  std::string address = ReplaceIgnoringCase(view_->CurrentAddress(), config_.site + "/", "");
  XmlElement fav = favouritesFile_.document().Root().Child("favourites").AppendChild("fav");
  fav.AppendChild("recipename", pageTitle);
  fav.AppendChild("recipeurl", address);
  // The new grid row mirrors the appended entry, keeping row r on entry r-1. Saving comes last, so
  // a save error leaves both already updated in memory.
  favourites.AddRow();
  int row = favourites.RowCount() - 1;
  favourites.SetCell(0, row, pageTitle);
  favourites.SetCell(1, row, address);
  favourites.SetCell(2, row, std::string(kDeleteMark));
  favouritesFile_.Save();
}

void Form2webr::N3Click() {
  if (recipeAddress.empty()) return;
  // A set mayReplaceRecipe that answers false cancels; left unset, the download goes ahead.
  if (mayReplaceRecipe && !mayReplaceRecipe()) return;
  // The address is copied so that a later page changing recipeAddress does not alter what the
  // callback loads and reports.
  std::string address = recipeAddress;
  HttpRequest request = RecipeFileRequest(config_, address);
  auto file = std::make_shared<HttpResponse>();
  runner_.Start({std::string(WindowName()),
                 [this, request, file](std::stop_token stop) mutable {
                   request.cancel = stop;
                   *file = http_.Send(request);
                 },
                 [this, file, address](std::exception_ptr failure) {
                   // Failures and a response cut at its size limit reach the caller. The window
                   // closes only after the recipe loaded into the worksheet.
                   if (failure) std::rethrow_exception(failure);
                   if (file->truncated) throw UserError("Файл рецепта «" + address + "» слишком велик");
                   LoadRecipeDocumentBytes(file->body, address, worksheet_.deadVolume, worksheet_);
                   FormClose();
                 }});
}

void Form2webr::Button2Click() {
  auto cache = std::make_shared<std::string>();
  HttpRequest request = DatabaseRequest(config_);
  runner_.Start({std::string(WindowName()),
                 [this, request, cache](std::stop_token stop) mutable {
                   request.cancel = stop;
                   HttpResponse answer = http_.Send(request);
                   // The size is checked on the worker side, so nothing is converted once the
                   // limit was hit.
                   if (answer.truncated) throw UserError("База рецептов с сайта слишком велика");
                   *cache = DatabaseCache(BodyText(answer));
                 },
                 [this, cache](std::exception_ptr failure) {
                   if (failure) std::rethrow_exception(failure);
                   // The cache file is replaced only after a complete download, then the search
                   // runs again over it.
                   WriteFileAtomically(CachePath(), *cache);
                   Button3Click();
                 }});
}

void Form2webr::Button3Click() {
  // Back to the header row only; the guard's destructor adds the trailing empty row on every exit,
  // including an error from reading the cache or searching.
  results.SetRowCount(1);
  // One empty row stays after the last match, also when the search stops on an error.
  struct TrailingRow {
    TextGrid& grid;
    ~TrailingRow() { grid.AddRow(); }
  } trailing{results};
  std::string cache = ReadFileBytes(CachePath(), kDatabaseCap);
  SearchQuery query;
  // Each ranged member takes the texts of the search box bound to it; a member without a box keeps
  // the query's own default.
  for (size_t r = 0; r < kRangedMembers.size(); ++r)
    for (size_t i = 0; i < kSearchBoxes.size(); ++i)
      if (kSearchBoxes[i].member == kRangedMembers[r]) {
        query.minimum[r] = minimum[i].text;
        query.maximum[r] = maximum[i].text;
      }
  query.style = style.text;
  SearchDatabase(cache, query, [&](const RecipeRecord& record) {
    results.AddRow();
    int row = results.RowCount() - 1;
    // The record's fields fill the columns in order; the last one is the address GridSearch1Click
    // opens.
    for (int c = 0; c < kResultColumns; ++c) results.SetCell(c, row, record[static_cast<size_t>(c)]);
  });
}

void Form2webr::Button4Click() {
  for (size_t i = 0; i < kSearchBoxes.size(); ++i) {
    minimum[i].text = "0";
    maximum[i].text = std::string(kSearchBoxes[i].maxDefault);
  }
  style.text.clear();
  // Index -1 leaves no style item selected, then the search runs again with the reset values.
  style.itemIndex = -1;
  Button3Click();
}

std::string Form2webr::MobileAppAddress() const { return SitePage(config_, kMobileAppPath); }

}  // namespace zy
