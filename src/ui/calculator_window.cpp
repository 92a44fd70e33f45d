/*
 * Provides the base for the calculator windows. Each window maps its widgets to a window model by
 * control and handler names, and every call into the model goes through `Handle`, which shows
 * errors through `CallModel` and then refreshes. A subclass constructor builds its layout with
 * `Group`, `Row`, `FieldRow`, `Result` and `Body`, and must end with `Finish`. `Finish` creates
 * the binder, and until then `Refresh` does nothing.
 */
#include "ui/calculator_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>

#include "ui/key_filter.h"
#include "ui/model_door.h"
#include "ui/number_field.h"
#include "ui/qt_text.h"
#include "ui/tool_window.h"

namespace zy::ui {

CalculatorWindow::CalculatorWindow(Application& app, WindowModel& model, QWidget* main, std::string_view caption)
    : app_(app), model_(model), main_(main) {
  setObjectName(Q(model.WindowName()));
  setWindowTitle(Q(caption));
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::Refresh() {
  // `binder_` is null until `Finish`, so a refresh during construction does nothing.
  if (binder_) binder_->Refresh();
}

void CalculatorWindow::Handle(const std::function<void()>& handler) {
  CallModel(app_, this, handler, [this] { Refresh(); });
}

void CalculatorWindow::Call(std::string_view name) {
  Handle([&] { model_.Call(name); });
}

void CalculatorWindow::BindKeys(QLineEdit* edit, const char* name) {
  Control* control = model_.controls().Find(name);
  std::string field = name;
  // Each edit is copied into the model's control at once, so a handler reading the control sees
  // the current text.
  connect(edit, &QLineEdit::textEdited, this, [control](const QString& text) { control->text = text.toStdString(); });
  new KeyFilter(
      edit,
      [this, control, edit, field](const std::string& kept, char32_t key) {
        // The control is synced before `KeyPress`, so the model judges the key against the field
        // as it stands.
        control->text = edit->text().toStdString();
        char32_t entered = kKeyRefused;
        // A key whose handling ended in an error box is dropped: the field is left alone.
        CallModel(
            app_, this, [&] { entered = model_.KeyPress(field, kept, key); }, [this] { Refresh(); });
        return entered;
      },
      [this, control, edit, field] {
        control->text = edit->text().toStdString();
        // `KeyUp` runs after the released text is stored, so its computation uses it.
        Handle([&] { model_.KeyUp(field); });
      });
}

NumberField* CalculatorWindow::Field(const char* name, const char* spinner, int width) {
  auto* field = new NumberField(name, spinner);
  field->edit()->setFixedWidth(width);
  BindKeys(field->edit(), name);
  std::string arrows = spinner;
  // For example, spinner "UpDown1np" calls "UpDown1npClick" on up and "UpDown1npClickDown" on
  // down.
  connect(field, &NumberField::stepped, this, [this, arrows](bool up) { Call(arrows + (up ? "Click" : "ClickDown")); });
  return field;
}

NumberField* CalculatorWindow::FieldRow(QGridLayout* grid, const QString& caption, const char* name,
                                        const char* spinner) {
  NumberField* field = Field(name, spinner);
  Row(grid, caption, field, field->edit());
  return field;
}

QLineEdit* CalculatorWindow::ShownField(const char* name, int width) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setFixedWidth(width);
  // Read-only, but still bound, so keys such as Enter reach the model.
  BindKeys(edit, name);
  return edit;
}

QLabel* CalculatorWindow::Result(const char* name, bool bold) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setMinimumWidth(70);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

QPushButton* CalculatorWindow::Button(const char* name, const QString& caption, const char* handler) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  std::string h = handler;
  connect(button, &QPushButton::clicked, this, [this, h] { Call(h); });
  return button;
}

QGroupBox* CalculatorWindow::Group(const QString& title, QGridLayout*& grid) {
  auto* box = new QGroupBox(title);
  grid = new QGridLayout(box);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(8);
  grid->setContentsMargins(12, 14, 12, 12);
  // Only column 2 stretches, so the caption and field columns keep their width and extra width
  // goes to the results column.
  grid->setColumnStretch(2, 1);
  return box;
}

void CalculatorWindow::Row(QGridLayout* grid, const QString& caption, QWidget* widget, QWidget* buddy) {
  // The new row goes after the rows already in the grid.
  int row = grid->rowCount();
  auto* label = new QLabel(caption);
  QWidget* named = buddy ? buddy : widget;
  label->setBuddy(named);
  // A field inside its arrows' box is not the label's sibling, where screen
  // readers look for a buddy: it is named outright.
  if (qobject_cast<QLineEdit*>(named)) named->setAccessibleName(caption);
  grid->addWidget(label, row, 0);
  grid->addWidget(widget, row, 1, Qt::AlignLeft);
}

QGridLayout* CalculatorWindow::Body() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(20);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addLayout(grid);
  row->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addStretch(1);
  outer->addLayout(row);
  // The spare height splits 1:2. For example, 300 px spare puts 100 above the grid and 200 below,
  // while equal side stretches centre it.
  outer->addStretch(2);
  return grid;
}

void CalculatorWindow::Finish(int width, int height) {
  // Created last, when every widget of the window exists.
  binder_ = std::make_unique<ControlBinder>(model_.controls(), this);
  MakeToolWindow(this, main_, width, height);
  Refresh();
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
  Handle([&] { model_.Call("FormClose"); });
  // Runs after the model's `FormClose` handler and its refresh, whether or not that handler
  // failed.
  if (onClosed) onClosed();
  event->accept();
}

}  // namespace zy::ui
