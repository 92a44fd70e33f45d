// zymarta-screenshots OUTDIR: renders every window of the program offscreen to PNG
// files, in the states a brewer meets them, for a look at what the program shows.

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "chartpaint/chart_painter.h"
#include "documents/html_export.h"
#include "documents/recipe_document.h"
#include "platform/console_dialogs.h"
#include "platform/text_file.h"
#include "site/recipe_database.h"
#include "ui/desktop.h"

namespace {

// Ignores every request to open an address, so no outside program is started while shots are
// taken.
class NoShell : public zy::Shell {
 public:
  void Open(const std::string&) override {}
};

// Shows the widget if it is hidden and processes pending events so layout and painting are done
// before the grab. The file path is printed to stdout.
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
  // Switches the colour unit by replacing the first "<srmebc>srm" in the last settings line; 11 is
  // that marker's length (8 + 3). If the marker is missing, `find` returns npos and `replace`
  // throws `std::out_of_range`.
  if (ebc) settings.back().replace(settings.back().find("<srmebc>srm"), 11, "<srmebc>ebc");
  zy::WriteCp1251Lines((dir + "/ZySettings.xml").toStdString(), settings);
  // `copy_file` fails if the target exists. Each call below uses a different name ("srm", "ebc",
  // "site", "session"), so each copy goes into a new directory.
  std::filesystem::copy_file(ZY_EXAMPLES "/ZyData.xml", (dir + "/ZyData.xml").toStdString());
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  // QtWebEngine does not run with its sandbox as root, so the sandbox is turned off only in that
  // case.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication qapp(argc, argv);
  zy::ui::ApplyProgramLook();
  // Without an argument, the shots go to build/screenshots, relative to the working directory.
  QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "build/screenshots";
  QDir().mkpath(out);
  QTemporaryDir tmp;
  zy::ConsoleDialogs dialogs;
  zy::MemoryCredentialStore credentials;
  NoShell shell;
  std::filesystem::path example = ZY_EXAMPLES "/amber-ale.xml";

  {
    // A directory with no settings file and no library: the windows as on a first start.
    QString dir = tmp.path() + "/empty";
    QDir().mkpath(dir);
    zy::ui::Desktop d(dir.toStdString(), dialogs, credentials, shell);
    Save(d.main.get(), out, "main-empty");
    Save(d.settings.get(), out, "settings");
    Save(d.help.get(), out, "help");
  }
  // Two passes, SRM then EBC. Most shots are taken only in the SRM pass; the EBC pass yields only
  // "main-recipe-ebc".
  for (bool ebc : {false, true}) {
    zy::ui::Desktop d(ProgramDir(tmp, ebc ? "ebc" : "srm", ebc).toStdString(), dialogs, credentials, shell);
    d.app.Run([&] { zy::LoadRecipeDocument(example, d.app.worksheet().deadVolume, d.app.worksheet()); });
    if (!ebc) {
      // The finder with a recipe that fits its own style and misses others.
      d.app.referenceEditor().StyleFinder();
      d.RefreshAll();
      Save(d.reference.get(), out, "style-finder");
      // Names and commands are paired by index, five of each, as the loop below expects.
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
      // The example is loaded again, so the shots after the mash window start from the recipe as
      // loaded.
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
    // The EBC pass ends here, after its main window shot.
    if (ebc) continue;
    // The preview with the recipe's report; the recipe's web page with its chart
    // in OUTDIR/temp, for scripts/screenshots to show in a browser.
    d.main->printRecipe();
    Save(d.preview.get(), out, "preview");
    d.preview->close();
    d.app.Run([&] {
      zy::ExportHtmlPage(d.app.worksheet(), d.app.settingsForm().boilOff.text,
                         (out + "/recipe-page.html").toStdString(), std::filesystem::absolute(out.toStdString()),
                         "210801130509", d.chartPicture());
    });
    // Dry-hop view is on for one shot only and switched off before the fixed-calculation shot.
    d.app.worksheet().SetDryHopView(true);
    d.RefreshAll();
    Save(d.main.get(), out, "main-recipe-dryhops");
    d.app.worksheet().SetDryHopView(false);
    d.app.worksheet().SetFixedCalculation(true);
    d.app.worksheet().batchSize.text = "25";
    // Key 13, a carriage return, is sent so the model takes the typed batch size as if Enter were
    // pressed.
    d.app.Run([&] { d.app.worksheet().FieldKeyPress(zy::Field::BatchSize, d.app.worksheet().batchSize.text, 13); });
    d.RefreshAll();
    Save(d.main.get(), out, "main-fixed");
  }
  {
    // The project web site: the recipe window over a local recipe page, its
    // search results, and the main window with a news line.
    QString dir = ProgramDir(tmp, "site", false);
    QString page = dir + "/recipe.html";
    zy::WriteFileAtomically(page.toStdString(), R"(<html><head><meta charset="utf-8"></head>
<body style="font-family: sans-serif; margin: 24px"><h2>Жигулевское&nbsp;&nbsp;&nbsp;&bull;&nbsp;&nbsp;&nbsp;Лагер</h2>
<p>Цвет: 4 SRM, горечь: 22 IBU, НП: 11, КП: 2.8, алк.: 4.3. Размер партии: 20 л, время варки: 60 мин.</p>
<p><b>Засыпь 4 кг</b><br>3.6 кг Pilsner<br>0.4 кг Vienna</p>
<p><a href="https://zymarta.ru/recipes/r210108143005.xml">Скачать рецепт для программы Zymarta Rus</a></p></body></html>)");
    std::filesystem::create_directories((dir + "/temp").toStdString());
    std::string database;
    const char* records[][5] = {{"Жигулевское", "Classic American Pilsner", "4", "22", "11"},
                                {"Янтарный эль", "American Amber Ale", "10.9", "30", "15"},
                                {"Сухой стаут", "Dry Stout", "38", "40", "10.5"},
                                {"Витбир с кориандром", "Witbier", "3.5", "15", "12"}};
    // Each record becomes one JSON line. For the first record, n is 1, so views is "120", brew is
    // 1 and the address ends in "1.html".
    for (int n = 1; const auto& r : records) {
      std::string number = std::to_string(n++);
      database += std::string("{\"name\":\"") + r[0] + "\",\"style\":\"" + r[1] + "\",\"litr\":20,\"srm\":" + r[2] +
                  ",\"ibu\":" + r[3] + ",\"np\":" + r[4] + ",\"kp\":3,\"al\":4.8,\"views\":" + number + "20" +
                  ",\"brew\":" + number + ",\"url\":\"https://zymarta.ru/recipes/" + number + ".html\"}\n";
    }
    // The cache file is written before the `Desktop` below is created over this directory.
    zy::WriteFileAtomically((dir + "/temp/sea.rch").toStdString(), zy::DatabaseCache(database));

    zy::ui::Desktop d(dir.toStdString(), dialogs, credentials, shell);
    d.app.Run([&] { zy::LoadRecipeDocument(example, d.app.worksheet().deadVolume, d.app.worksheet()); });
    d.app.site().news().news.text = "Конкурс домашнего пива «Зимний эль» — приём рецептов до 1 марта!";
    d.RefreshAll();
    Save(d.main.get(), out, "main-news");

    d.main->showBrowser([&] {
      zy::Form2webr& form = d.app.site().browser();
      form.view().Load(QUrl::fromLocalFile(page).toString().toStdString());
      form.shown = true;
    });
    // Waits for the page to load. The engine's existing `loadFinished` handler is kept and run
    // before the loop quits. Without an engine, only the 20-second timer ends the wait.
    QEventLoop loaded;
    if (zy::ui::WebEngine* engine = d.browser->browser().engine()) {
      auto completed = engine->loadFinished;
      engine->loadFinished = [&loaded, completed] {
        completed();
        loaded.quit();
      };
    }
    QTimer::singleShot(20000, &loaded, &QEventLoop::quit);
    loaded.exec();
    QTest::qWait(500);  // the page paints after it loads
    Save(d.browser.get(), out, "site-browser");

    d.app.Run([&] { d.app.site().browser().Button3Click(); });
    // The tab is set directly in the model and the window refreshed, so the search tab is what
    // gets saved.
    d.app.site().browser().tabs.itemIndex = static_cast<int>(zy::BrowserTab::Search);
    d.browser->Refresh();
    Save(d.browser.get(), out, "site-search");
    d.browser->close();
  }
  {
    // The recipe as a whole: a change to undo, the recent recipes, the question on closing.
    QString dir = ProgramDir(tmp, "session", false);
    zy::ui::Desktop d(dir.toStdString(), dialogs, credentials, shell);
    std::filesystem::path wheat = (dir + "/Пшеничное & пряное.xml").toStdString();
    d.app.Run([&] { zy::WriteRecipeDocument(wheat, d.app.worksheet()); });
    // The wheat recipe goes into the recent list before the example is opened, so the recent menu
    // has entries to show.
    d.app.recent().Add(wheat);
    d.session->Open(example);
    // One change after opening, so there is something to undo and the recipe counts as changed.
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
    // The submenu sits at the top-right corner of its item in the File menu, offset from the File
    // menu's own position.
    QPoint recentAt = fileAt + file->actionGeometry(d.session->recentMenu()->menuAction()).topRight();
    QPixmap shot = d.main->grab();
    {
      QPainter painter(&shot);
      painter.drawPixmap(fileAt, file->grab());
      // The submenu is popped up and grabbed while the painter is still open; the painter ends
      // with the scope, before the shot is saved.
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
    // `YesNoCancel` blocks in its own modal loop. This timer fires inside that loop, saves the
    // active modal box and closes it, which lets the call below return.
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
