/*
 * Gives the program's tables a header that paints each caption itself, 2 px in, on the model's
 * column colour, and a filter that shows cut cell or caption text as a tooltip. It also provides a
 * fitter that shrinks the header font until every caption fits its column. SetUpTableLook installs
 * the header, the filter and the row and header heights, then fits the font once. FitHeaderFont
 * must be called again whenever captions or column widths change. CellDelegate keeps a cell editor
 * open while focus leaves it for a modal widget.
 */
#include "ui/table_look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolTip>

namespace zy::ui {

namespace {

// Captions start 2 px from the cell's edge, as the tables always drew them.
constexpr int kCaptionPadding = 2;
// The captions' usual size and the smallest one still read comfortably.
constexpr double kCaptionPoints = 8;
constexpr double kSmallestCaptionPoints = 6;

// Room for text in a cell of `width` pixels: the item delegate's margin on each side.
int CellTextRoom(const QTableView* view, int width) {
  // The margin is the style's focus-frame margin plus one pixel on each side; with a metric of 3,
  // a 100 px cell leaves 100 - 2*4 = 92 px for text.
  int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  return width - 2 * margin;
}

// This matches the draw rectangle in paintSection, which starts kCaptionPadding in and loses 1 px
// on the right, so a 60 px column leaves 57 px.
int CaptionRoom(int width) { return width - kCaptionPadding - 1; }

bool Fits(const QFontMetrics& metrics, const QString& text, int room) {
  return metrics.horizontalAdvance(text) <= room;
}

// A header line drawn as the tables always had it: each caption 2 px from the
// cell's edge in the header's own font, on the colour the model gives its
// column, if any.
class CaptionHeader : public QHeaderView {
 public:
  explicit CaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  // The style draws only the bare section; the background overlay stops 1 px short of the right
  // and bottom edges, and the caption is drawn here with the header's font.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    if (!rect.isValid()) return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = section;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    QVariant background = model()->headerData(section, Qt::Horizontal, Qt::BackgroundRole);
    if (background.canConvert<QBrush>()) painter->fillRect(rect.adjusted(0, 0, -1, -1), background.value<QBrush>());
    painter->save();
    painter->setFont(font());
    // A disabled table's captions take the disabled palette's text colour, so they grey out with
    // the table.
    painter->setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter->drawText(rect.adjusted(kCaptionPadding, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString());
    painter->restore();
  }
};

// Shows the whole text of a cut cell (on the table's viewport) or caption (on its header's) as a tooltip.
class CutTextTips : public QObject {
 public:
  explicit CutTextTips(QTableView* view) : QObject(view), view_(view) {
    view->viewport()->installEventFilter(this);
    view->horizontalHeader()->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QString text;
    QRect rect;
    QHeaderView* header = view_->horizontalHeader();
    if (watched == view_->viewport()) {
      QModelIndex index = view_->indexAt(help->pos());
      if (index.isValid()) {
        text = index.data(Qt::DisplayRole).toString();
        rect = view_->visualRect(index);
        // Text that fits is cleared, so that no tooltip shows for it.
        if (Fits(QFontMetrics(view_->font()), text, CellTextRoom(view_, rect.width()))) text.clear();
      }
    } else if (watched == header->viewport()) {
      int section = header->logicalIndexAt(help->pos());
      if (section >= 0 && view_->model()) {
        text = view_->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        // This is the caption's area in the header viewport's coordinates, used as the region that
        // keeps the tooltip up.
        rect = QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
        if (Fits(QFontMetrics(header->font()), text, CaptionRoom(rect.width()))) text.clear();
      }
    } else {
      return false;
    }
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, static_cast<QWidget*>(watched), rect);
    }
    // Tooltip events are consumed even when no tooltip is shown, so that hideText removes a tip
    // left from another cell.
    return true;
  }

 private:
  QTableView* view_;
};

}  // namespace

bool CellDelegate::eventFilter(QObject* editor, QEvent* event) {
  // While a modal widget such as a message box is active, focus-out is not passed to the base
  // filter, which would commit the edit and close the editor.
  if (event->type() == QEvent::FocusOut && QApplication::activeModalWidget()) return false;
  return QStyledItemDelegate::eventFilter(editor, event);
}

void SetUpTableLook(QTableView* view, int rowHeight) {
  // The header is replaced first, so that the settings below apply to the CaptionHeader.
  view->setHorizontalHeader(new CaptionHeader(view));
  QHeaderView* header = view->horizontalHeader();
  view->verticalHeader()->hide();
  view->verticalHeader()->setMinimumSectionSize(rowHeight);
  view->verticalHeader()->setDefaultSectionSize(rowHeight);
  header->setFixedHeight(rowHeight);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setHighlightSections(false);
  view->setWordWrap(false);
  // The filter is a child of the view, so it lives exactly as long as the table.
  new CutTextTips(view);
  FitHeaderFont(view);
}

void FitHeaderFont(QTableView* view) {
  QHeaderView* header = view->horizontalHeader();
  QAbstractItemModel* model = view->model();
  QFont font = view->font();
  // The size steps down by 0.25 pt from 8; if even 6 pt leaves a caption too wide, the loop ends
  // with the font still set to 6. Hidden sections are skipped, and without a model the font stays
  // at 8.
  for (double points = kCaptionPoints; points >= kSmallestCaptionPoints; points -= 0.25) {
    font.setPointSizeF(points);
    QFontMetrics metrics(font);
    bool all = true;
    for (int section = 0; model && all && section < model->columnCount(); ++section) {
      if (header->isSectionHidden(section)) continue;
      QString caption = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
      all = Fits(metrics, caption, CaptionRoom(header->sectionSize(section)));
    }
    if (all) break;
  }
  // Comparing first leaves the header untouched when the fitted font is unchanged.
  if (header->font() != font) header->setFont(font);
}

}  // namespace zy::ui
