/*
 * Carries model `Control` state into Qt widgets and menu actions, and carries typed text back
 * through `TextField`. `ControlBinder` resolves each control's name to an object once, when it is
 * constructed, and holds it through a `QPointer`. `Refresh` then hands each pair to the
 * `ApplyControl` overload for widgets or for actions. `ApplyControl` writes only values that
 * differ, and it blocks signals on combo boxes, checkable buttons and sliders so these writes do
 * not come back as the brewer's own changes.
 */
#include "ui/control_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace zy::ui {

// `Rgb` packs red in bits 16–23, green in 8–15 and blue in 0–7; for example, 0x336699 gives red
// 0x33, green 0x66 and blue 0x99.
QColor ToQColor(Rgb rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString CaptionText(const std::string& text) { return QString::fromStdString(text).replace('&', "&&"); }

QLineEdit* TextField(Control& control, const QString& name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  Control* c = &control;
  // `textEdited` fires only for typing, not for `setText`, so `ApplyControl` writing the text
  // never loops back into the control. Because `edit` is the context object, the connection ends
  // with the widget.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [c](const QString& text) { c->text = text.toStdString(); });
  return edit;
}

namespace {

// Sets the colour of an enabled widget; a disabled one keeps the style's greyed look.
void SetPaletteColour(QWidget* w, QPalette::ColorRole role, Rgb rgb) {
  QPalette p = w->palette();
  // `kDefaultColour` restores the application palette's colour for the role. Only the Active and
  // Inactive groups are set, which leaves the Disabled group to the style.
  QColor wanted = rgb == kDefaultColour ? QApplication::palette(w).color(QPalette::Active, role) : ToQColor(rgb);
  // Returning early when nothing changed avoids a palette change, and its repaint, on every
  // `Refresh`.
  if (p.color(QPalette::Active, role) == wanted && p.color(QPalette::Inactive, role) == wanted) return;
  p.setColor(QPalette::Active, role, wanted);
  p.setColor(QPalette::Inactive, role, wanted);
  w->setPalette(p);
}

void SetComboItems(QComboBox* combo, const std::vector<std::string>& items) {
  // Any difference in count or in any item's text rebuilds the whole list.
  bool same = combo->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < combo->count(); ++i)
    same = combo->itemText(i).toStdString() == items[static_cast<size_t>(i)];
  if (same) return;
  // Without the blocker, `clear` and `addItem` would emit index-change signals into the window's
  // handlers.
  QSignalBlocker block(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
}

}  // namespace

void ApplyControl(Control& c, QWidget* w) {
  QString text = QString::fromStdString(c.text);
  if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (edit->text() != text) edit->setText(text);
    // `selectText` is a one-shot request: it is cleared below for every kind of widget, so
    // selection happens only on the first `Refresh` after the model asks for it.
    if (c.selectText) edit->selectAll();
    SetPaletteColour(edit, QPalette::Base, c.background);
    SetPaletteColour(edit, QPalette::Text, c.fontColour);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text() != text) label->setText(text);
    SetPaletteColour(label, QPalette::WindowText, c.fontColour);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    SetComboItems(combo, c.items);
    QSignalBlocker block(combo);
    if (combo->currentIndex() != c.itemIndex) combo->setCurrentIndex(c.itemIndex);
    // The edit text is set after the index, because changing the index rewrites the edit text of
    // an editable box.
    if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
    // A box the brewer only picks from shows the start of a long name, not its end.
    if (QLineEdit* line = combo->lineEdit(); line && line->isReadOnly() && line->cursorPosition() != 0)
      line->setCursorPosition(0);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // Only checkable buttons take `checked`, and the blocker stops `toggled` from reaching
    // handlers during this write.
    if (button->isCheckable() && button->isChecked() != c.checked) {
      QSignalBlocker block(button);
      button->setChecked(c.checked);
    }
    if (QString caption = CaptionText(c.text); button->text() != caption) button->setText(caption);
  } else if (auto* slider = qobject_cast<QSlider*>(w)) {
    QSignalBlocker block(slider);
    // The range is set before the value because `setValue` clamps to the current range. For
    // example, position 50 set while the maximum is still 10 would become 10.
    if (slider->minimum() != c.minimum || slider->maximum() != c.maximum) slider->setRange(c.minimum, c.maximum);
    if (slider->value() != c.position) slider->setValue(c.position);
  } else if (c.background != kDefaultColour) {
    // A plain widget shows a colour (the swatch).
    SetPaletteColour(w, QPalette::Window, c.background);
  }
  c.selectText = false;
  // `isHidden() == visible` means the state differs. Top-level windows are skipped, so a control
  // bound to the window itself does not show or hide it.
  if (w->isHidden() == c.visible && !w->isWindow()) w->setVisible(c.visible);
}

void ApplyControl(Control& c, QAction* a) {
  if (QString caption = CaptionText(c.text); a->text() != caption) a->setText(caption);
  if (a->isEnabled() != c.enabled) a->setEnabled(c.enabled);
  if (a->isVisible() != c.visible) a->setVisible(c.visible);
  if (a->isCheckable() && a->isChecked() != c.checked) {
    QSignalBlocker block(a);
    a->setChecked(c.checked);
  }
}

ControlBinder::ControlBinder(const ControlTable& controls, QWidget* root) {
  for (const auto& [name, control] : controls.entries()) {
    QString objectName = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    // The root is checked first, so a control named after the window binds to the window.
    // Otherwise a descendant widget is searched for, then an action.
    QObject* target = root->objectName() == objectName ? root : root->findChild<QWidget*>(objectName);
    if (!target) target = root->findChild<QAction*>(objectName);
    Q_ASSERT_X(target, "ControlBinder", qPrintable(root->objectName() + " has no widget named " + objectName));
    // In builds without the assertion, a name with no match is skipped and never refreshed.
    if (target) bindings_.push_back({control, target});
  }
}

void ControlBinder::Refresh() {
  for (Binding& b : bindings_) {
    // The `QPointer` turns null once its object is deleted; both casts then fail and that binding
    // is skipped.
    if (auto* w = qobject_cast<QWidget*>(b.target))
      ApplyControl(*b.control, w);
    else if (auto* a = qobject_cast<QAction*>(b.target))
      ApplyControl(*b.control, a);
  }
}

}  // namespace zy::ui
