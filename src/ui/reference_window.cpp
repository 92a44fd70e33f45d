/*
 * Builds the reference window: a read-only table over the reference editor's `listing` grid, with
 * four add panels below it whose fields are generated from `kPanelFields`. User input is written
 * into the editor's `Control` objects. Clicks, spinner steps and Add buttons call editor handlers
 * through `Handle`, which runs them via `CallModel`, then refreshes the window and fires
 * `onChanged`. `Refresh` pulls the model back into the widgets: bound field values, table cells,
 * column widths and captions, the title and whether the window is shown. The editor's `onRepaint`
 * hook refreshes only the table.
 */
#include "ui/reference_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/number_text.h"
#include "ui/key_filter.h"
#include "ui/model_door.h"
#include "ui/number_field.h"
#include "ui/qt_text.h"
#include "ui/table_look.h"
#include "ui/tool_window.h"

namespace zy::ui {

namespace {

// The spinner handler of each numeric panel field.
void (ReferenceEditor::*StepOf(std::string_view spinner))(bool) {
  if (spinner == "Up12") return &ReferenceEditor::Up12Click;
  if (spinner == "Up13") return &ReferenceEditor::Up13Click;
  if (spinner == "UpDown3") return &ReferenceEditor::UpDown3Click;
  if (spinner == "UpDown1") return &ReferenceEditor::UpDown1Click;
  if (spinner == "UpDown2") return &ReferenceEditor::UpDown2Click;
  // Any spinner name not matched above, an empty one included, gets `UpDown4Click`.
  return &ReferenceEditor::UpDown4Click;
}

// `BuildPanel` tests this before it looks at the spinner, so these five fields always become
// editable combo boxes.
bool IsCombo(std::string_view field) {
  return field == "edit14" || field == "Edit23" || field == "Edit33" || field == "Edit42" || field == "Edit43";
}

}  // namespace

ReferenceWindow::ReferenceWindow(Application& app, QWidget* main) : app_(app), main_(main) {
  setObjectName("Form2styles");
  ReferenceEditor& editor = app_.referenceEditor();

  view_ = new QTableView;
  view_->setObjectName("Grid1styles");
  model_ = new GridModel(&editor.listing, false, this);
  // Every cell is read-only; changes to the library go through the panels and their Add buttons.
  model_->setEditable([](int) { return false; });
  // Colours are asked of the editor per cell at paint time, so they follow the model without
  // rebuilding the view.
  model_->setLook([this](int col, int row) {
    CellPaint paint = app_.referenceEditor().CellColours(col, row);
    return CellLook{paint.background, paint.font};
  });
  view_->setModel(model_);
  SetUpTableLook(view_, kReferenceRowHeight);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setAccessibleName("Справочник");
  connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    // Row 0 of `listing` holds the captions (`Refresh` reads them from there), so the view's row 0
    // is listing row 1; clicking the first data row passes row 1.
    Handle([&] { app_.referenceEditor().Grid1stylesCellClick(index.column(), index.row() + 1); });
  });
  // The editor's repaint request refreshes only the table, not the fields, title or visibility.
  editor.onRepaint = [this] { model_->Refresh(); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(view_, 1);
  layout->addWidget(BuildPanel("Panel1", [this] { app_.referenceEditor().Panel1AddClick(); }));
  layout->addWidget(BuildPanel("Panel2", [this] { app_.referenceEditor().Panel2AddClick(); }));
  layout->addWidget(BuildPanel("Panel3", [this] { app_.referenceEditor().Panel3AddClick(); }));
  layout->addWidget(BuildPanel("Panel4", [this] { app_.referenceEditor().Panel4AddClick(); }));

  // The binder is created after the panels, so the named field widgets already exist under this
  // window.
  binder_ = std::make_unique<ControlBinder>(editor.controls(), this);
  NameNumberFieldsByTheirLabels(this);
  MakeToolWindow(this, main, kReferenceWindowWidth, kReferenceWindowHeight);
}

ReferenceWindow::~ReferenceWindow() = default;

// Each field of `panelName` takes one grid column: its label in row 0, the widget in row 1 and,
// for Edit12 only, a note in row 2. The Add button takes the next free column in row 1.
QWidget* ReferenceWindow::BuildPanel(const char* panelName, const std::function<void()>& add) {
  ReferenceEditor& editor = app_.referenceEditor();
  auto* panel = new QWidget;
  panel->setObjectName(panelName);
  panel->setFixedHeight(74);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 4, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(2);
  int col = 0;
  for (const PanelFieldInfo& info : kPanelFields) {
    if (info.panel != panelName) continue;
    Control* control = editor.controls().Find(info.field);
    QWidget* field = nullptr;
    QWidget* buddy = nullptr;
    if (IsCombo(info.field)) {
      auto* combo = new QComboBox;
      combo->setObjectName(Q(info.field));
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setMinimumWidth(150);
      // The combo's text goes into the control on every edit; a choice from the list stores its
      // index as well.
      connect(combo, &QComboBox::editTextChanged, this,
              [control](const QString& t) { control->text = t.toStdString(); });
      connect(combo, qOverload<int>(&QComboBox::activated), this, [control, combo](int i) {
        control->itemIndex = i;
        control->text = combo->itemText(i).toStdString();
      });
      field = buddy = combo;
    } else if (!info.spinner.empty()) {
      auto* number = new NumberField(Q(info.field), Q(info.spinner));
      number->edit()->setFixedWidth(60);
      QLineEdit* edit = number->edit();
      // The first callable decides each key through the editor's `FieldKeyPress`. `result` starts
      // as `kKeyRefused`, so if the model call does not complete, the key is refused. The second
      // callable copies the edit's text into the control.
      new KeyFilter(
          edit,
          [this, control](const std::string& kept, char32_t key) {
            char32_t result = kKeyRefused;
            CallModel(app_, this, [&] { result = app_.referenceEditor().FieldKeyPress(*control, kept, key); });
            return result;
          },
          [control, edit] { control->text = edit->text().toStdString(); });
      auto step = StepOf(info.spinner);
      connect(number, &NumberField::stepped, this, [this, control, edit, step](bool up) {
        Handle([&] {
          // The typed text is copied in first, so the step handler works from what is in the
          // field, not from an older value.
          control->text = edit->text().toStdString();
          (app_.referenceEditor().*step)(up);
        });
      });
      field = number;
      buddy = edit;
    } else {
      auto* edit = new QLineEdit;
      edit->setObjectName(Q(info.field));
      // Example: "Edit21" ends in '1' and is 260 wide; "Edit41" is excluded and gets 200; "Edit12"
      // gets 200.
      edit->setMinimumWidth(info.field.back() == '1' && info.field != "Edit41" ? 260 : 200);
      // `textEdited` fires only on user input, so text set by the binder is not written back.
      connect(edit, &QLineEdit::textEdited, this, [control](const QString& t) { control->text = t.toStdString(); });
      field = buddy = edit;
    }
    auto* label = new QLabel(Q(info.label));
    label->setBuddy(buddy);
    grid->addWidget(label, 0, col);
    grid->addWidget(field, 1, col);
    if (info.field == "Edit12") {
      auto* note = new QLabel(Q(kColourNote));
      note->setEnabled(false);
      grid->addWidget(note, 2, col);
    }
    ++col;
  }
  auto* addButton = new QPushButton(Q(kAddButtonCaption));
  addButton->setObjectName(QString(panelName) + "Add");
  connect(addButton, &QPushButton::clicked, this, [this, add] { Handle(add); });
  grid->addWidget(addButton, 1, col);
  grid->setColumnStretch(col + 1, 1);
  grid->setRowStretch(3, 1);  // labels stay right above their fields
  return panel;
}

// `CallModel`'s second callable refreshes the whole window and then tells `onChanged` that the
// library changed.
void ReferenceWindow::Handle(const std::function<void()>& handler) {
  CallModel(app_, this, handler, [this] {
    Refresh();
    if (onChanged) onChanged();
  });
}

void ReferenceWindow::Refresh() {
  const ReferenceEditor& editor = app_.referenceEditor();
  binder_->Refresh();
  model_->Refresh();
  std::vector<std::string> captions;
  for (int c = 0; c < editor.listing.ColCount(); ++c) captions.push_back(editor.listing.Cell(c, 0));
  // Widths are reapplied only when the model's widths or captions differ from those last applied.
  // A column the user resized keeps its width until another listing is shown. For example,
  // switching from styles to hops changes the captions even if the widths are equal.
  if (appliedWidths_ != editor.listing.widths || appliedCaptions_ != captions) {
    for (size_t c = 0; c < editor.listing.widths.size(); ++c)
      view_->setColumnWidth(static_cast<int>(c), editor.listing.widths[c]);
    appliedWidths_ = editor.listing.widths;
    appliedCaptions_ = std::move(captions);
    FitHeaderFont(view_);
  }
  setWindowTitle(QString::fromStdString(editor.window.text));
  // A visible model window is raised on every refresh. It is centred over the main window only
  // when it is first shown.
  if (editor.window.visible && !isVisible()) ShowCentred(this, main_);
  if (editor.window.visible) raise();
  if (!editor.window.visible && isVisible()) hide();
}

// The model is told of the close and then only the table is refreshed; the close is accepted
// whatever the model does.
void ReferenceWindow::closeEvent(QCloseEvent* event) {
  CallModel(
      app_, this, [&] { app_.referenceEditor().FormClose(); }, [this] { model_->Refresh(); });
  event->accept();
}

}  // namespace zy::ui
