#pragma once
// A window as a model reached by the program's own names: its controls by
// name, its handlers by name, and the key filter and key release of each field.
// The desktop binder, the tests and `zymarta-cli window` all drive windows
// through this one face.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/number_text.h"

namespace zy {

class WindowModel {
 public:
  virtual ~WindowModel() = default;

  // The window's object name ("Form2alc").
  virtual std::string_view WindowName() const = 0;
  virtual const ControlTable& controls() const = 0;

  // Runs the handler of that name (`ComputeAlcohol`, `UpDown5Click`, `FormClose` …).
  // False when the window has no handler of that name; a handler that stops
  // on a text that is not a number throws as every handler does.
  virtual bool Call(std::string_view handler) = 0;

  // The key filter of a field: the key to enter (possibly another one, ","
  // becoming "."), or kKeyRefused. `kept` is the field's text without its
  // selection, which the key replaces: a "." typed over a selected "0.0" is
  // judged against "", not against "0.0". Fields without a filter take every key.
  virtual char32_t KeyPress(std::string_view control, std::string_view kept, char32_t key) {
    (void)control;
    (void)kept;
    return key;
  }
  // Runs after every key release in a field, with the field's text already in its control.
  virtual void KeyUp(std::string_view control) { (void)control; }

  // The names of every handler, for listings and messages.
  virtual std::vector<std::string_view> HandlerNames() const = 0;
};

// A handler table of a window model type: name → member function without arguments.
template <typename Model>
using HandlerTable = std::vector<std::pair<std::string_view, void (Model::*)()>>;

// Runs `handler` of `table` on `model`; false when the table has no such name.
template <typename Model>
bool CallHandler(Model& model, const HandlerTable<Model>& table, std::string_view handler) {
  for (const auto& [name, fn] : table) {
    if (name == handler) {
      (model.*fn)();
      return true;
    }
  }
  return false;
}

template <typename Model>
std::vector<std::string_view> HandlerNamesOf(const HandlerTable<Model>& table) {
  std::vector<std::string_view> names;
  names.reserve(table.size());
  for (const auto& entry : table) names.push_back(entry.first);
  return names;
}

}  // namespace zy
