#include "ui/worksheet_table.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "ui/key_filter.h"

namespace zy::ui {

namespace {

// The row menus' object names, by table: duplicate, up, down, delete.
struct MenuNames {
  const char* menu;
  const char* items[4];
};
MenuNames NamesFor(WorksheetTable t) {
  switch (t) {
    case WorksheetTable::Grains: return {"PopupMenu3", {"N50", "N60", "N61", "N52"}};
    case WorksheetTable::BoilHops: return {"PopupMenu1", {"N45", "N46", "N47", "N54"}};
    case WorksheetTable::DryHops: return {"PopupMenu2", {"N49", "N63", "N64", "N56"}};
    case WorksheetTable::Miscs: return {"PopupMenu4", {"N57", "N66", "N67", "N59"}};
  }
  return {"", {"", "", "", ""}};
}

// Editable number columns are drawn on the light field background.
bool IsNumberColumn(WorksheetTable t, int col) {
  if (t == WorksheetTable::Miscs) return col == misc_col::kGrams || col == misc_col::kTime;
  if (t == WorksheetTable::BoilHops && col == hop_col::kForm) return true;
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
  auto* delegate = new WorksheetCellDelegate(app, this);
  setItemDelegate(delegate);
  connect(delegate, &WorksheetCellDelegate::changed, this, &WorksheetTableView::changed);

  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(21);
  verticalHeader()->setMinimumSectionSize(21);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setFixedHeight(21);
  // Captions start 2 px from the cell's edge, as the tables always drew them, so that they fit their widths.
  horizontalHeader()->setStyleSheet("QHeaderView::section { padding-left: 2px; padding-right: 0px; font-size: 8pt; }");
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWordWrap(false);
  setTabKeyNavigation(false);

  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    Handle([&] { app_.worksheet().TableClick(table_, index.column(), index.row() + 1); });
  });
}

void WorksheetTableView::Handle(const std::function<void()>& handler) {
  app_.Run(handler);
  emit changed();
}

CellLook WorksheetTableView::Look(int col, int) const {
  CellLook look;
  if (!app_.worksheet().Table(table_).enabled) return look;  // a locked table is drawn greyed
  if (col == RecipeWorksheet::DeleteColumn(table_)) {
    look.text = kDarkRed;
  } else if (IsNumberColumn(table_, col)) {
    look.background = kFieldBackground;
    look.text = kBlack;
  }
  return look;
}

void WorksheetTableView::Refresh() {
  const TextGrid& g = app_.worksheet().Table(table_);
  model_->Refresh();
  if (appliedWidths_ != g.widths) {
    for (size_t c = 0; c < g.widths.size(); ++c) setColumnWidth(static_cast<int>(c), g.widths[c]);
    appliedWidths_ = g.widths;
  }
  if (isEnabled() != g.enabled) setEnabled(g.enabled);
  if (isHidden() == g.visible) setVisible(g.visible);
}

void WorksheetTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  TextGrid& g = app_.worksheet().Table(table_);
  g.col = current.column();
  g.row = current.row() + 1;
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
  if (event->isAutoRepeat()) return;
  // Every key release recalculates, navigation keys included.
  Handle([&] { app_.worksheet().TableKeyUp(table_); });
}

void WorksheetTableView::mousePressEvent(QMouseEvent* event) {
  QModelIndex index = indexAt(event->position().toPoint());
  app_.worksheet().TableMouseDown(table_, index.isValid() ? index.row() + 1 : -1);
  QTableView::mousePressEvent(event);
}

void WorksheetTableView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Mouse) {
    // From the keyboard the menu acts on the current row.
    app_.worksheet().TableMouseDown(table_, currentIndex().isValid() ? currentIndex().row() + 1 : -1);
  }
  RowMenu& m = app_.worksheet().Menu(table_);
  if (!m.attached) return;
  MenuNames names = NamesFor(table_);
  QMenu menu(this);
  menu.setObjectName(names.menu);
  Control* items[4] = {&m.duplicate, &m.moveUp, &m.moveDown, &m.remove};
  std::function<void()> handlers[4] = {
      [this] { app_.worksheet().RowDuplicate(table_); }, [this] { app_.worksheet().RowMoveUp(table_); },
      [this] { app_.worksheet().RowMoveDown(table_); }, [this] { app_.worksheet().RowDelete(table_); }};
  for (int i = 0; i < 4; ++i) {
    if (i == 1 || i == 3) menu.addSeparator();
    QAction* a = menu.addAction(QString::fromStdString(items[i]->text));
    a->setObjectName(names.items[i]);
    a->setEnabled(items[i]->enabled);
    connect(a, &QAction::triggered, this, [this, h = handlers[i]] { Handle(h); });
  }
  menu.exec(event->globalPos());
}

WorksheetCellDelegate::WorksheetCellDelegate(Application& app, WorksheetTableView* view)
    : QStyledItemDelegate(view), app_(app), view_(view) {}

QWidget* WorksheetCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  WorksheetTable t = view_->table();
  int col = index.column(), row = index.row() + 1;
  auto* filter = new KeyFilter(
      editor,
      [this, editor, t](char32_t key) { return app_.worksheet().TableKeyPress(t, editor->text().toStdString(), key); },
      [this, editor, t, col, row] {
        TextGrid& g = app_.worksheet().Table(t);
        if (row >= g.RowCount() - 1) return;
        g.SetCell(col, row, editor->text().toStdString());
        app_.Run([&] { app_.worksheet().TableKeyUp(t); });
        // An emptied amount became "0": the editor shows it, selected.
        QString now = QString::fromStdString(g.Cell(col, row));
        if (now != editor->text()) {
          editor->setText(now);
          editor->selectAll();
        }
        emit changed();
      });
  filter->setPassEnter(true);
  return editor;
}

}  // namespace zy::ui
