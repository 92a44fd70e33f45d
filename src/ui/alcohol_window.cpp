/*
 * Builds the alcohol calculator on the shared calculator base: one group with two gravity fields,
 * each with its SG value shown beside it, and a bold alcohol result. The group is then placed in
 * the window body and the construction is finished.
 */
#include "ui/alcohol_window.h"

#include <QGridLayout>
#include <QGroupBox>

namespace zy::ui {

AlcoholWindow::AlcoholWindow(Application& app, QWidget* main)
    : CalculatorWindow(app, app.alcoholForm(), main, kAlcoholCaption) {
  QGridLayout* g = nullptr;
  QGroupBox* group = Group("Расчет алкоголя по НП и КП", g);
  // Each gravity in °P, and right of it the same gravity as SG.
  auto gravity = [&](const QString& caption, const char* name, const char* spinner, const char* sg,
                     const QString& sgHint) {
    FieldRow(g, caption, name, spinner);
    QLabel* shown = Result(sg, false);
    shown->setToolTip(sgHint);
    shown->setAccessibleDescription(sgHint);
    // `FieldRow` has just appended the row, so `rowCount() - 1` is that row. Column 2 is the
    // group's stretching column.
    g->addWidget(shown, g->rowCount() - 1, 2);
  };
  gravity("Начальная плотность сусла, %Plato", "Edit1np", "UpDown1np", "Labelnp", "Начальная плотность, SG");
  gravity("Конечная плотность сусла, %Plato", "Edit1kp", "UpDown1kp", "Labelkp", "Конечная плотность, SG");
  Row(g, "Содержание алк., гр", Result("label1alc", true));

  Body()->addWidget(group, 0, 0);
  // Called last, after every widget of the window exists.
  Finish(kClientWidth, kClientHeight);
}

}  // namespace zy::ui
