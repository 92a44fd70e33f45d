/*
 * Builds the water calculator's window on CalculatorWindow. An input grid holds the hydromodule
 * field with its spinner and the batch-size field. A group holds six result labels, with the total
 * in bold. Both are placed in the base class's body, and Finish gives the window its fixed client
 * size.
 */
#include "ui/water_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace zy::ui {

WaterWindow::WaterWindow(Application& app, QWidget* main)
    : CalculatorWindow(app, app.waterForm(), main, kWaterCaption) {
  auto* inputs = new QGridLayout;
  inputs->setHorizontalSpacing(12);
  inputs->setVerticalSpacing(8);
  FieldRow(inputs, "Гидромодуль, л/кг", "Edit1gm", "UpDown5");
  QLineEdit* batch = ShownField("Edit2part");
  batch->setToolTip("Размер партии после кипячения");
  batch->setAccessibleDescription("Размер партии после кипячения");
  Row(inputs, "Размер партии, л", batch);

  auto* results = new QGroupBox("Расчет воды ");
  auto* grid = new QGridLayout(results);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(10);
  grid->setContentsMargins(16, 16, 16, 16);
  Row(grid, "Вода на затирание, л", Result("Labelz", false));
  Row(grid, "Вода на промывку, л", Result("Labelp", false));
  QLabel* total = Result("Labeli", true);
  Row(grid, "Итого необходимо воды, л", total);
  // The total's caption is bold like its figure.
  QFont bold = total->font();
  // This relies on Row having just put the total's caption at column 0 of the grid's last row, so
  // any row added between Row and this line would change which label turns bold.
  static_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget())->setFont(bold);
  Row(grid, "Впитает солод, л", Result("Labelv", false));
  Row(grid, "Выкипит при варке, л", Result("Labelu", false));
  Row(grid, "Несливаемый объем (брух), л", Result("Labelbruh", false));

  QGridLayout* layout = Body();
  layout->addLayout(inputs, 0, 0);
  layout->addWidget(results, 1, 0);
  Finish(kClientWidth, kClientHeight);
}

}  // namespace zy::ui
