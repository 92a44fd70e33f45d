#include "ui/control_binder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace zy::ui {

QColor ToQColor(Rgb rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

namespace {

// Sets the colour of an enabled widget; a disabled one keeps the style's greyed look.
void SetPaletteColour(QWidget* w, QPalette::ColorRole role, Rgb rgb) {
  QPalette p = w->palette();
  QColor wanted = rgb == kDefaultColour ? QApplication::palette(w).color(QPalette::Active, role) : ToQColor(rgb);
  if (p.color(QPalette::Active, role) == wanted && p.color(QPalette::Inactive, role) == wanted) return;
  p.setColor(QPalette::Active, role, wanted);
  p.setColor(QPalette::Inactive, role, wanted);
  w->setPalette(p);
}

void SetComboItems(QComboBox* combo, const std::vector<std::string>& items) {
  bool same = combo->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < combo->count(); ++i)
    same = combo->itemText(i).toStdString() == items[static_cast<size_t>(i)];
  if (same) return;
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
    if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->isCheckable() && button->isChecked() != c.checked) {
      QSignalBlocker block(button);
      button->setChecked(c.checked);
    }
    if (!c.text.empty() && button->text() != text) button->setText(text);
  } else if (auto* slider = qobject_cast<QSlider*>(w)) {
    QSignalBlocker block(slider);
    if (slider->minimum() != c.minimum || slider->maximum() != c.maximum) slider->setRange(c.minimum, c.maximum);
    if (slider->value() != c.position) slider->setValue(c.position);
  } else if (c.background != kDefaultColour) {
    // A plain widget shows a colour (the swatch).
    SetPaletteColour(w, QPalette::Window, c.background);
  }
  c.selectText = false;
  if (w->isHidden() == c.visible && !w->isWindow()) w->setVisible(c.visible);
}

ControlBinder::ControlBinder(const ControlTable& controls, QWidget* root) {
  for (const auto& [name, control] : controls.entries()) {
    if (auto* w = root->findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<int>(name.size()))))
      bindings_.push_back({control, w});
  }
}

void ControlBinder::Add(Control* control, QWidget* widget) { bindings_.push_back({control, widget}); }

void ControlBinder::Refresh() {
  for (Binding& b : bindings_)
    if (b.widget) ApplyControl(*b.control, b.widget);
}

}  // namespace zy::ui
