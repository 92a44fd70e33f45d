/*
 * Lays out the carbonation calculator over the model from `app.carbonationForm()`: three groups of
 * input rows and result labels, and a read-only table of carbonation levels by style. Each `Group`
 * call points `g` at the new group's grid, so the `FieldRow` and `Row` calls after it land in that
 * group. The groups and the table then fill a two-by-two grid in `Body()`, and `Finish` is called
 * last with the window's fixed client size.
 */
#include "ui/carbonation_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace zy::ui {

namespace {

// The carbonation levels by style: a read-only table of two columns.
QWidget* StyleTable() {
  // Zero margins keep the underlined title flush with the edges of its grid cell.
  auto* box = new QWidget;
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(Q(kCarbonationTableTitle));
  QFont underlined = title->font();
  underlined.setUnderline(true);
  title->setFont(underlined);
  v->addWidget(title);
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAccessibleName(Q(kCarbonationTableTitle));
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(4);
  int row = 0;
  // Rows follow the order of `kCarbonationByStyle`: the style goes in column 0 and its volumes in
  // column 1.
  for (const auto& [style, volumes] : kCarbonationByStyle) {
    grid->addWidget(new QLabel(Q(style)), row, 0);
    grid->addWidget(new QLabel(Q(volumes)), row, 1);
    ++row;
  }
  v->addWidget(frame);
  // The stretch keeps the title and table at the top when the cell is taller than they are.
  v->addStretch(1);
  return box;
}

}  // namespace

CarbonationWindow::CarbonationWindow(Application& app, QWidget* main)
    : CalculatorWindow(app, app.carbonationForm(), main, kCarbonationCaption) {
  QGridLayout* g = nullptr;
  QGroupBox* krausen = Group("Расчет Кройзена (карбонизация суслом)", g);
  FieldRow(g, "Размер партии, л", "Edit2part", "UpDown5");
  FieldRow(g, "Уровень карбонизации, СО²", "Edit1co", "UpDown1");
  FieldRow(g, "НП праймера, %Plato", "Edit4np", "UpDown2");
  FieldRow(g, "КП сброженного сусла, %Plato", "Edit5kp", "UpDown3");
  Row(g, "Необходимый объем праймера, л", Result("label3kro", true));
  Row(g, "Размер партии с учетом праймера, л", Result("label3part", true));

  QGroupBox* sugar = Group("Расчет карбонизации сбраживаемыми сахарами", g);
  FieldRow(g, "Размер партии, л", "Edit2dext", "UpDown7");
  FieldRow(g, "Уровень карбонизации, СО²", "Edit1codext", "UpDown8");
  Row(g, "Необходимо глюкозы/фруктозы, гр", Result("Label3dext", true));
  // The stretch goes on the empty row after the last one. The sugar group shares grid row 0 with
  // the taller krausen group, so its three rows stay at the top rather than spreading out.
  g->setRowStretch(g->rowCount(), 1);

  QGroupBox* keg = Group("Карбонизация давлением", g);
  FieldRow(g, "Температура в кеге", "Edit1temp", "UpDown4");
  FieldRow(g, "Уровень карбонизации, СО²", "Edit2co", "UpDown6");
  Row(g, "Необходимое давление, bar", Result("Label12", true));
  Row(g, "Необходимое давление, psi", Result("Label15", true));

  QGridLayout* layout = Body();
  layout->addWidget(krausen, 0, 0);
  layout->addWidget(sugar, 0, 1);
  // `AlignTop` keeps the keg group at its own height instead of stretching to the height of the
  // style table beside it.
  layout->addWidget(keg, 1, 0, Qt::AlignTop);
  layout->addWidget(StyleTable(), 1, 1);
  Finish(kClientWidth, kClientHeight);
}

}  // namespace zy::ui
