/*
 * Models the controller export window: its preview grid, its name, slot, address and line boxes,
 * and the work its buttons start. Handlers are looked up by name in one static table shared by
 * Call and HandlerNames. Open fills the window from the worksheet and the settings. Each network
 * button goes through Command: Prepare checks the address, composes the target and asks for
 * confirmation; the client sends; Answer reports any failure. The worksheet, settings, dialogs and
 * client are held by reference and must outlive the window.
 */
#include "controllers/form2duino.h"

#include <chrono>

#include "controllers/controller_recipe.h"
#include "controllers/transliterate.h"
#include "core/recipe_worksheet.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
#include "platform/utf8.h"
#include "settings/settings_document.h"

namespace zy {

namespace {

using namespace std::chrono_literals;

std::string AddressMessage(const std::string& address) {
  return "Адрес устройства «" + address +
         "» не подходит. Укажите ip адрес или имя устройства, при необходимости с портом, например 192.168.1.10 "
         "или 192.168.1.10:8080.";
}

// Each step of NextCodePoint advances `i` past one character and adds one to the count, so the
// result is in characters, not bytes.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
  return count;
}

// Built once on first use and shared by Call and HandlerNames, so both always see the same names.
const HandlerTable<Form2duino>& Handlers() {
  static const HandlerTable<Form2duino> handlers = {
      {"Open", &Form2duino::Open},
      {"FormClose", &Form2duino::FormClose},
      {"Button1Click", &Form2duino::Button1Click},
      {"Button2Click", &Form2duino::Button2Click},
      {"Button3Click", &Form2duino::Button3Click},
      {"Button4Click", &Form2duino::Button4Click},
      {"Button5Click", &Form2duino::Button5Click},
      {"Button6Click", &Form2duino::Button6Click},
  };
  return handlers;
}

}  // namespace

Form2duino::Form2duino(RecipeWorksheet& worksheet, SettingsDocument& settings, UserDialogs& dialogs, HttpClient& http)
    : preview(kPreviewColumns, kPreviewRows),
      worksheet_(worksheet),
      settings_(settings),
      dialogs_(dialogs),
      http_(http) {
  // Labels are written at once, so the grid shows its headers even before Open.
  ResetKettlenetPreview(preview);
  name.text = "Название";
  address.text = std::string(kDefaultControllerAddress);
  // Twelve slot names with the first one selected. Target maps itemIndex 0–11 to slots 1–12.
  for (int i = 1; i <= kKettlenetSlots; ++i) slot.items.push_back("Рецепт " + std::to_string(i));
  slot.itemIndex = 0;
  slot.text = slot.items.front();
  // The table stores pointers to these members, which is one reason copying the window is deleted.
  controls_.Add("Edit1name", &name);
  controls_.Add("ComboBox1nr", &slot);
  controls_.Add("Edit2ip", &address);
  controls_.Add("Edit1", &line);
}

bool Form2duino::Call(std::string_view handler) { return CallHandler(*this, Handlers(), handler); }

std::vector<std::string_view> Form2duino::HandlerNames() const { return HandlerNamesOf(Handlers()); }

char32_t Form2duino::KeyPress(std::string_view control, std::string_view kept, char32_t key) {
  // Backspace and Enter always pass. Any other key is refused once the name box already holds 15
  // characters. Other controls have no limit.
  if (control == "Edit1name" && key != kKeyBackspace && key != kKeyEnter &&
      CharacterCount(kept) >= static_cast<size_t>(kRecipeNameLength))
    return kKeyRefused;
  return key;
}

void Form2duino::Open() {
  ResetKettlenetPreview(preview);
  // An address stored in the settings wins; otherwise the default address is shown.
  address.text = settings_.Has("ipkettlenet") ? settings_.Get("ipkettlenet") : std::string(kDefaultControllerAddress);
  ControllerRecipe recipe = ControllerRecipeOf(worksheet_);
  // The line may be one of the two refusal texts; it is shown as it is.
  line.text = MashtronLine(recipe);
  // For example, "Пшеничное" becomes "Pshenichnoe". Longer names are cut to 15 characters.
  name.text = FirstCharacters(Transliterate(Trimmed(recipe.name)), kRecipeNameLength);
  // A first rest that is not a whole number throws here, after the line and name are already set,
  // so `shown` stays false.
  FillKettlenetPreview(recipe, preview);
  shown = true;
}

void Form2duino::FormClose() {
  line.text.clear();
  shown = false;
}

void Form2duino::Button1Click() {
  std::optional<std::filesystem::path> path =
      dialogs_.SaveFile(std::string(kLineFileFilter), "txt", std::string(kLineFileName));
  // A cancelled dialog writes nothing.
  if (!path) return;
  WriteCp1251Lines(*path, {line.text});
}

void Form2duino::Button2Click() { FormClose(); }

std::string Form2duino::Target(KettlenetCommand command) {
  ControllerRecipe recipe = ControllerRecipeOf(worksheet_);
  switch (command) {
    case KettlenetCommand::Upload: {
      // An index outside 0–11 falls back to slot 1.
      int chosen = slot.itemIndex >= 0 && slot.itemIndex < kKettlenetSlots ? slot.itemIndex + 1 : 1;
      std::string query = KettlenetRecipeQuery(recipe, chosen, name.text);
      // The preview is refreshed only after the query is built, so a throw leaves it unchanged.
      // Mash and boil do not touch it.
      FillKettlenetPreview(recipe, preview);
      return std::string(kKettlenetRecipePath) + "?" + query;
    }
    case KettlenetCommand::Mash: return std::string(kKettlenetCommandPath) + "?" + KettlenetMashQuery(recipe);
    case KettlenetCommand::Boil: return std::string(kKettlenetCommandPath) + "?" + KettlenetBoilQuery(recipe);
    case KettlenetCommand::Check: break;
  }
  // Prepare builds the check's URL itself, so this root path is only returned when Target is
  // called directly with Check.
  return "/";
}

std::optional<HttpRequest> Form2duino::Prepare(KettlenetCommand command) {
  // The address names the device and nothing else: no scheme, path, user or
  // query can ride along into the request.
  std::string host(Trimmed(address.text));
  // Thrown before any dialog, so a bad address never reaches a confirmation question.
  if (!IsHostAndPort(host)) throw UserError(AddressMessage(host));
  HttpRequest request;
  request.direct = true;
  if (command == KettlenetCommand::Check) {
    // The connection check requests the root path with 2-second connect and read timeouts.
    request.connectTimeout = request.readTimeout = 2000ms;
    request.url = "http://" + host + "/";
    return request;
  }
  std::string target;
  try {
    target = Target(command);
  } catch (const NumberFormatError&) {
    dialogs_.Error(std::string(kControllerUnreachable));
    return std::nullopt;
  }
  // The question comes only after the target has been composed. Declining returns nothing, so
  // nothing is sent.
  if (command == KettlenetCommand::Mash && !dialogs_.Question(std::string(kStartMashingQuestion))) return std::nullopt;
  if (command == KettlenetCommand::Boil && !dialogs_.Question(std::string(kStartBoilingQuestion))) return std::nullopt;
  request.connectTimeout = request.readTimeout = 5000ms;
  request.url = "http://" + host + target;
  return request;
}

void Form2duino::Answer(KettlenetCommand command, const std::optional<std::string>& failure) {
  // Success shows nothing. Only the check shows the transport's own text; the other commands show
  // the generic message.
  if (!failure) return;
  if (command == KettlenetCommand::Check)
    dialogs_.Error("Проверка соединения не удалась: " + *failure);
  else
    dialogs_.Error(std::string(kControllerUnreachable));
}

void Form2duino::Command(KettlenetCommand command) {
  std::optional<HttpRequest> request = Prepare(command);
  if (!request) return;
  std::optional<std::string> failure;
  try {
    // Only HttpError is caught here. A UserError from Prepare has already left the method before
    // any send.
    http_.Send(*request);
  } catch (const HttpError& e) {
    failure = e.what();
  }
  Answer(command, failure);
}

}  // namespace zy
