/*
 * Builds a line edit with two stacked arrow buttons that report steps through the stepped signal,
 * and makes the Up and Down keys in the edit emit the same signal. A helper moves label buddies
 * onto the inner line edit, so that screen readers and mnemonics reach it.
 */
#include "ui/number_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zy::ui {

NumberField::NumberField(const QString& fieldName, const QString& spinnerName, QWidget* parent) : QWidget(parent) {
  edit_ = new QLineEdit(this);
  edit_->setObjectName(fieldName);
  arrows_ = new QWidget(this);
  arrows_->setObjectName(spinnerName);
  auto* up = new QToolButton(arrows_);
  auto* down = new QToolButton(arrows_);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  up->setAccessibleName("Больше");
  down->setAccessibleName("Меньше");
  for (QToolButton* b : {up, down}) {
    b->setFixedSize(16, 11);
    b->setAutoRepeat(true);
    // Auto-repeat keeps a held arrow stepping, and NoFocus keeps the keyboard focus in the line
    // edit when an arrow is clicked.
    b->setFocusPolicy(Qt::NoFocus);
  }
  auto* arrowsLayout = new QVBoxLayout(arrows_);
  arrowsLayout->setContentsMargins(0, 0, 0, 0);
  arrowsLayout->setSpacing(0);
  arrowsLayout->addWidget(up);
  arrowsLayout->addWidget(down);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(edit_);
  layout->addWidget(arrows_);
  connect(up, &QToolButton::clicked, this, [this] { emit stepped(true); });
  connect(down, &QToolButton::clicked, this, [this] { emit stepped(false); });
  // Focus given to the whole field, by tab order or a label's mnemonic, lands in the line edit.
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
  // Only a bare Up or Down steps the field (the keypad flag is allowed), and not while the arrows
  // are disabled or the edit is read-only; any other key goes on to the line edit.
  if (!arrow || (key->modifiers() & ~Qt::KeypadModifier) || !arrows_->isEnabled() || edit_->isReadOnly()) return false;
  emit stepped(key->key() == Qt::Key_Up);
  return true;
}

void NameNumberFieldsByTheirLabels(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    QWidget* buddy = label->buddy();
    // A buddy set on the whole field is moved to its line edit, which then takes both the focus
    // and the name.
    if (auto* field = qobject_cast<NumberField*>(buddy)) {
      buddy = field->edit();
      label->setBuddy(buddy);
    }
    // The label's text is used only for an edit sitting directly in a number field that has no
    // name yet, so names given elsewhere are kept.
    if (buddy && qobject_cast<NumberField*>(buddy->parentWidget()) && buddy->accessibleName().isEmpty())
      buddy->setAccessibleName(label->text());
  }
}

}  // namespace zy::ui
