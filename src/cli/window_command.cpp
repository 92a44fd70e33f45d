/*
 * Drives one window of the program from the command line. It parses the window name, the options
 * and a list of set, key, call and print actions, starts the application headlessly and may read a
 * recipe or BeerXML file first. WindowRun then opens the window and performs the actions in order.
 * Right after opening, WindowRun snapshots the main worksheet's controls, so Print reports only
 * main-window controls that changed since. Check must pass before Open and Perform, because
 * Perform and Type dereference the controls they find without testing for null.
 */
#include "cli/window_command.h"

#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "app/window_registry.h"
#include "documents/beerxml_import.h"
#include "documents/recipe_document.h"
#include "platform/console_dialogs.h"
#include "platform/json_writer.h"
#include "platform/number_text.h"
#include "platform/program_directory.h"
#include "platform/user_error.h"
#include "platform/utf8.h"

namespace zy {

namespace {

// 64 is the exit status for a wrong command line, the same value main's own usage text returns.
constexpr int kUsage = 64;

// One step from the command line. target names the control for Set and Key, the handler for
// CallHandler, and is empty for Print; text is what followed "=".
struct Action {
  enum Kind { Set, Key, CallHandler, Print } kind;
  std::string target;  // the control or the handler
  std::string text;
};

int Usage() {
  std::cerr << "Использование: zymarta-cli window ОКНО [--data-dir ПАПКА] [--recipe ФАЙЛ] ДЕЙСТВИЕ...\n"
               "  set ЭЛЕМЕНТ=ТЕКСТ   key ЭЛЕМЕНТ=ТЕКСТ   call ОБРАБОТЧИК   print\n";
  return kUsage;
}

// The keys of `key CONTROL=TEXT`: every character, with \n for Enter, \b for Backspace and \\ for "\".
std::vector<char32_t> Keys(std::string_view text) {
  std::vector<char32_t> keys;
  for (size_t i = 0; i < text.size();) {
    // For example, the argument a\nb gives 'a', Enter, 'b'. A backslash before any other
    // character, or at the very end, falls through and is read as an ordinary character.
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[i + 1];
      if (next == 'n' || next == 'b' || next == '\\') {
        keys.push_back(next == 'n' ? kKeyEnter : next == 'b' ? kKeyBackspace : U'\\');
        i += 2;
        continue;
      }
    }
    keys.push_back(NextCodePoint(text, i));
  }
  return keys;
}

// Strips trailing UTF-8 continuation bytes (10xxxxxx), then the lead byte, so "да" (4 bytes)
// becomes "д". An empty text stays empty.
void PopCodePoint(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

// Six hex digits from the low 24 bits, high nibble first (shifts 20, 16 … 0), so 0x800000 gives
// "#800000".
std::string Colour(Rgb rgb) {
  static const char hex[] = "0123456789ABCDEF";
  std::string s = "#";
  for (int shift = 20; shift >= 0; shift -= 4) s += hex[(rgb >> shift) & 0xF];
  return s;
}

void WriteControl(JsonWriter& j, const Control& c) {
  j.BeginObject();
  j.Key("text").String(c.text);
  j.Key("checked").Bool(c.checked);
  j.Key("enabled").Bool(c.enabled);
  j.Key("visible").Bool(c.visible);
  j.Key("colour").String(Colour(c.fontColour));
  // Optional fields are written only when they say something: a background other than the default,
  // items with their index, and a range only when minimum differs from maximum.
  if (c.background != kDefaultColour) j.Key("background").String(Colour(c.background));
  if (!c.items.empty()) {
    j.Key("items").BeginArray();
    for (const std::string& item : c.items) j.String(item);
    j.EndArray();
    j.Key("item_index").Int(c.itemIndex);
  }
  if (c.minimum != c.maximum) {
    j.Key("minimum").Int(c.minimum);
    j.Key("maximum").Int(c.maximum);
    j.Key("position").Int(c.position);
  }
  j.EndObject();
}

// Compares the state WriteControl prints, except minimum and maximum. Print uses it to skip
// main-window controls that are unchanged.
bool SameState(const Control& a, const Control& b) {
  return a.text == b.text && a.checked == b.checked && a.enabled == b.enabled && a.visible == b.visible &&
         a.fontColour == b.fontColour && a.background == b.background && a.items == b.items &&
         a.itemIndex == b.itemIndex && a.position == b.position;
}

class WindowRun {
 public:
  WindowRun(Application& app, const WindowEntry& entry) : app_(app), entry_(entry), face_(entry.face(app)) {}

  // The first unknown control or handler among the actions, as a message.
  std::optional<std::string> Check(const std::vector<Action>& actions) const {
    for (const Action& a : actions) {
      if ((a.kind == Action::Set || a.kind == Action::Key) && !face_->controls().Find(a.target))
        return "В окне " + std::string(entry_.name) + " нет элемента «" + a.target + "»";
      if (a.kind == Action::CallHandler && !HasHandler(a.target))
        return "В окне " + std::string(entry_.name) + " нет обработчика «" + a.target + "»";
    }
    return std::nullopt;
  }

  // Opens the window as the menu does; false when the opening stopped on an error.
  bool Open() {
    // The snapshot is taken after the Open handler, even when it stopped. Changes made by Open
    // itself therefore never appear under "main"; only those from later actions do.
    bool ok = app_.Run([&] { face_->Call("Open"); });
    for (const auto& [name, control] : app_.worksheet().controls().entries()) mainBefore_.emplace(name, *control);
    return ok;
  }

  // Runs the actions in order; false when one stopped on an error.
  bool Perform(const std::vector<Action>& actions) {
    for (const Action& a : actions) {
      switch (a.kind) {
        case Action::Set: {
          // Set writes the text directly, bypassing key filters and handlers. Clearing selectText
          // makes a later key append to this text instead of replacing it.
          Control* c = face_->controls().Find(a.target);
          c->text = a.text;
          c->selectText = false;
          break;
        }
        case Action::Key:
          if (!Type(a.target, a.text)) return false;
          break;
        case Action::CallHandler:
          // The first action that stops ends the run; the remaining actions are skipped.
          if (!app_.Run([&] { face_->Call(a.target); })) return false;
          break;
        case Action::Print: Print(); break;
      }
    }
    return true;
  }

  void Print() const {
    JsonWriter j;
    j.BeginObject();
    for (const auto& [name, control] : face_->controls().entries()) {
      j.Key(name);
      WriteControl(j, *control);
    }
    // Tables are printed whole, every row including row 0 and every column.
    if (entry_.tables) {
      for (const auto& [name, grid] : entry_.tables(app_)) {
        j.Key(name).BeginObject().Key("rows").BeginArray();
        for (int r = 0; r < grid->RowCount(); ++r) {
          j.BeginArray();
          for (int c = 0; c < grid->ColCount(); ++c) j.String(grid->Cell(c, r));
          j.EndArray();
        }
        j.EndArray().EndObject();
      }
    }
    // What the window wrote back into the main window since it opened.
    j.Key("main").BeginObject();
    for (const auto& [name, control] : app_.worksheet().controls().entries()) {
      auto before = mainBefore_.find(name);
      // A control missing from the snapshot is always printed.
      if (before != mainBefore_.end() && SameState(before->second, *control)) continue;
      j.Key(name);
      WriteControl(j, *control);
    }
    j.EndObject();
    j.EndObject();
    std::cout << j.str() << '\n';
  }

 private:
  bool HasHandler(std::string_view name) const {
    for (std::string_view h : face_->HandlerNames())
      if (h == name) return true;
    return false;
  }

  // Types key by key as a user would with the caret at the end: each key
  // through the field's filter, replacing a selected text, then its release.
  bool Type(const std::string& control, const std::string& text) {
    Control* c = face_->controls().Find(control);
    for (char32_t key : Keys(text)) {
      // The filter sees the text as it stands before the key. The text counts as empty when it is
      // wholly selected, because the key would replace it.
      std::string kept = c->selectText ? std::string() : c->text;
      char32_t entered = kKeyRefused;
      if (!app_.Run([&] { entered = face_->KeyPress(control, kept, key); })) return false;
      bool selected = c->selectText;
      // Backspace clears a selection whole, otherwise it removes the last character. Enter and
      // refused keys leave both the text and the selection as they were.
      if (entered == kKeyBackspace) {
        if (selected)
          c->text.clear();
        else
          PopCodePoint(c->text);
        selected = false;
      } else if (entered != kKeyRefused && entered != kKeyEnter) {
        if (selected) c->text.clear();
        AppendUtf8(c->text, entered);
        selected = false;
      }
      c->selectText = selected;
      // The release is sent after every key, refused ones included.
      if (!app_.Run([&] { face_->KeyUp(control); })) return false;
    }
    return true;
  }

  Application& app_;
  const WindowEntry& entry_;
  std::shared_ptr<WindowModel> face_;
  std::map<std::string_view, Control> mainBefore_;
};

}  // namespace

int WindowCommand(const std::vector<std::string>& args) {
  // The first argument must be the window name, not an option.
  if (args.empty() || args[0].rfind("--", 0) == 0) return Usage();
  const std::string& name = args[0];
  std::optional<std::filesystem::path> dataDir, recipe, beerXml;
  size_t i = 1;
  // Options come as pairs before the actions and end at the first word not starting with "--".
  // --recipe and --beerxml exclude each other: the second one given is a usage error.
  for (; i < args.size() && args[i].rfind("--", 0) == 0; i += 2) {
    if (i + 1 >= args.size()) return Usage();
    if (args[i] == "--data-dir")
      dataDir = args[i + 1];
    else if (args[i] == "--recipe" && !beerXml)
      recipe = args[i + 1];
    else if (args[i] == "--beerxml" && !recipe)
      beerXml = args[i + 1];
    else
      return Usage();
  }
  std::vector<Action> actions;
  for (; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "print") {
      actions.push_back({Action::Print, {}, {}});
      continue;
    }
    // Only print takes no operand; every other word consumes the next argument.
    if (i + 1 >= args.size()) return Usage();
    const std::string& operand = args[++i];
    if (word == "call") {
      actions.push_back({Action::CallHandler, operand, {}});
    } else if (word == "set" || word == "key") {
      // The split is at the first "=", so the text may contain "=": set name=a=b sets name to
      // "a=b".
      size_t eq = operand.find('=');
      if (eq == std::string::npos) return Usage();
      actions.push_back({word == "set" ? Action::Set : Action::Key, operand.substr(0, eq), operand.substr(eq + 1)});
    } else {
      return Usage();
    }
  }

  // The window is looked up only after parsing, so a malformed command line reports usage (64)
  // before an unknown window (2).
  const WindowEntry* entry = FindWindow(name);
  if (!entry) {
    std::cerr << "Нет окна «" << name << "»\n";
    return 2;
  }
  std::filesystem::path dir = ResolveProgramDirectory(dataDir, ExecutablePath());
  try {
    EnsureProgramDirectory(dir);
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  ConsoleDialogs dialogs;
  MemoryCredentialStore credentials;
  Application app(dir, dialogs, credentials);
  app.StartUp();
  // The file is read after StartUp, into the worksheet the window will open on.
  if (recipe || beerXml) {
    try {
      if (recipe)
        LoadRecipeDocument(*recipe, app.worksheet().deadVolume, app.worksheet());
      else
        ImportBeerXml(*beerXml, app.worksheet().deadVolume, app.worksheet());
    } catch (const NumberFormatError& e) {
      // The reading stopped part way, as the program would leave it: the window opens on that.
      dialogs.Error(e.what());
    } catch (const UserError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
  }

  WindowRun run(app, *entry);
  // Unknown names exit with 2 before any handler runs.
  if (std::optional<std::string> unknown = run.Check(actions)) {
    std::cerr << *unknown << '\n';
    return 2;
  }
  // A handler that stops: the rest is skipped and the window is printed as it was left.
  if (!run.Open() || !run.Perform(actions)) {
    run.Print();
    return 1;
  }
  // Errors shown through the dialogs, including a stopped reading, make the status 1 even when
  // every action ran.
  return dialogs.errors > 0 ? 1 : 0;
}

}  // namespace zy
