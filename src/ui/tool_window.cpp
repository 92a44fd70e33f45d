/*
 * Turns a widget into a fixed-size tool window of the main window that closes on a plain Escape,
 * and shows it centred over the main window's frame, in front and active.
 */
#include "ui/tool_window.h"

#include <QKeyEvent>

namespace zy::ui {

namespace {

// Escape that no field or table took closes the window, as the close box does.
class EscapeCloses : public QObject {
 public:
  explicit EscapeCloses(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only key presses reaching the window itself are seen here, and Escape with any modifier is
    // passed on.
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    window_->close();
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

void MakeToolWindow(QWidget* window, QWidget* main, int width, int height) {
  // Without a main window, the widget keeps its parent and flags and only gets the fixed size and
  // the Escape filter.
  if (main)
    window->setParent(main, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  window->setFixedSize(width, height);
  new EscapeCloses(window);
}

void ShowCentred(QWidget* window, QWidget* main) {
  QRect frame = main->frameGeometry();
  // Before a first show the frame can equal the client size, so the larger of the two is centred.
  QSize size = window->frameGeometry().size().expandedTo(window->size());
  window->move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace zy::ui
