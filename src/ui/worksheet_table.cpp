/*
 * Shows one table of the recipe worksheet. A GridModel reads the worksheet's TextGrid, Look
 * colours its cells, and clicks, key releases, mouse presses and row-menu commands go to
 * RecipeWorksheet through CallModel, with changed emitted afterwards so that windows refresh. Grid
 * row 0 holds the captions, so view row r is grid row r + 1. Refresh pulls the grid back,
 * reapplying widths and refitting the header font only when they or the captions changed. The cell
 * delegate's line edit asks the worksheet about each key and writes its text into the grid on
 * release.
 */
#include "ui/worksheet_table.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include "platform/number_text.h"
#include "ui/key_filter.h"
#include "ui/model_door.h"
#include "ui/table_look.h"

namespace zy::ui {

namespace {

// Editable number columns are drawn on the light field background, their
// captions not; the boil-hop form column is, caption and all.
bool OnFieldBackground(WorksheetTable t, int col, int row) {
  // The boil-hop form column is on the field background in every row, captions included; otherwise
  // row 0 never is, the misc table uses its grams and time columns, and the other tables use
  // columns 2 to 4.
  if (t == WorksheetTable::BoilHops && col == hop_col::kForm) return true;
  if (row == 0) return false;
  if (t == WorksheetTable::Miscs) return col == misc_col::kGrams || col == misc_col::kTime;
  return col >= 2 && col <= 4;
}

}  // namespace

WorksheetTableView::WorksheetTableView(Application& app, WorksheetTable table, const QString& name, QWidget* parent)
    : QTableView(parent), app_(app), table_(table) {
  setObjectName(name);
  model_ = new GridModel(&app.worksheet().Table(table), true, this);
  model_->setLook([this](int col, int row) { return Look(col, row); });
  model_->setEditable([table](int col) { return RecipeWorksheet::IsColumnEditable(table, col); });
  setModel(model_);
  setItemDelegate(new WorksheetCellDelegate(app, this));

  // Rows and the header line are 21 px high.
  SetUpTableLook(this, 21);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabKeyNavigation(false);

  // The row menu lives as long as the table, so that its items are bound by name like every control.
  const RowMenuNames& names = RowMenuNamesOf(table);
  menu_ = new QMenu(this);
  menu_->setObjectName(QString::fromUtf8(names.menu.data(), static_cast<int>(names.menu.size())));
  // The commands are matched to names.items by index, with separators before items 1 and 3:
  // duplicate, then up and down, then delete.
  void (RecipeWorksheet::*commands[])(WorksheetTable) = {&RecipeWorksheet::RowDuplicate, &RecipeWorksheet::RowMoveUp,
                                                         &RecipeWorksheet::RowMoveDown, &RecipeWorksheet::RowDelete};
  for (size_t i = 0; i < names.items.size(); ++i) {
    if (i == 1 || i == 3) menu_->addSeparator();
    QAction* item = menu_->addAction(QString());
    item->setObjectName(QString::fromUtf8(names.items[i].data(), static_cast<int>(names.items[i].size())));
    connect(item, &QAction::triggered, this,
            [this, command = commands[i]] { Handle([&] { (app_.worksheet().*command)(table_); }); });
  }

  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    Handle([&] { app_.worksheet().TableClick(table_, index.column(), index.row() + 1); });
  });
}

void WorksheetTableView::Handle(const std::function<void()>& handler) {
  CallModel(app_, this, handler, [this] { emit changed(); });
}

CellLook WorksheetTableView::Look(int col, int row) const {
  CellLook look;
  // A disabled grid gets the default CellLook, so the view's disabled palette greys the whole
  // table.
  if (!app_.worksheet().Table(table_).enabled) return look;  // a locked table is drawn greyed
  // The delete-mark colour applies only to data rows, never to the caption row.
  if (row > 0 && col == RecipeWorksheet::DeleteColumn(table_)) {
    look.text = kDeleteMarkColour;
  } else if (OnFieldBackground(table_, col, row)) {
    look.background = kFieldBackground;
    look.text = kBlack;
  }
  return look;
}

void WorksheetTableView::Refresh() {
  const TextGrid& g = app_.worksheet().Table(table_);
  model_->Refresh();
  std::vector<std::string> captions;
  for (int c = 0; c < g.ColCount(); ++c) captions.push_back(g.Cell(c, 0));
  // A refresh that changes only cell values leaves the column widths and the header font alone.
  if (appliedWidths_ != g.widths || appliedCaptions_ != captions) {
    for (size_t c = 0; c < g.widths.size(); ++c) setColumnWidth(static_cast<int>(c), g.widths[c]);
    appliedWidths_ = g.widths;
    appliedCaptions_ = std::move(captions);
    FitHeaderFont(this);
  }
  if (isEnabled() != g.enabled) setEnabled(g.enabled);
  // isHidden() equal to g.visible means the two disagree, so setVisible runs only on a real
  // change.
  if (isHidden() == g.visible) setVisible(g.visible);
}

void WorksheetTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  TextGrid& g = app_.worksheet().Table(table_);
  // The grid's current cell follows the view's in grid rows: view row 4 becomes g.row 5.
  g.col = current.column();
  g.row = current.row() + 1;
}

void WorksheetTableView::keyPressEvent(QKeyEvent* event) {
  // The hop form toggles from the keyboard as it does on a click.
  QModelIndex current = currentIndex();
  bool toggleKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Outside editing, Space, Return or Enter on the form column acts as a click and is not passed
  // on, so AnyKeyPressed cannot open an editor there.
  if (table_ == WorksheetTable::BoilHops && toggleKey && current.isValid() && current.column() == hop_col::kForm &&
      state() != QAbstractItemView::EditingState) {
    Handle([&] { app_.worksheet().TableClick(table_, current.column(), current.row() + 1); });
    return;
  }
  QTableView::keyPressEvent(event);
}

void WorksheetTableView::keyReleaseEvent(QKeyEvent* event) {
  if (state() == QAbstractItemView::EditingState) {
    // The key that opened the editor is released over the view: the editor takes it.
    if (QWidget* editor = indexWidget(currentIndex())) {
      QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
      QApplication::sendEvent(editor, &copy);
      return;
    }
  }
  QTableView::keyReleaseEvent(event);
  // Auto-repeat releases skip the recalculation, so holding a key recalculates only at its final
  // release.
  if (event->isAutoRepeat()) return;
  // Every key release recalculates, navigation keys included.
  Handle([&] { app_.worksheet().TableKeyUp(table_); });
}

void WorksheetTableView::mousePressEvent(QMouseEvent* event) {
  QModelIndex index = indexAt(event->position().toPoint());
  // The worksheet sees the press first, with -1 for a press below the last row; the base press
  // then runs as CallModel's follow-up.
  CallModel(
      app_, this, [&] { app_.worksheet().TableMouseDown(table_, index.isValid() ? index.row() + 1 : -1); },
      [this, event] { QTableView::mousePressEvent(event); });
}

void WorksheetTableView::contextMenuEvent(QContextMenuEvent* event) {
  // From the keyboard the menu acts on the current row.
  int row = currentIndex().isValid() ? currentIndex().row() + 1 : -1;
  // A mouse-opened menu has already had its row sent by mousePressEvent.
  if (event->reason() != QContextMenuEvent::Mouse)
    CallModel(app_, this, [&] { app_.worksheet().TableMouseDown(table_, row); });
  // The menu opens only when the worksheet has attached one to this table.
  if (!app_.worksheet().Menu(table_).attached) return;
  emit changed();  // the items' enabled state follows the row
  menu_->popup(event->globalPos());
}

WorksheetCellDelegate::WorksheetCellDelegate(Application& app, WorksheetTableView* view)
    : CellDelegate(view), app_(app), view_(view) {}

QWidget* WorksheetCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  WorksheetTable t = view_->table();
  int col = index.column(), row = index.row() + 1;
  Application& app = app_;
  WorksheetTableView* view = view_;
  // The guard becomes null once the editor is destroyed, and the follow-up checks it before
  // touching the text.
  QPointer<QLineEdit> guard(editor);
  auto* filter = new KeyFilter(
      editor,
      [&app, view, t](const std::string& kept, char32_t key) {
        // The key stays refused unless the worksheet's answer is stored by the model call.
        char32_t result = kKeyRefused;
        CallModel(app, view, [&] { result = app.worksheet().TableKeyPress(t, kept, key); });
        return result;
      },
      [&app, view, guard, t, col, row] {
        TextGrid& g = app.worksheet().Table(t);
        // With RowCount 6, an edit in grid row 5 or beyond writes nothing and recalculates
        // nothing.
        if (row >= g.RowCount() - 1) return;
        g.SetCell(col, row, guard->text().toStdString());
        CallModel(
            app, view, [&] { app.worksheet().TableKeyUp(t); },
            [&app, view, guard, t, col, row] {
              // An emptied amount became "0": the editor shows it, selected.
              QString now = QString::fromStdString(app.worksheet().Table(t).Cell(col, row));
              if (guard && now != guard->text()) {
                guard->setText(now);
                guard->selectAll();
              }
              emit view->changed();
            });
      });
  filter->setPassEnter(true);
  return editor;
}

}  // namespace zy::ui
