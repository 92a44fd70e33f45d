#pragma once
// Every window that has a model, by its object name: what `zymarta-cli
// window` drives. A window joins with one line in the table of
// window_registry.cpp; each model's handler "Open" runs what the menu runs to
// open the window.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/application.h"
#include "platform/text_grid.h"
#include "platform/window_model.h"

namespace zy {

// Tables a window shows beside its controls (the mash rests, the reference listing).
using WindowTables = std::vector<std::pair<std::string_view, const TextGrid*>>;

struct WindowEntry {
  std::string_view name;
  // The window's model, or an adapter giving an older model the same face; it
  // lives as long as the application.
  std::shared_ptr<WindowModel> (*face)(Application& app);
  WindowTables (*tables)(Application& app) = nullptr;
};

const std::vector<WindowEntry>& Windows();
const WindowEntry* FindWindow(std::string_view name);

// A model that is itself a WindowModel, reached through its accessor, without taking ownership.
template <auto Accessor>
std::shared_ptr<WindowModel> ModelOf(Application& app) {
  return std::shared_ptr<WindowModel>(std::shared_ptr<void>(), &(app.*Accessor)());
}

}  // namespace zy
