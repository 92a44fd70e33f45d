#pragma once
// A number field with up/down arrows: the program's own parsing, printing and
// clamping happen in the model; this widget only shows the text and reports
// clicks. The Up and Down keys in the field step it as the arrows do.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace zy::ui {

class NumberField : public QWidget {
  Q_OBJECT
 public:
  // `fieldName` becomes the line edit's objectName, `spinnerName` the arrows'.
  NumberField(const QString& fieldName, const QString& spinnerName, QWidget* parent = nullptr);
  QLineEdit* edit() const { return edit_; }
  QWidget* arrows() const { return arrows_; }

 signals:
  void stepped(bool up);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  QWidget* arrows_;
};

// A label names its buddy for screen readers only when both share a parent,
// and a number field's line edit sits one level down: under `window`, every
// number field takes its label's words as its name, and a label set on a
// whole number field (as a form layout does) gets its line edit as buddy.
void NameNumberFieldsByTheirLabels(QWidget* window);

}  // namespace zy::ui
