/*
 * Hosts the site browser window. `BrowserView` is the model's web view: it remembers loads until
 * `Build` creates the engine on the first show, then replays them. If the engine fails to load, it
 * shows the reason in a label instead. `BrowserWindow` lays out a menu and three tabs: the browser
 * page, the favourites grid and the search form with its results grid. Every menu item, grid
 * click, button and key goes into the `Form2webr` model through `Handle`, which then refreshes the
 * widgets from the model, or hides the window when the model is no longer shown.
 */
#include "ui/browser_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "site/site_requests.h"
#include "ui/key_filter.h"
#include "ui/model_door.h"
#include "ui/qt_text.h"
#include "ui/tool_window.h"

namespace zy::ui {

namespace {

// Background for view rows 0, 2, 4…, so the first row and every second one after it are striped.
constexpr Rgb kStripe = 0xF5FAFF;

// A width of 0 hides that column instead of sizing it.
QTableView* Table(const char* name, const QString& spokenName, GridModel* model, const std::vector<int>& widths) {
  auto* view = new QTableView;
  view->setObjectName(name);
  view->setAccessibleName(spokenName);
  view->setModel(model);
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(21);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->horizontalHeader()->setHighlightSections(false);
  for (size_t c = 0; c < widths.size(); ++c) {
    if (widths[c] == 0)
      view->setColumnHidden(static_cast<int>(c), true);
    else
      view->setColumnWidth(static_cast<int>(c), widths[c]);
  }
  return view;
}

}  // namespace

// --- BrowserView -------------------------------------------------------------

BrowserView::BrowserView(QWidget* holder) : holder_(holder) {}

BrowserView::~BrowserView() = default;

void BrowserView::Build() {
  // This runs at most once with effect. After a success `view_` is set, and after a failure
  // `missing_` is set, so a failed engine is not tried again on the next show. When `buildEngine`
  // is off, as in widget tests, loads stay queued.
  if (view_ || missing_ || !buildEngine) return;
  QString error;
  view_ = LoadWebEngine(holder_, &error);
  if (!view_) {
    missing_ = new QLabel("Браузер сайта недоступен: " + error);
    missing_->setWordWrap(true);
    missing_->setAlignment(Qt::AlignCenter);
    holder_->layout()->addWidget(missing_);
    return;
  }
  QWidget* w = view_->widget();
  w->setObjectName("WebBrowser1");
  w->setAccessibleName("Страница сайта");
  holder_->layout()->addWidget(w);
  view_->loadFinished = [this] {
    if (completed) completed(view_->Url().toString().toStdString());
  };
  std::vector<std::pair<std::string, std::chrono::milliseconds>> waiting;
  // The queue is moved out first, so `waiting_` ends up empty. Each replayed `Load` now finds
  // `view_` set and loads directly, with its original delay.
  waiting.swap(waiting_);
  for (const auto& [address, delay] : waiting) Load(address, delay);
}

void BrowserView::Load(const std::string& address, std::chrono::milliseconds delay) {
  // Remembered even while the engine is missing, so `CurrentAddress` can answer from it.
  current_ = address;
  if (!view_) {
    waiting_.emplace_back(address, delay);
    return;
  }
  QUrl url(Q(address));
  if (delay.count() > 0)
    QTimer::singleShot(delay, view_->widget(), [this, url] { view_->Load(url); });
  else
    view_->Load(url);
}

std::string BrowserView::CurrentAddress() const { return view_ ? view_->Url().toString().toStdString() : current_; }

void BrowserView::PrintPreview() {
  if (!view_) return;
  QPrinter printer;
  QPrintPreviewDialog preview(&printer, holder_->window());
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
    // The engine prints in the background; the preview waits for its pages.
    QEventLoop loop;
    view_->Print(p, [&loop] { loop.quit(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  });
  preview.exec();
}

void BrowserView::Print() {
  if (!view_) return;
  // The engine prints in the background: the printer lives until the next print.
  printer_ = std::make_unique<QPrinter>();
  QPrintDialog dialog(printer_.get(), holder_->window());
  if (dialog.exec() == QDialog::Accepted) view_->Print(printer_.get(), [] {});
}

// --- BrowserWindow -----------------------------------------------------------

BrowserWindow::BrowserWindow(Application& app, Shell& shell, QWidget* main) : app_(app), shell_(shell) {
  setObjectName("Form2webr");
  Form2webr& form = app_.site().browser();

  auto* menu = new QMenuBar;
  auto item = [&](const QString& caption, const char* name, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, run = std::move(run)] { run(); });
    return a;
  };
  item("Предварительный просмотр", "N1", [this] { Handle([&] { app_.site().browser().N1Click(); }); });
  item("Печать", "N2", [this] { Handle([&] { app_.site().browser().N2Click(); }); });
  // Opens the address in the system shell directly, not through `Handle`, so no refresh follows.
  item(Q(kMobileAppCaption), "N4", [this] { shell_.Open(app_.site().browser().MobileAppAddress()); });
  addFavourite_ =
      item("Сохранить в избранное", "Jnrhs1", [this] { Handle([&] { app_.site().browser().Jnrhs1Click(); }); });
  openRecipe_ = item("Открыть в программе", "N3", [this] { Handle([&] { app_.site().browser().N3Click(); }); });

  // "Рецепты": the browser, built on first show.
  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  browser_ = std::make_unique<BrowserView>(page);
  browser_->completed = [this](const std::string& address) {
    Handle([&] { app_.site().browser().WebBrowser1DocumentComplete(address); });
  };
  form.SetWebView(browser_.get());

  // "Избранное".
  favouritesModel_ = new GridModel(&form.favourites, false, this);
  favouritesModel_->setLook([](int col, int row) {
    CellLook look;
    if (row % 2 == 0) look.background = kStripe;
    // Column 2 of the favourites uses the delete-mark colour.
    if (col == 2) look.text = kDeleteMarkColour;
    return look;
  });
  favourites_ = Table("Grid1favourites", "Избранное", favouritesModel_, form.favourites.widths);
  connect(favourites_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    // The view's row 0 is passed to the model as row 1.
    Handle([&] { app_.site().browser().Grid1favouritesClick(i.column(), i.row() + 1); });
  });

  // "Поиск рецепта по параметрам".
  auto* search = new QWidget;
  auto* searchLayout = new QVBoxLayout(search);
  auto* boxes = new QGridLayout;
  boxes->setHorizontalSpacing(8);
  boxes->setVerticalSpacing(4);
  for (size_t i = 0; i < kSearchBoxes.size(); ++i) {
    const SearchBox& box = kSearchBoxes[i];
    // Four boxes per line, each taking two grid columns and two grid rows. For example, i = 5
    // gives col 2 and row 2: the minimum goes on row 2 and the maximum on row 3, each caption in
    // column 2 and its edit in column 3.
    int col = static_cast<int>(i % 4) * 2, row = static_cast<int>(i / 4) * 2;
    for (bool isMax : {false, true}) {
      auto* edit = new QLineEdit;
      edit->setObjectName(Q(isMax ? box.maxName : box.minName));
      edit->setFixedWidth(90);
      Control* control = isMax ? &form.maximum[i] : &form.minimum[i];
      std::string name(isMax ? box.maxName : box.minName);
      new KeyFilter(
          edit,
          [this, name](const std::string& kept, char32_t key) {
            // Stays refused if the model's handler fails and an error box is shown.
            char32_t entered = kKeyRefused;
            CallModel(app_, this, [&] { entered = app_.site().browser().KeyPress(name, kept, key); });
            return entered;
          },
          [edit, control] { control->text = edit->text().toStdString(); });
      connect(edit, &QLineEdit::textEdited, this, [control](const QString& t) { control->text = t.toStdString(); });
      auto* caption = new QLabel(Q(isMax ? box.maxCaption : box.minCaption));
      caption->setBuddy(edit);
      boxes->addWidget(caption, row + (isMax ? 1 : 0), col);
      boxes->addWidget(edit, row + (isMax ? 1 : 0), col + 1);
    }
  }
  auto* styles = new QComboBox;
  styles->setObjectName("CBstyles");
  styles->setEditable(true);
  styles->setInsertPolicy(QComboBox::NoInsert);
  styles->setMaxVisibleItems(25);
  styles->setMinimumWidth(260);
  connect(styles, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { app_.site().browser().style.text = t.toStdString(); });
  connect(styles, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { app_.site().browser().style.itemIndex = i; });
  auto* styleCaption = new QLabel("Стиль пива");
  styleCaption->setBuddy(styles);
  auto button = [this](const QString& caption, const char* name, void (Form2webr::*handler)()) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // `handler` points to a `Form2webr` member, called on the model fetched at click time.
    connect(b, &QPushButton::clicked, this, [this, handler] { Handle([&] { (app_.site().browser().*handler)(); }); });
    return b;
  };
  auto* controls = new QHBoxLayout;
  controls->addWidget(styleCaption);
  controls->addWidget(styles);
  controls->addStretch(1);
  controls->addWidget(button("Загрузить базу рецептов", "Button2", &Form2webr::Button2Click));
  controls->addWidget(button("Поиск", "Button3", &Form2webr::Button3Click));
  controls->addWidget(button("Сбросить параметры", "Button4", &Form2webr::Button4Click));
  resultsModel_ = new GridModel(&form.results, false, this);
  resultsModel_->setLook([](int, int row) {
    CellLook look;
    if (row % 2 == 0) look.background = kStripe;
    return look;
  });
  results_ = Table("GridSearch1", "Найденные рецепты", resultsModel_, form.results.widths);
  // The narrow figure columns keep their widths: their captions take a smaller font.
  QFont captions = results_->horizontalHeader()->font();
  // Two points smaller than the header's own font.
  captions.setPointSizeF(captions.pointSizeF() - 2);
  results_->horizontalHeader()->setFont(captions);
  connect(results_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    Handle([&] { app_.site().browser().GridSearch1Click(i.column(), i.row() + 1); });
  });
  searchLayout->addLayout(boxes);
  searchLayout->addLayout(controls);
  searchLayout->addWidget(results_, 1);

  tabs_ = new QTabWidget;
  tabs_->setObjectName("PageControl1");
  tabs_->addTab(page, "Рецепты");
  tabs_->addTab(favourites_, "Избранное");
  tabs_->addTab(search, "Поиск рецепта по параметрам");
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { app_.site().browser().tabs.itemIndex = i; });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 0, 6, 6);
  layout->setMenuBar(menu);
  layout->addWidget(tabs_);

  // Escape goes through `close`, so the model's `FormClose` still runs.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
  binder_ = std::make_unique<ControlBinder>(form.controls(), this);
  MakeToolWindow(this, main, kClientWidth, kClientHeight);
  Refresh();
}

// `browser_` dies with the window, so the model is told to drop its pointer to it.
BrowserWindow::~BrowserWindow() { app_.site().browser().SetWebView(nullptr); }

void BrowserWindow::Refresh() {
  Form2webr& form = app_.site().browser();
  binder_->Refresh();
  setWindowTitle(QString::fromStdString(form.caption.text));
  addFavourite_->setEnabled(form.addFavourite.enabled);
  openRecipe_->setEnabled(form.openRecipe.enabled);
  // The tab is set only when the model's index differs from the shown one.
  if (tabs_->currentIndex() != form.tabs.itemIndex) tabs_->setCurrentIndex(form.tabs.itemIndex);
  favouritesModel_->Refresh();
  resultsModel_->Refresh();
}

void BrowserWindow::Handle(const std::function<void()>& handler) {
  CallModel(app_, this, handler, [this] {
    // A handler may hide the form in the model. The window then hides instead of refreshing.
    if (!app_.site().browser().shown) {
      hide();
      return;
    }
    Refresh();
  });
}

void BrowserWindow::showEvent(QShowEvent* event) {
  // Runs on every show, but `Build` acts only once.
  browser_->Build();
  QWidget::showEvent(event);
}

void BrowserWindow::closeEvent(QCloseEvent* event) {
  CallModel(
      app_, this, [&] { app_.site().browser().FormClose(); }, [this] { Refresh(); });
  // The close is accepted even when `FormClose` raised an error box.
  event->accept();
}

}  // namespace zy::ui
