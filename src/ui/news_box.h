#pragma once
// The main window's news line RichAdv: read-only green text on the menu's
// colour, a hand cursor, no border; a click opens the news address, and its
// pop-up menu copies the selected text.

#include <QPlainTextEdit>
#include <functional>

namespace zy::ui {

class NewsBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit NewsBox(QWidget* parent = nullptr);
  // RichAdvClick: a click that selected nothing.
  std::function<void()> clicked;
  // Shows the lines, keeping a selection when they did not change.
  void SetLines(const QString& text);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace zy::ui
