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

}  // namespace zy::ui
