/*
 * Builds the news line's look, passes a plain left click (one that leaves no selection) to the
 * clicked callback, and gives the box a context menu whose only item copies.
 */
#include "ui/news_box.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace zy::ui {

NewsBox::NewsBox(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("RichAdv");
  setAccessibleName("Новости сайта");
  setReadOnly(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setCursor(Qt::PointingHandCursor);
  QPalette p = palette();
  p.setColor(QPalette::Base, p.color(QPalette::Window));
  p.setColor(QPalette::Text, QColor(0x00, 0x80, 0x00));
  setPalette(p);
  QFont f = font();
  f.setPixelSize(13);
  setFont(f);
}

void NewsBox::SetLines(const QString& text) {
  // Setting the same text again would drop the brewer's selection, so the text is replaced only
  // when it differs.
  if (toPlainText() != text) setPlainText(text);
}

void NewsBox::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  // The base class handles the release first, so the selection is final; a release that ends a
  // drag-selection is not a click.
  if (event->button() == Qt::LeftButton && !textCursor().hasSelection() && clicked) clicked();
}

void NewsBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction("Копировать");
  copy->setObjectName("N23");
  // The copy item is greyed out while nothing is selected.
  copy->setEnabled(textCursor().hasSelection());
  connect(copy, &QAction::triggered, this, &QPlainTextEdit::copy);
  menu.exec(event->globalPos());
}

}  // namespace zy::ui
