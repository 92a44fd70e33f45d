// zymarta-screenshots OUTDIR: renders every window of the program offscreen to PNG
// files, in the states a brewer meets them, for a look at what the program shows.

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "chartpaint/chart_painter.h"
#include "documents/html_export.h"
#include "documents/recipe_document.h"
#include "platform/console_dialogs.h"
#include "platform/text_file.h"
#include "ui/desktop.h"

namespace {

class NoShell : public zy::Shell {
 public:
  void Open(const std::string&) override {}
};

void Save(QWidget* w, const QString& dir, const QString& name) {
  if (!w->isVisible()) w->show();
  QApplication::processEvents();
  QString file = dir + "/" + name + ".png";
  if (!w->grab().save(file)) std::cerr << "cannot write " << file.toStdString() << '\n';
  std::cout << file.toStdString() << '\n';
}

// A program directory with the given settings file lines and the example library.
QString ProgramDir(QTemporaryDir& tmp, const char* name, bool ebc) {
  QString dir = tmp.path() + "/" + name;
  QDir().mkpath(dir);
  std::vector<std::string> settings = zy::DefaultSettingsLines();
  if (ebc) settings.back().replace(settings.back().find("<srmebc>srm"), 11, "<srmebc>ebc");
  zy::WriteCp1251Lines((dir + "/ZySettings.xml").toStdString(), settings);
  std::filesystem::copy_file(ZY_EXAMPLES "/ZyData.xml", (dir + "/ZyData.xml").toStdString());
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  zy::ui::ApplyProgramLook();
  QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "build/screenshots";
  QDir().mkpath(out);
  QTemporaryDir tmp;
  zy::ConsoleDialogs dialogs;
  zy::MemoryCredentialStore credentials;
  NoShell shell;
  std::filesystem::path example = ZY_EXAMPLES "/amber-ale.xml";

  {
    QString dir = tmp.path() + "/empty";
    QDir().mkpath(dir);
    zy::ui::Desktop d(dir.toStdString(), dialogs, credentials, shell);
    Save(d.main.get(), out, "main-empty");
    Save(d.settings.get(), out, "settings");
    Save(d.help.get(), out, "help");
  }
  for (bool ebc : {false, true}) {
    zy::ui::Desktop d(ProgramDir(tmp, ebc ? "ebc" : "srm", ebc).toStdString(), dialogs, credentials, shell);
    d.app.Run([&] { zy::LoadRecipeDocument(example, d.app.worksheet().deadVolume, d.app.worksheet()); });
    if (!ebc) {
      // The finder with a recipe that fits its own style and misses others.
      d.app.referenceEditor().StyleFinder();
      d.RefreshAll();
      Save(d.reference.get(), out, "style-finder");
      const char* listings[] = {"reference-styles", "reference-grains", "reference-hops", "reference-yeasts",
                                "reference-miscs"};
      void (zy::ReferenceEditor::*commands[])() = {&zy::ReferenceEditor::N6Click, &zy::ReferenceEditor::N7Click,
                                                   &zy::ReferenceEditor::N8Click, &zy::ReferenceEditor::N9Click,
                                                   &zy::ReferenceEditor::N10Click};
      for (int i = 0; i < 5; ++i) {
        (d.app.referenceEditor().*commands[i])();
        d.RefreshAll();
        Save(d.reference.get(), out, listings[i]);
      }
      d.reference->close();
    }
    if (!ebc) {
      // The mash window with the first saved scheme loaded, and its chart alone.
      d.app.Button1Click();
      d.app.Run([&] { d.app.mashForm().FormActivate(); });
      d.app.Run([&] { d.app.mashForm().LoadScheme(1); });
      d.RefreshAll();
      Save(d.mash.get(), out, "mash-window");
      zy::SaveMashChartPng(d.app.mash().chart, (out + "/mash-chart.png").toStdString());
      d.mash->close();
      d.app.Run([&] { zy::LoadRecipeDocument(example, d.app.worksheet().deadVolume, d.app.worksheet()); });
    }
    if (!ebc) {
      // The controller export window over the example recipe.
      d.main->showController();
      Save(d.controller.get(), out, "controller-export");
      d.controller->close();
      // The brewing calculators, opened on the example recipe as the main window's items open them.
      for (const char* name : {"Form2wtr", "Form2karb", "Form2razb", "Form1Calibr", "Form2alc", "Form2printlabel"}) {
        d.ShowCalculator(name);
        Save(d.calculator(name), out, QString("calculator-") + name);
        d.calculator(name)->hide();
      }
    }
    // A neighbouring style: the colour leaves its range and is marked.
    d.app.Run([&] { d.app.worksheet().cb1stylesSelect(1); });
    d.RefreshAll();
    Save(d.main.get(), out, ebc ? "main-recipe-ebc" : "main-recipe");
    if (ebc) continue;
    // The preview with the recipe's report; the recipe's web page with its chart
    // in OUTDIR/temp, for scripts/screenshots to show in a browser.
    d.main->printRecipe();
    Save(d.preview.get(), out, "preview");
    d.preview->close();
    zy::PaintedChartPicture painter;
    d.app.Run([&] {
      zy::ExportHtmlPage(d.app.worksheet(), d.app.settingsForm().boilOff.text,
                         (out + "/recipe-page.html").toStdString(), std::filesystem::absolute(out.toStdString()),
                         "210801130509", painter);
    });
    d.app.worksheet().SetDryHopView(true);
    d.RefreshAll();
    Save(d.main.get(), out, "main-recipe-dryhops");
    d.app.worksheet().SetDryHopView(false);
    d.app.worksheet().SetFixedCalculation(true);
    d.app.worksheet().batchSize.text = "25";
    d.app.Run([&] { d.app.worksheet().FieldKeyPress(zy::Field::BatchSize, 13); });
    d.RefreshAll();
    Save(d.main.get(), out, "main-fixed");
  }
  {
    // The recipe as a whole: a change to undo, the recent recipes, the question on closing.
    QString dir = ProgramDir(tmp, "session", false);
    zy::ui::Desktop d(dir.toStdString(), dialogs, credentials, shell);
    std::filesystem::path wheat = (dir + "/Пшеничное & пряное.xml").toStdString();
    d.app.Run([&] { zy::WriteRecipeDocument(wheat, d.app.worksheet()); });
    d.app.recent().Add(wheat);
    d.session->Open(example);
    d.app.Run([&] { d.app.worksheet().SpinnerClick(zy::Field::BoilTime, true); });
    d.RefreshAll();
    d.Show();
    // A menu shown open under its place in the main window.
    auto menuShot = [&](QMenu* menu, QPoint at, const char* name) {
      menu->popup(d.main->mapToGlobal(at));
      QApplication::processEvents();
      QPixmap shot = d.main->grab();
      QPainter painter(&shot);
      painter.drawPixmap(at, menu->grab());
      painter.end();
      QString file = out + "/" + name + ".png";
      shot.save(file);
      std::cout << file.toStdString() << '\n';
      menu->hide();
    };
    QMenuBar* bar = d.main->menuBar();
    menuShot(d.session->editMenu(), bar->actionGeometry(d.session->editMenu()->menuAction()).bottomLeft(), "menu-edit");
    QMenu* file = bar->actions().front()->menu();
    QPoint fileAt = bar->actionGeometry(file->menuAction()).bottomLeft();
    file->popup(d.main->mapToGlobal(fileAt));
    QApplication::processEvents();
    QPoint recentAt = fileAt + file->actionGeometry(d.session->recentMenu()->menuAction()).topRight();
    QPixmap shot = d.main->grab();
    {
      QPainter painter(&shot);
      painter.drawPixmap(fileAt, file->grab());
      d.session->recentMenu()->popup(d.main->mapToGlobal(recentAt));
      QApplication::processEvents();
      painter.drawPixmap(recentAt, d.session->recentMenu()->grab());
    }
    shot.save(out + "/menu-recent.png");
    std::cout << (out + "/menu-recent.png").toStdString() << '\n';
    d.session->recentMenu()->hide();
    file->hide();
    zy::ui::QtDialogs boxes;
    boxes.setParent(d.main.get());
    QTimer::singleShot(300, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        Save(box, out, "question-unsaved");
        box->close();
      }
    });
    boxes.YesNoCancel("Сохранить изменения в рецепте «" + d.app.worksheet().recipeName.text + "»?");
    Save(d.main.get(), out, "main-unsaved");
  }
  return 0;
}
