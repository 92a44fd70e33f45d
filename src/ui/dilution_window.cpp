/*
 * Builds the dilution calculator window as two grouped forms laid side by side. Each field is
 * bound to the dilution model by its control name and spin-box name through the CalculatorWindow
 * helpers, with read-only result rows under the fields.
 */
#include "ui/dilution_window.h"

#include <QGridLayout>
#include <QGroupBox>

namespace zy::ui {

DilutionWindow::DilutionWindow(Application& app, QWidget* main)
    : CalculatorWindow(app, app.dilutionForm(), main, kDilutionCaption) {
  // Group fills in g with the new group's grid, so the rows that follow land in that group until
  // the next Group call.
  QGridLayout* g = nullptr;
  QGroupBox* dilution = Group("Расчет разбавления сусла водой до желаемой плотности", g);
  FieldRow(g, "Текущий размер партии, л", "Edit2part", "UpDown1");
  FieldRow(g, "Текущая НП сусла, %Plato", "Edit1teknp", "UpDown3");
  FieldRow(g, "Желаемая НП сусла, %Plato", "Edit4jelnp", "UpDown2");
  Row(g, "Необходимое кол-во воды, л", Result("label3raj", true));
  Row(g, "Итоговый размер партии, л", Result("label3part", true));

  // The second group reuses g, so its rows go into this box and not the first.
  QGroupBox* boilOff = Group("Расчет плотности сусла при желаемом объема", g);
  FieldRow(g, "Текущий размер партии, л", "Edit2part2", "UpDown5");
  FieldRow(g, "Текущая НП сусла, %Plato", "Edit1teknp2", "UpDown6");
  FieldRow(g, "Желаемый размер партии, л", "Edit4jelpart", "UpDown4");
  Row(g, "Итоговая плотность, %Plato", Result("Label12itognp", true));
  Row(g, "Примерное время кипения, ч : м", Result("Label9time", true));

  QGridLayout* layout = Body();
  // Both groups are top-aligned in one body row, so the shorter one keeps its own height and is
  // not stretched to the taller one's.
  layout->addWidget(dilution, 0, 0, Qt::AlignTop);
  layout->addWidget(boilOff, 0, 1, Qt::AlignTop);
  Finish(kClientWidth, kClientHeight);
}

}  // namespace zy::ui
