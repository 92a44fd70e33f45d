/*
 * Builds the hydrometer and refractometer calculator window: two grouped forms bound to the
 * hydrometer model by control name, each with its own button that names its model click handler,
 * and a note beside the first group. The results are read-only rows filled by the model; nothing
 * is computed here.
 */
#include "ui/hydrometer_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace zy::ui {

HydrometerWindow::HydrometerWindow(Application& app, QWidget* main)
    : CalculatorWindow(app, app.hydrometerForm(), main, kHydrometerCaption) {
  QGridLayout* g = nullptr;
  QGroupBox* hydrometer = Group("Корректировка показаний ареометра", g);
  FieldRow(g, "Показания ареометра, %Plato", "Edit1", "UpDown5");
  FieldRow(g, "Калибровочная температура, °C", "Edit2", "UpDown1");
  FieldRow(g, "Температура жидкости, °C", "Edit3", "UpDown2");
  Row(g, "Скорректированные значения, %Plato", Result("label1", true));
  // rowCount() is the next free row, so the button sits under the last result, in the field
  // column.
  g->addWidget(Button("Button1", "Расчитать", "Button1Click"), g->rowCount(), 1, Qt::AlignLeft);

  auto* note = new QWidget;
  auto* noteLayout = new QVBoxLayout(note);
  // Zero margins line the note up with the edge of the neighbouring group.
  noteLayout->setContentsMargins(0, 0, 0, 0);
  auto* noteTitle = new QLabel(Q(kHydrometerNoteTitle));
  QFont underlined = noteTitle->font();
  underlined.setUnderline(true);
  noteTitle->setFont(underlined);
  auto* noteText = new QLabel(Q(kHydrometerNote));
  // The note can be selected with the mouse, for copying, but not edited.
  noteText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  noteLayout->addWidget(noteTitle);
  noteLayout->addWidget(noteText);
  noteLayout->addStretch(1);

  QGroupBox* refractometer = Group("Преобразование показаний рефрактометра", g);
  FieldRow(g, "Начальные показания реф-ра, %Plato", "Edit4", "UpDown3");
  FieldRow(g, "Конечные показания реф-ра, %Plato", "Edit6", "UpDown6");
  FieldRow(g, "Поправочный коэффициент", "Edit5", "UpDown4");
  Row(g, "Скорректированные знач. НП, %Plato", Result("Label10", true));
  Row(g, "Скорректированные знач. КП, %Plato", Result("Label14", true));
  Row(g, "Содержание алкоголя, %", Result("Label15", true));
  // As with the first group, the button goes under this group's last result.
  g->addWidget(Button("Button2", "Расчитать", "Button2Click"), g->rowCount(), 1, Qt::AlignLeft);

  QGridLayout* layout = Body();
  layout->addWidget(hydrometer, 0, 0);
  // The note takes the right column of the top row, and the refractometer group goes under the
  // hydrometer group in the left column.
  layout->addWidget(note, 0, 1, Qt::AlignTop);
  layout->addWidget(refractometer, 1, 0, Qt::AlignTop);
  Finish(kClientWidth, kClientHeight);
}

}  // namespace zy::ui
