/*
 * Shows the preview model's report lines in a text edit, appending only the lines the model gained
 * since the last refresh, and sends the brewer's edits back to the model as lines. Menu actions
 * run model handlers through CallModel, and the window refreshes after each call while it still
 * exists. The filling_ flag tells program changes apart from typed ones, and scrolling to a new
 * report waits for the event loop.
 */
#include "ui/preview_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/model_door.h"
#include "ui/qt_text.h"
#include "ui/report_printer.h"
#include "ui/tool_window.h"

namespace zy::ui {

PreviewWindow::PreviewWindow(Application& app, QWidget* main) : app_(app) {
  setObjectName("Form2exp");
  setWindowTitle(Q(kPreviewCaption));
  PreviewForm& form = app_.previewForm();

  auto* bar = new QMenuBar(this);
  QAction* print = bar->addAction("Печать");
  print->setObjectName("N1");
  connect(print, &QAction::triggered, this, [this] { Handle([this] { app_.previewForm().N1Click(); }); });
  QAction* pdf = bar->addAction("Сохранить в PDF…");
  pdf->setObjectName("SavePdf");
  connect(pdf, &QAction::triggered, this, [this] { Handle([this] { app_.previewForm().SavePdfClick(); }); });
  QMenu* sizeMenu = bar->addMenu("Размер шрифта");
  auto* group = new QActionGroup(this);
  for (int size = kFirstFontSize; size <= kLastFontSize; ++size) {
    QAction* item = sizeMenu->addAction(QString::number(size));
    item->setObjectName(QString("N%1").arg(size * 10 + 1));  // N91 … N141
    item->setCheckable(true);
    group->addAction(item);
    // The handler name is built from the size, so size 9 gives N91Click, and it is passed to the
    // model's Call.
    std::string handler = "N" + std::to_string(size * 10 + 1) + "Click";
    connect(item, &QAction::triggered, this, [this, handler] { Handle([&] { app_.previewForm().Call(handler); }); });
    sizes_.emplace_back(size, item);
  }

  text_ = new QTextEdit;
  text_->setObjectName("RichEdit1prn");
  text_->setAccessibleName("Рецепт для печати");
  text_->setAcceptRichText(false);  // pasted text takes the report's look
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->document()->setDefaultFont(ReportFont(form.fontSize()));
  connect(text_, &QTextEdit::textChanged, this, [this] {
    // Changes made while Refresh fills the text are skipped. A typed edit replaces the model's
    // lines and counts them as shown, so the next Refresh does not append them again.
    if (filling_) return;
    app_.previewForm().SetLines(ReportLinesOf(*text_->document()));
    shownLines_ = app_.previewForm().lines().size();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(text_);
  MakeToolWindow(this, main, kClientWidth, kClientHeight + bar->sizeHint().height());
  Refresh();
}

void PreviewWindow::Handle(const std::function<void()>& handler) {
  CallModel(app_, this, handler, [this] { Refresh(); });
}

void PreviewWindow::Refresh() {
  const PreviewForm& form = app_.previewForm();
  filling_ = true;
  // Fewer model lines than are shown means the model was emptied or shortened, so the text starts
  // over. For example, with 40 lines shown and 0 in the model, the text is cleared and nothing is
  // appended.
  if (form.lines().size() < shownLines_) {
    text_->clear();
    shownLines_ = 0;
  }
  if (form.lines().size() > shownLines_) {
    AppendReportLines(*text_->document(), form.lines(), shownLines_);
    firstNewLine_ = static_cast<int>(shownLines_);
    shownLines_ = form.lines().size();
    // A hidden window scrolls from showEvent instead. The zero-time timer lets the new text lay
    // out before the scroll.
    if (isVisible()) QTimer::singleShot(0, this, [this] { ShowFirstNewLine(); });
  }
  QFont font = ReportFont(form.fontSize());
  // The font is set only when it differs, so an unchanged size does not reformat the whole
  // document.
  if (text_->document()->defaultFont() != font) text_->document()->setDefaultFont(font);
  for (auto& [size, item] : sizes_) item->setChecked(size == form.fontSize());
  filling_ = false;
}

void PreviewWindow::ShowFirstNewLine() {
  if (firstNewLine_ < 0) return;
  // From the end back to the new report's first line, which the text then shows at its top.
  text_->moveCursor(QTextCursor::End);
  text_->ensureCursorVisible();
  text_->setTextCursor(QTextCursor(text_->document()->findBlockByNumber(firstNewLine_)));
  text_->ensureCursorVisible();
  // Reset so that a later show does not jump back to this report.
  firstNewLine_ = -1;
}

void PreviewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QTimer::singleShot(0, this, [this] { ShowFirstNewLine(); });
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
  Handle([this] { app_.previewForm().FormClose(); });
  // The window closes whatever FormClose does.
  event->accept();
}

}  // namespace zy::ui
