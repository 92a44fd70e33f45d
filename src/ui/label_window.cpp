/*
 * Builds the label window from its model's control table, shows the label HTML in a preview and
 * prints a sheet of labels through a print preview. The views and the printed document refuse
 * every resource that is not a local file or a Qt resource. Buttons call model handlers by name
 * through Call. Print then checks the model's printRequested flag and hands a copy of the sheet
 * HTML to printPreview, which tests may replace. Refresh reloads the preview only when the model's
 * HTML has changed.
 */
#include "ui/label_window.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace zy::ui {

bool IsLocalResource(const QUrl& url) {
  QString scheme = url.scheme();
  // An empty scheme is a relative path such as "pic.png" and counts as local; http, https and
  // every other scheme are refused.
  return scheme.isEmpty() || scheme == "file" || scheme == "qrc";
}

LabelView::LabelView(QWidget* parent) : QTextBrowser(parent) {
  // Link clicks neither navigate in the view nor open anything.
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

QVariant LabelView::loadResource(int type, const QUrl& name) {
  // An empty variant leaves the resource unloaded, so the picture is simply missing.
  return IsLocalResource(name) ? QTextBrowser::loadResource(type, name) : QVariant();
}

LabelDocument::LabelDocument(const std::string& html, QObject* parent) : QTextDocument(parent) {
  setHtml(QString::fromStdString(html));
}

QVariant LabelDocument::loadResource(int type, const QUrl& name) {
  return IsLocalResource(name) ? QTextDocument::loadResource(type, name) : QVariant();
}

void PrintLabelSheet(const std::string& sheetHtml, QPrinter& printer) {
  LabelDocument sheet(sheetHtml);
  // Laid out on the printer's own page, the sheet prints as it is, without the page numbers added otherwise.
  sheet.documentLayout()->setPaintDevice(&printer);
  // The page size is in device pixels of the printer, so the HTML's widths scale to the printed
  // page.
  sheet.setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
  sheet.print(&printer);
}

LabelWindow::LabelWindow(Application& app, QWidget* main)
    : CalculatorWindow(app, app.labelForm(), main, kLabelCaption) {
  LabelForm& form = app.labelForm();
  auto* settings = new QGroupBox("Настройка этикетки");
  auto* grid = new QGridLayout(settings);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);
  const ControlTable& controls = form.controls();
  int row = 0;
  // Entries are taken in table order and paired into rows: an Edit1 entry puts a line edit at
  // column 0 of the current row, and the next CheckBox1 entry completes that row and moves on, so
  // each tick box must follow its line edit.
  for (const auto& [name, control] : controls.entries()) {
    if (name.rfind("Edit1", 0) == 0) {
      auto* edit = new QLineEdit;
      edit->setObjectName(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
      edit->setMinimumWidth(300);
      Control* c = control;
      // textEdited fires only for the user's edits, not for setText, and writes the text straight
      // into the model's control.
      connect(edit, &QLineEdit::textEdited, this, [c](const QString& text) { c->text = text.toStdString(); });
      grid->addWidget(edit, row, 0);
    } else if (name.rfind("CheckBox1", 0) == 0) {
      auto* tick = new QCheckBox(QString::fromStdString(control->text));
      std::string handler = std::string(name) + "Click";
      tick->setObjectName(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
      // The click handler's name is the control's name followed by "Click".
      connect(tick, &QCheckBox::clicked, this, [this, handler] { Call(handler); });
      // Each box names its field for screen readers; the comment's box has no caption of its own.
      auto* edit = static_cast<QLineEdit*>(grid->itemAtPosition(row, 0)->widget());
      edit->setAccessibleName(control->text.empty() ? "Комментарий" : QString::fromStdString(control->text));
      if (control->text.empty()) tick->setAccessibleName("Комментарий");
      grid->addWidget(tick, row, 1);
      ++row;
    }
  }
  // The build button goes under the last completed row.
  grid->addWidget(Button("Button2", "Сформировать", "Button2Click"), row, 0, Qt::AlignLeft);

  auto* printing = new QGroupBox("Предварительный просмотр");
  auto* printRow = new QHBoxLayout(printing);
  auto* print3 = new QPushButton("Печать 3x3");
  print3->setObjectName("Button3");
  connect(print3, &QPushButton::clicked, this, [this] { Print("Button3Click"); });
  auto* print4 = new QPushButton("Печать 3x4");
  print4->setObjectName("Button1");
  connect(print4, &QPushButton::clicked, this, [this] { Print("Button1Click"); });
  printRow->addWidget(print3);
  printRow->addWidget(print4);
  printRow->addStretch(1);

  preview_ = new LabelView;
  preview_->setObjectName("WebBrowser1prew");
  preview_->setFixedSize(305, 289);
  preview_->setAccessibleName("Этикетка");
  // The sheet's own view is kept out of sight: it only holds what is printed.
  auto* sheet = new LabelView(this);
  sheet->setObjectName("WebBrowser1");
  sheet->hide();

  auto* left = new QVBoxLayout;
  left->addWidget(settings);
  left->addWidget(printing);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(preview_);
  right->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(16);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  printPreview = [this](const std::string& html) {
    QPrinter printer(QPrinter::HighResolution);
    // The dialog is modal: the captured html reference stays valid for the whole of exec().
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle("Печать этикетки");
    // The dialog asks for pages again whenever its page setup changes, and each request lays the
    // sheet out anew.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&html](QPrinter* p) { PrintLabelSheet(html, *p); });
    dialog.exec();
  };
  Finish(kClientWidth, kClientHeight);
}

void LabelWindow::Refresh() {
  CalculatorWindow::Refresh();
  // Covers a Refresh that runs before preview_ has been created.
  if (!preview_) return;
  QString html = QString::fromStdString(app_.labelForm().preview.text);
  // shown_ starts null, so the first refresh always sets the HTML, even when it is empty;
  // identical HTML later is not loaded again.
  if (html == shown_ && !shown_.isNull()) return;
  shown_ = html;
  preview_->setHtml(html);
}

void LabelWindow::Print(const char* handler) {
  // The handler decides, by setting printRequested, whether there is a sheet to print.
  Call(handler);
  LabelForm& form = app_.labelForm();
  if (!form.printRequested) return;
  // The flag is cleared before the preview opens, so a later Print finds it unset unless its own
  // handler sets it again.
  form.printRequested = false;
  // A copy: the preview's event loop may run other handlers that build another sheet.
  std::string sheet = form.sheet.text;
  if (printPreview) printPreview(sheet);
}

}  // namespace zy::ui
