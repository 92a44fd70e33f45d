#include "ui/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/number_text.h"

namespace zy::ui {

char32_t ModelKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    default: break;
  }
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  QString text = event->text();
  if (text.isEmpty() || !text.at(0).isPrint()) return 0;
  auto ucs4 = text.toUcs4();
  return ucs4.isEmpty() ? 0 : static_cast<char32_t>(ucs4.front());
}

KeyFilter::KeyFilter(QLineEdit* edit, Press press, Release release)
    : QObject(edit), edit_(edit), press_(std::move(press)), release_(std::move(release)) {
  edit->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    char32_t typed = ModelKey(key);
    if (typed == 0) return false;  // navigation and editing keys pass as they are
    char32_t entered = press_(typed);
    if (typed == kKeyEnter) return !passEnter_;
    if (entered == kKeyRefused) return true;
    if (entered != typed) {
      // The filter turned the key into another character ("," into ".").
      edit_->insert(QString::fromUcs4(&entered, 1));
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
    release_();
  }
  return false;
}

}  // namespace zy::ui
