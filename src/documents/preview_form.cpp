/*
 * Keeps the preview's report lines and mirrors them into the RichEdit1prn control after every
 * change; the window's named handlers reach the print, PDF, font size and close methods through
 * one lookup table built on first use.
 */
#include "documents/preview_form.h"

#include "platform/user_error.h"

namespace zy {

namespace {

const HandlerTable<PreviewForm>& Handlers() {
  static const HandlerTable<PreviewForm> table = {
      {"N1Click", &PreviewForm::N1Click},     {"SavePdfClick", &PreviewForm::SavePdfClick},
      {"N91Click", &PreviewForm::N91Click},   {"N101Click", &PreviewForm::N101Click},
      {"N111Click", &PreviewForm::N111Click}, {"N121Click", &PreviewForm::N121Click},
      {"N131Click", &PreviewForm::N131Click}, {"N141Click", &PreviewForm::N141Click},
      {"FormClose", &PreviewForm::FormClose},
  };
  return table;
}

}  // namespace

PreviewForm::PreviewForm(UserDialogs& dialogs) : dialogs_(dialogs) { controls_.Add("RichEdit1prn", &text_); }

void PreviewForm::ShowText() {
  text_.text.clear();
  // Lines are joined by '\n' with none after the last; their styles do not reach the control.
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text_.text += '\n';
    text_.text += lines_[i].text;
  }
}

void PreviewForm::AppendReport(const RecipeWorksheet& worksheet, std::string_view boilOffRate) {
  try {
    AppendRecipeReport(worksheet, boilOffRate, lines_);
  } catch (...) {
    ShowText();
    throw;
  }
  ShowText();
  shown = true;
}

void PreviewForm::SetLines(std::vector<ReportLine> lines) {
  lines_ = std::move(lines);
  ShowText();
}

void PreviewForm::N1Click() {
  // printer_ stays null until UsePrinter gives one.
  if (!printer_) throw UserError("Печать недоступна: программа запущена без принтеров");
  printer_->Print(lines_, fontSize_, std::string(kPrintJobName));
}

void PreviewForm::SavePdfClick() {
  if (!printer_) throw UserError("Сохранение в PDF недоступно: программа запущена без принтеров");
  // The recipe's name is the report's first bold line.
  std::string proposed = "Рецепт";
  for (const ReportLine& line : lines_) {
    if (line.style == ReportStyle::Bold) {
      if (!line.text.empty()) proposed = line.text;
      break;
    }
  }
  auto file = dialogs_.SaveFile(std::string(kPdfFilter), "pdf", proposed);
  // A cancelled dialog writes nothing.
  if (!file) return;
  printer_->SavePdf(lines_, fontSize_, *file);
}

void PreviewForm::SetFontSize(int points) { fontSize_ = points; }

void PreviewForm::FormClose() {
  lines_.clear();
  ShowText();
  shown = false;
}

bool PreviewForm::Call(std::string_view handler) { return CallHandler(*this, Handlers(), handler); }

std::vector<std::string_view> PreviewForm::HandlerNames() const { return HandlerNamesOf(Handlers()); }

}  // namespace zy
