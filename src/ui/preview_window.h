#pragma once
// The preview window Form2exp: the printable report as editable rich text,
// with "Печать", "Сохранить в PDF…" and "Размер шрифта" in its menu bar,
// bound to the preview model.

#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/application.h"

class QAction;

namespace zy::ui {

class PreviewWindow : public QWidget {
  Q_OBJECT
 public:
  PreviewWindow(Application& app, QWidget* main);

  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 582;

  // Shows the lines the model gained since the last refresh, or empties the
  // text when the model was emptied; applies the font size.
  void Refresh();
  QTextEdit* text() const { return text_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Handle(const std::function<void()>& handler);
  // Scrolls the first line of the report appended last to the top.
  void ShowFirstNewLine();

  Application& app_;
  QTextEdit* text_;
  std::vector<std::pair<int, QAction*>> sizes_;  // "Размер шрифта" items by their size
  size_t shownLines_ = 0;                        // model lines already in the text
  int firstNewLine_ = -1;                        // the first line of the report appended last, until shown
  bool filling_ = false;                         // the text changes by the program, not by the brewer
};

}  // namespace zy::ui
