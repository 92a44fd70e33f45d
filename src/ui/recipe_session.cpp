/*
 * Adds recipe-wide features to the main window: a Правка menu with undo and redo, a recent-recipes
 * submenu, BeerXML export, opening a dropped file, and a confirmation before closing. One
 * application-wide event filter watches the main window and the given tool windows. Key, mouse and
 * focus events there schedule a Refresh that updates the undo/redo states and the recent list, and
 * Refresh also runs after each main window refresh through onRefreshed.
 */
#include "ui/recipe_session.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>

#include "app/application.h"
#include "ui/key_filter.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace zy::ui {

namespace {

QAction* FindAction(QMenu* menu, const char* name) {
  for (QAction* a : menu->actions())
    if (a->objectName() == name) return a;
  return nullptr;
}

// The action after `action` in its menu, or nullptr at the end.
QAction* After(QMenu* menu, QAction* action) {
  QList<QAction*> actions = menu->actions();
  qsizetype i = actions.indexOf(action);
  // Gives nullptr when the action is missing (index -1) or last, and inserting before nullptr
  // appends at the menu's end.
  return i >= 0 && i + 1 < actions.size() ? actions[i + 1] : nullptr;
}

bool IsUndoKey(const QKeyEvent* e) {
  // The keypad flag is dropped so keypad keys compare like ordinary ones. These are the same three
  // combinations the Правка actions use.
  QKeyCombination key(e->modifiers() & ~Qt::KeypadModifier, Qt::Key(e->key()));
  return key == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
         key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
         key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// The first local file of a drag, or an empty path.
std::filesystem::path DroppedFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) return std::filesystem::path(QFile::encodeName(url.toLocalFile()).toStdString());
  return {};
}

}  // namespace

RecipeSession::RecipeSession(Application& app, MainWindow& window, std::vector<QWidget*> toolWindows)
    : app_(app), window_(window) {
  // Held as QPointers, so a deleted tool window becomes null and stops counting as one of ours.
  for (QWidget* w : toolWindows) toolWindows_.emplace_back(w);
  BuildMenus();
  window_.setAcceptDrops(true);
  // A filter on qApp sees every widget's events before the widget does, including ShortcutOverride
  // and Close.
  qApp->installEventFilter(this);
  // Leaving a field or a cell closes its typing step.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
    if (!old) return;
    app_.EndTyping();
    RefreshSoon();
  });
  // The main window's existing callback is kept and called first, so this session adds to it
  // rather than replacing it.
  std::function<void()> previous = std::move(window_.onRefreshed);
  window_.onRefreshed = [this, previous] {
    if (previous) previous();
    Refresh();
  };
  Refresh();
}

void RecipeSession::BuildMenus() {
  QMenuBar* bar = window_.menuBar();
  QMenu* file = nullptr;
  // The menu holding the N11 action is taken as the file menu; without one, none of these menus is
  // added.
  for (QAction* a : bar->actions())
    if (a->menu() && FindAction(a->menu(), "N11")) file = a->menu();
  if (!file) return;

  recentMenu_ = new QMenu("Недавние рецепты", file);
  recentMenu_->menuAction()->setObjectName("RecentRecipes");
  file->insertMenu(After(file, FindAction(file, "N12")), recentMenu_);
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] { RebuildRecent(); });

  auto* exportItem = new QAction("Экспорт в BeerXML…", file);
  exportItem->setObjectName("BeerXmlExport");
  file->insertAction(After(file, FindAction(file, "Zymarta1261")), exportItem);
  connect(exportItem, &QAction::triggered, this, [this] {
    app_.BeerXmlExportClick();
    window_.Refresh();
  });

  // "Правка" stands right after "Файл".
  QList<QAction*> menus = bar->actions();
  editMenu_ = new QMenu("Правка", bar);
  editMenu_->menuAction()->setObjectName("EditMenu");
  // With only one menu in the bar, nullptr appends Правка at the end.
  bar->insertMenu(menus.size() > 1 ? menus[1] : nullptr, editMenu_);
  undo_ = editMenu_->addAction("Отменить");
  undo_->setObjectName("EditUndo");
  undo_->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Z));
  redo_ = editMenu_->addAction("Повторить");
  redo_->setObjectName("EditRedo");
  redo_->setShortcuts({QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z),
                       QKeySequence(Qt::ControlModifier | Qt::Key_Y)});
  connect(undo_, &QAction::triggered, this, [this] { Undo(false); });
  connect(redo_, &QAction::triggered, this, [this] { Undo(true); });
  // The mash rests are part of the recipe: the keys work in the mash window too.
  for (const QPointer<QWidget>& w : toolWindows_) {
    // An action's shortcut works in the window it is added to, so adding the actions to each tool
    // window makes the keys work there.
    w->addAction(undo_);
    w->addAction(redo_);
  }
}

void RecipeSession::Undo(bool redo) {
  // An open cell editor would write its old text back when a key is released:
  // it takes no more keys and closes first.
  if (QWidget* focus = QApplication::focusWidget(); focus && focus->parentWidget()) {
    // A cell editor is a child of the view's viewport, which is how it is recognised here.
    if (auto* view = qobject_cast<QAbstractItemView*>(focus->parentWidget()->parentWidget());
        view && focus->parentWidget() == view->viewport()) {
      for (KeyFilter* filter : focus->findChildren<KeyFilter*>()) focus->removeEventFilter(filter);
      view->setFocus();
    }
  }
  if (redo)
    app_.Redo();
  else
    app_.Undo();
  window_.Refresh();
}

void RecipeSession::Refresh() {
  if (undo_) undo_->setEnabled(app_.history().CanUndo());
  if (redo_) redo_->setEnabled(app_.history().CanRedo());
  // The recent list is rebuilt only when it changed; it is also rebuilt each time the submenu
  // opens.
  if (recentMenu_ && app_.recent().files() != shownRecent_) RebuildRecent();
}

void RecipeSession::RefreshSoon() {
  // Many events in one pass of the event loop collapse into a single Refresh.
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    Refresh();
  });
}

void RecipeSession::RebuildRecent() {
  shownRecent_ = app_.recent().files();
  recentMenu_->clear();
  if (shownRecent_.empty()) {
    recentMenu_->addAction("Список пуст")->setEnabled(false);
    return;
  }
  for (size_t i = 0; i < shownRecent_.size(); ++i) {
    QString path = Q(shownRecent_[i].string());
    QString shown = path;
    // The & before the number makes it the access key, and each & in the path is doubled so it
    // shows literally: item 0 with path a&b becomes "&1  a&&b" and reads "1  a&b".
    QAction* a = recentMenu_->addAction(QString("&%1  %2").arg(i + 1).arg(shown.replace("&", "&&")));
    a->setObjectName(QString("RecentRecipe%1").arg(i + 1));
    a->setToolTip(path);
    connect(a, &QAction::triggered, this, [this, i] {
      app_.OpenRecent(i);
      window_.Refresh();
    });
  }
}

void RecipeSession::Open(const std::filesystem::path& file) {
  app_.OpenFromOutside(file);
  window_.Refresh();
}

bool RecipeSession::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  QWidget* top = widget->window();
  // Events of widgets in other top-level windows, such as message boxes, pass untouched.
  bool ours = top == &window_;
  for (const QPointer<QWidget>& w : toolWindows_) ours = ours || top == w;
  if (!ours) return false;

  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Text fields keep their own undo for these keys; here the recipe's undo takes them.
      if ((qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) &&
          IsUndoKey(static_cast<QKeyEvent*>(event))) {
        // Ignoring the override keeps the text field from using the key itself, so the shortcut
        // reaches the Правка actions.
        event->ignore();
        return true;
      }
      return false;
    case QEvent::KeyRelease:
    // The event is not consumed; the refresh only catches up with whatever it changed.
    case QEvent::MouseButtonRelease: RefreshSoon(); return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
      // Only the main window accepts a drag, and only when the drag carries a local file.
      if (top == &window_ && !DroppedFile(static_cast<QDropEvent*>(event)->mimeData()).empty()) {
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        return true;
      }
      return false;
    case QEvent::Drop: {
      if (top != &window_) return false;
      std::filesystem::path file = DroppedFile(static_cast<QDropEvent*>(event)->mimeData());
      if (file.empty()) return false;
      static_cast<QDropEvent*>(event)->acceptProposedAction();
      // The drag ends first: a question about unsaved changes must not hold the program it came from.
      QTimer::singleShot(0, this, [this, file] { Open(file); });
      return true;
    }
    case QEvent::Close:
      if (watched != &window_) return false;
      // When ConfirmLeavingRecipe returns true the close goes on; otherwise the event is ignored
      // and the window stays open.
      if (app_.ConfirmLeavingRecipe()) return false;
      event->ignore();
      return true;
    default: return false;
  }
}

}  // namespace zy::ui
