#pragma once
// The site recipe window "Рецепты с сайта" (Form2webr) as a model: the
// embedded browser's pages, the favourites and their file, the search form
// over the downloaded recipe database and its results, and opening a
// published recipe in the main window.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/http_client.h"
#include "platform/program_file.h"
#include "platform/seams.h"
#include "platform/text_grid.h"
#include "platform/web_view.h"
#include "platform/window_model.h"
#include "site/recipe_database.h"
#include "site/request_runner.h"
#include "site/site_config.h"

namespace zy {

class RecipeWorksheet;

inline constexpr std::string_view kFavouritesFileName = "ZyFavourites.xml";
inline constexpr std::string_view kSearchCacheName = "sea.rch";  // in temp/
inline constexpr std::string_view kLoadingNotice = ". Идет загрузка...";
inline constexpr std::string_view kNoTitle = "Название рецепта";
inline constexpr std::string_view kMobileAppCaption = "Приложение Zymarta для телефона";
inline constexpr std::string_view kMobileAppPath = "/mobile.html";

// The tabs of PageControl1.
enum class BrowserTab { Recipes = 0, Favourites = 1, Search = 2 };

// A search box: its name, caption, default, and the member it bounds.
struct SearchBox {
  std::string_view minName, minCaption, maxName, maxCaption, maxDefault, member;
};
inline constexpr std::array<SearchBox, 8> kSearchBoxes = {{
    {"Edit1srmmin", "Цвет srm, миним", "Edit1srmmax", "Цвет srm, макс", "1000", "srm"},
    {"Edit1ibumin", "Горечь ibu, миним", "Edit1ibumax", "Горечь ibu, макс", "1000", "ibu"},
    {"Edit1npmin", "НП, миним", "Edit1npmax", "НП, макс", "1000", "np"},
    {"Edit1kpmin", "КП, миним", "Edit1kpmax", "КП, макс", "1000", "kp"},
    {"Edit1alcmin", "Алк., миним", "Edit1alcmax", "Алк., макс", "1000", "al"},
    {"Edit1litrmin", "Объем, миним", "Edit1litrmax", "Объем, макс", "10000", "litr"},
    {"Edit1viewmin", "Просм., миним", "Edit1viewmax", "Просм., макс", "1000", "views"},
    {"Edit1brewmin", "Варки, миним", "Edit1brewmax", "Варки, макс", "1000", "brew"},
}};

// The style list's entries after its empty first one.
extern const std::vector<std::string_view> kSearchStyles;

// The favourites file when none exists: its two lines.
std::vector<std::string> DefaultFavouritesLines();

// The title of a recipe page: the text of its first h2, the site's bullet
// separator read as " - "; nothing when the page has none.
std::optional<std::string> PageTitle(std::string_view page);
// The recipe file a page links: the file host's "/recipes/r" followed by a
// twelve-digit stamp and ".xml"; nothing when the page links none.
std::optional<std::string> RecipeFileLink(std::string_view page, std::string_view fileHost);

// A web view without a screen: it remembers what it was asked to load.
class MemoryWebView : public WebView {
 public:
  void Load(const std::string& address, std::chrono::milliseconds delay) override {
    loads.push_back(delay.count() ? address + " +" + std::to_string(delay.count()) + "ms" : address);
    current = address;
  }
  std::string CurrentAddress() const override { return current; }
  void PrintPreview() override { loads.push_back("preview"); }
  void Print() override { loads.push_back("print"); }
  std::vector<std::string> loads;
  std::string current = "about:blank";
};

class Form2webr : public WindowModel {
 public:
  Form2webr(const SiteConfig& config, HttpClient& http, RequestRunner& runner, UserDialogs& dialogs,
            RecipeWorksheet& worksheet, std::filesystem::path programDirectory);
  Form2webr(const Form2webr&) = delete;
  Form2webr& operator=(const Form2webr&) = delete;

  Control caption;                 // the window's title
  std::array<Control, 8> minimum;  // Edit1srmmin … in kSearchBoxes order
  std::array<Control, 8> maximum;  // Edit1srmmax …
  Control style;                   // CBstyles
  // The two menu items are actions, not widgets: the window binds them by hand.
  Control addFavourite;             // Jnrhs1 "Сохранить в избранное"
  Control openRecipe;               // N3 "Открыть в программе"
  Control tabs;                     // PageControl1: itemIndex is the tab shown
  TextGrid favourites;              // Grid1favourites: name, address (hidden), "X"
  TextGrid results;                 // GridSearch1
  std::string pageTitle{kNoTitle};  // the last recipe page's title
  std::string recipeAddress;        // the recipe file the last completed page links
  bool shown = false;
  // Asked before a published recipe replaces the one in the worksheet; false keeps it.
  std::function<bool()> mayReplaceRecipe;

  // The embedded browser; a MemoryWebView until the window gives its own.
  void SetWebView(WebView* view) { view_ = view ? view : &memoryView_; }
  WebView& view() { return *view_; }

  std::string_view WindowName() const override { return "Form2webr"; }
  const ControlTable& controls() const override { return controls_; }
  bool Call(std::string_view handler) override;
  std::vector<std::string_view> HandlerNames() const override;
  char32_t KeyPress(std::string_view control, std::string_view kept, char32_t key) override;

  // Window creation at start: the favourites file (written when missing),
  // loaded into the table. A file that cannot be read is reported (thrown).
  void FormCreate();

  // Opening: "Рецепты" (N25), "Мои рецепты" (N42), "Избранное" (N43).
  void Open();
  void OpenUserRecipes(std::string_view login);
  void OpenFavourites();
  void FormClose();

  // The browser completed a page at `address`.
  void WebBrowser1DocumentComplete(const std::string& address);
  // A click on a cell of the results or the favourites.
  void GridSearch1Click(int col, int row);
  void Grid1favouritesClick(int col, int row);

  void N1Click();       // "Предварительный просмотр"
  void N2Click();       // "Печать"
  void Jnrhs1Click();   // "Сохранить в избранное"
  void N3Click();       // "Открыть в программе"
  void Button2Click();  // "Загрузить базу рецептов"
  void Button3Click();  // "Поиск"
  void Button4Click();  // "Сбросить параметры"

  std::string MobileAppAddress() const;
  std::filesystem::path CachePath() const { return directory_ / "temp" / std::string(kSearchCacheName); }

 private:
  void Show(BrowserTab tab);
  void FillFavourites();
  void SetRecipeItems(bool enabled);

  const SiteConfig& config_;
  HttpClient& http_;
  RequestRunner& runner_;
  UserDialogs& dialogs_;
  RecipeWorksheet& worksheet_;
  std::filesystem::path directory_;
  ProgramFile favouritesFile_;
  MemoryWebView memoryView_;
  WebView* view_ = &memoryView_;
  ControlTable controls_;
};

}  // namespace zy
