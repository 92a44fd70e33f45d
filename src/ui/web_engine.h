#pragma once
// The browser engine of the site recipe window, in a module of its own
// (libzymarta-webengine.so beside the program) loaded the first time the
// window is shown: linked into the program, its libraries alone would add a
// fifth of a second and a hundred megabytes to every start.

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;

namespace zy::ui {

class WebEngine {
 public:
  virtual ~WebEngine() = default;
  // The view, a child of the parent given at creation.
  virtual QWidget* widget() = 0;
  virtual void Load(const QUrl& url) = 0;
  virtual QUrl Url() const = 0;
  // Prints the page in the background; `done` runs when the printer has it.
  virtual void Print(QPrinter* printer, std::function<void()> done) = 0;
  // Runs when a page has completed loading.
  std::function<void()> loadFinished;
};

// The module's one entry point.
using CreateWebEngineFunction = WebEngine* (*)(QWidget* parent);
inline constexpr char kCreateWebEngineSymbol[] = "zy_create_web_engine";

// Loads the module beside the executable and creates the engine in `parent`;
// nothing when it cannot be loaded, with the reason in `error`.
std::unique_ptr<WebEngine> LoadWebEngine(QWidget* parent, QString* error);

}  // namespace zy::ui
