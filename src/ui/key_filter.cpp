/*
 * Routes a QLineEdit's input through a model's key filter. Each printable key press and each
 * pasted or dropped character is offered to the press callback together with the text it would
 * land in, and what comes back is let through, swapped for another character or refused. The
 * release callback runs once for each keystroke released in this editor, and once after each paste
 * that came without keys. Every path that calls the model first copies the callback and watches
 * the editor with a QPointer, because the model may destroy both.
 */
#include "ui/key_filter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "platform/number_text.h"

namespace zy::ui {

char32_t ModelKey(const QKeyEvent* event) {
  switch (event->key()) {
    // Backspace and Enter are mapped before the modifier check, so they reach the model even with
    // Ctrl held.
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    default: break;
  }
  // Ctrl and Alt combinations are shortcuts, not typing: they get 0 and pass to the widget
  // unchanged.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  QString text = event->text();
  if (text.isEmpty() || !text.at(0).isPrint()) return 0;
  auto ucs4 = text.toUcs4();
  // Only the first code point is kept; toUcs4 joins surrogate pairs, so a character outside the
  // basic plane arrives whole.
  return ucs4.isEmpty() ? 0 : static_cast<char32_t>(ucs4.front());
}

std::string KeptText(const QLineEdit* edit) {
  QString text = edit->text();
  // For "12.5" with ".5" selected, the model sees "12".
  if (edit->hasSelectedText()) text.remove(edit->selectionStart(), edit->selectedText().size());
  return text.toStdString();
}

KeyFilter::KeyFilter(QLineEdit* edit, Press press, Release release)
    : QObject(edit), edit_(edit), press_(std::move(press)), release_(std::move(release)) {
  edit->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      // Recorded so that the matching release counts as a keystroke of this editor.
      pressed_.insert(static_cast<QKeyEvent*>(event)->key());
      return KeyPress(static_cast<QKeyEvent*>(event));
    // Losing focus forgets every held key, because their releases go to another widget.
    case QEvent::FocusOut: pressed_.clear(); return false;
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeat releases are skipped, so a key held down runs the release handler once, on its
      // real release.
      if (key->isAutoRepeat() || pressed_.erase(key->key()) == 0) return false;
      QPointer<QLineEdit> edit = edit_;
      Release release = release_;
      release();
      return !edit;  // a dead editor takes no more of the event
    }
    // The standard menu is shown with its paste rerouted through the filter.
    case QEvent::ContextMenu: ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos()); return true;
    case QEvent::MouseButtonRelease:
      // X11 pastes the mouse selection with the middle button.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
          !QApplication::clipboard()->supportsSelection() || edit_->isReadOnly())
        return false;
      if (InsertFiltered(QApplication::clipboard()->text(QClipboard::Selection))) ReleaseAfterPaste();
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (drop->source() == edit_ || !drop->mimeData()->hasText()) return false;  // moving its own text
      edit_->deselect();
      // The text goes where it was dropped, not at the old cursor.
      edit_->setCursorPosition(edit_->cursorPositionAt(drop->position().toPoint()));
      drop->acceptProposedAction();
      if (InsertFiltered(drop->mimeData()->text())) ReleaseAfterPaste();
      return true;
    }
    default: return false;
  }
}

bool KeyFilter::KeyPress(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    // The key's release follows and runs the model's key release.
    if (!edit_->isReadOnly()) InsertFiltered(QApplication::clipboard()->text());
    return true;
  }
  char32_t typed = ModelKey(event);
  if (typed == 0) return false;  // navigation and editing keys pass as they are
  QPointer<QLineEdit> edit = edit_;
  Press press = press_;
  // press runs from a copy: if it deletes this filter, press_ would otherwise be destroyed while
  // running.
  char32_t entered = press(KeptText(edit), typed);
  if (!edit) return true;
  // Enter is swallowed unless passEnter_ is set, whatever the model returned.
  if (typed == kKeyEnter) return !passEnter_;
  if (entered == kKeyRefused) return true;
  if (entered != typed) {
    // The filter turned the key into another character ("," into ".").
    edit->insert(QString::fromUcs4(&entered, 1));
    return true;
  }
  // The key came back unchanged, so the widget types it itself.
  return false;
}

bool KeyFilter::InsertFiltered(const QString& text) {
  QPointer<QLineEdit> edit = edit_;
  Press press = press_;
  for (char32_t c : text.toUcs4()) {
    if (c < U' ') continue;  // line breaks and other control characters are no keys
    char32_t entered = press(KeptText(edit), c);
    if (!edit) return false;
    // Refusal, Enter and Backspace are not characters, so nothing is inserted for them.
    if (entered != kKeyRefused && entered != kKeyEnter && entered != kKeyBackspace)
      edit->insert(QString::fromUcs4(&entered, 1));
  }
  return true;
}

void KeyFilter::ReleaseAfterPaste() {
  Release release = release_;
  release();
}

void KeyFilter::ShowContextMenu(const QPoint& globalPos) {
  // The menu belongs to the caller; WA_DeleteOnClose frees it once closed, since popup does not
  // wait.
  QPointer<QMenu> menu = edit_->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The menu's own paste, known by its shortcut shown after a tab, would bypass the filter.
  QString pasteKeys = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (!action->text().endsWith(pasteKeys)) continue;
    // Every slot on triggered is cut, the menu's own paste included, before the filtered paste is
    // connected.
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this] {
      if (InsertFiltered(QApplication::clipboard()->text())) ReleaseAfterPaste();
    });
  }
  menu->popup(globalPos);
}

}  // namespace zy::ui
