// The main window's document commands: BeerXML import, the printable report
// and the HTML export.

#include "app/application.h"
#include "documents/beerxml_import.h"
#include "documents/html_export.h"
#include "platform/user_error.h"

namespace zy {

// Until this is called, N15Click refuses with a UserError.
void Application::UseDocumentSeams(Shell& shell, Clock& clock, ChartPicture& chartPicture, ReportPrinter& printer) {
  shell_ = &shell;
  clock_ = &clock;
  chartPicture_ = &chartPicture;
  // The same chart painter serves the site's share.
  site_.SetChartPicture(&chartPicture);
  previewForm_.UsePrinter(&printer);
}

void Application::Zymarta1261Click() {
  // As N12Click, with ImportBeerXml as the reading.
  if (!ConfirmLeavingRecipe()) return;
  auto path = dialogs_.OpenFile(std::string(kRecipeOpenFilter));
  if (!path) return;
  RunOpening(*path, [&] { ImportBeerXml(*path, worksheet_.deadVolume, worksheet_); });
}

void Application::btn2saveClick() {
  Run([&] { previewForm_.AppendReport(worksheet_, settingsForm_.boilOff.text); });
}

void Application::N15Click() {
  auto page = dialogs_.SaveFile(std::string(kHtmlFilter), "html", worksheet_.recipeName.text);
  if (!page) return;
  Run([&] {
    // Checked inside Run so the refusal shows in an error box; the save dialog has already been
    // answered by then.
    if (!shell_ || !clock_ || !chartPicture_) throw UserError("Экспорт в html недоступен: нечем нарисовать схему");
    ExportHtmlPage(worksheet_, settingsForm_.boilOff.text, *page, directory_, ExportStamp(clock_->Now()),
                   *chartPicture_);
    shell_->Open(page->string());
  });
}

}  // namespace zy
