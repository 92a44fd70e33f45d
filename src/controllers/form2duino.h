#pragma once
// The controller export window "Kettlenet и Mashtron - автоматика для
// пивоварении" (Form2duino) as a model: the preview of what the network
// controller receives, its name, slot and address boxes and commands, and the
// text line for the text-line controller.
//
// A command is a request prepared on the window's thread, sent, and answered
// on the window's thread again. The handlers (`Button3Click` …) run all three
// in turn; the desktop window sends off its thread between the two halves.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/http_client.h"
#include "platform/seams.h"
#include "platform/text_grid.h"
#include "platform/window_model.h"

namespace zy {

class RecipeWorksheet;
class SettingsDocument;

inline constexpr std::string_view kControllerWindowCaption = "Kettlenet и Mashtron - автоматика для пивоварении";
inline constexpr std::string_view kDefaultControllerAddress = "192.168.1.10";
inline constexpr std::string_view kControllerUnreachable = "Устройство не доступно!";
inline constexpr std::string_view kStartMashingQuestion =
    "Kettlenet: Проверьте наличие воды в заторном баке! Запустить затирание?";
inline constexpr std::string_view kStartBoilingQuestion =
    "Kettlenet: Проверьте наличие воды в варочном котле! Запустить варку?";
inline constexpr std::string_view kLineFileFilter = "txt|*.txt";
inline constexpr std::string_view kLineFileName = "zymarta.txt";
inline constexpr int kRecipeNameLength = 15;  // characters the controller shows

// The window's link labels: the network controller maker's pages and the
// text-line controller's community.
struct ControllerLink {
  std::string_view name;
  std::string_view caption;
  std::string_view address;
};
inline constexpr std::array<ControllerLink, 4> kControllerLinks = {{
    {"LinkLabel1", "Kettlenet: сайт производителя", "http://kettlenet.ru"},
    {"LinkLabel2", "Kettlenet: инструкция", "http://kettlenet.ru/manual"},
    {"LinkLabel3", "Mashtron: сообщество", "http://mashtron.ru"},
    {"LinkLabel4", "Mashtron: форум", "http://mashtron.ru/forum"},
}};

// The commands that talk to the network controller.
enum class KettlenetCommand {
  Upload,  // "Отправить": the recipe into the chosen slot
  Mash,    // "Затереть": start mashing
  Boil,    // "Варить": start boiling
  Check,   // "Проверить соединение"
};

class Form2duino : public WindowModel {
 public:
  Form2duino(RecipeWorksheet& worksheet, SettingsDocument& settings, UserDialogs& dialogs, HttpClient& http);
  Form2duino(const Form2duino&) = delete;
  Form2duino& operator=(const Form2duino&) = delete;

  TextGrid preview;  // Grid1: what the network controller receives
  Control name;      // Edit1name: the recipe's name on the controller, at most 15 characters
  Control slot;      // ComboBox1nr: "Рецепт 1" to "Рецепт 12"
  Control address;   // Edit2ip: host or host:port of the controller
  Control line;      // Edit1: the text line
  bool shown = false;

  std::string_view WindowName() const override { return "Form2duino"; }
  const ControlTable& controls() const override { return controls_; }
  bool Call(std::string_view handler) override;
  std::vector<std::string_view> HandlerNames() const override;
  // The name box takes no more than 15 characters.
  char32_t KeyPress(std::string_view control, std::string_view kept, char32_t key) override;

  // The main window's "Рецепт Kettlenet и Mashtron": fills the window from the
  // recipe and the settings and shows it. A first rest whose temperature is
  // not a whole number throws, and the window stays closed.
  void Open();
  // Closing empties the line box.
  void FormClose();

  void Button1Click();  // "Сохранить в файл"
  void Button2Click();  // "Закрыть"
  void Button3Click() { Command(KettlenetCommand::Upload); }
  void Button4Click() { Command(KettlenetCommand::Check); }
  void Button5Click() { Command(KettlenetCommand::Mash); }
  void Button6Click() { Command(KettlenetCommand::Boil); }

  // A command whole: prepared, sent through the client, answered.
  void Command(KettlenetCommand command);
  // The first half: the request to send, or nothing when the brewer declined
  // or the request could not be composed (the message is shown). An address
  // that is not a host with an optional port throws UserError before anything
  // else happens.
  std::optional<HttpRequest> Prepare(KettlenetCommand command);
  // The second half: `failure` is the transport's text when the request failed.
  void Answer(KettlenetCommand command, const std::optional<std::string>& failure);

  // The path and query a command sends ("/upiv.htm?P=20&VV=60&…"); the upload
  // also refreshes the preview. Throws NumberFormatError on a first rest that
  // is not a whole number.
  std::string Target(KettlenetCommand command);

  HttpClient& http() { return http_; }

 private:
  RecipeWorksheet& worksheet_;
  SettingsDocument& settings_;
  UserDialogs& dialogs_;
  HttpClient& http_;
  ControlTable controls_;
};

}  // namespace zy
