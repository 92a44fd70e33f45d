#pragma once
// The label window Form2printlabel ("Печать этикетки") over its model: the
// label's lines with their tick boxes, its preview, and the print preview of
// a sheet of labels. The label is the brewer's own HTML: it is shown by views
// that run no scripts and load nothing remote.

#include <QTextBrowser>
#include <QTextDocument>
#include <string>

#include "ui/calculator_window.h"

class QPrinter;

namespace zy::ui {

// Whether a label may load the resource at `url`: only the brewer's own files
// (a picture beside the recipe), never anything from the network.
bool IsLocalResource(const QUrl& url);

// A view of label HTML that loads nothing remote.
class LabelView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit LabelView(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
};

// A document of label HTML that loads nothing remote, for printing.
class LabelDocument : public QTextDocument {
  Q_OBJECT
 public:
  explicit LabelDocument(const std::string& html, QObject* parent = nullptr);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

// Prints a sheet of labels (LabelForm::SheetHtml) on `printer`, across the page's width.
void PrintLabelSheet(const std::string& sheetHtml, QPrinter& printer);

class LabelWindow : public CalculatorWindow {
  Q_OBJECT
 public:
  LabelWindow(Application& app, QWidget* main);
  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 610;

  // Shows the label's preview too.
  void Refresh() override;

  // Opens the print preview of a sheet; tests replace it.
  std::function<void(const std::string& sheetHtml)> printPreview;

 private:
  void Print(const char* handler);

  LabelView* preview_ = nullptr;
  QString shown_;
};

}  // namespace zy::ui
