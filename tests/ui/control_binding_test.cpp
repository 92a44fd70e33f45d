// Every control a window model names is shown by the widget, or menu item, of
// that name: a name bound to nothing would leave its state unseen.

#include <gtest/gtest.h>

#include <QAction>

#include "ui_test_support.h"

namespace zy::test {
namespace {

class ControlBindingTest : public ::testing::Test, public DesktopFixture {};

// The widget or menu item named `name` under `root`, or `root` itself.
QObject* Named(QWidget* root, const QString& name) {
  if (root->objectName() == name) return root;
  if (auto* w = root->findChild<QWidget*>(name)) return w;
  return root->findChild<QAction*>(name);
}

bool Shown(QObject* target) {
  if (auto* a = qobject_cast<QAction*>(target)) return a->isVisible();
  return !static_cast<QWidget*>(target)->isHidden();
}

TEST_F(ControlBindingTest, EveryControlOfEveryWindowReachesTheWidgetOfItsName) {
  Application& app = desktop.app;
  const std::pair<const ControlTable*, QWidget*> windows[] = {
      {&app.worksheet().controls(), desktop.main.get()},
      {&app.settingsForm().controls(), desktop.settings.get()},
      {&app.referenceEditor().controls(), desktop.reference.get()},
      {&app.mashForm().controls(), desktop.mash.get()},
  };
  for (auto [controls, root] : windows) {
    for (const auto& [name, control] : controls->entries()) {
      QString objectName = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
      QObject* target = Named(root, objectName);
      ASSERT_NE(target, nullptr) << root->objectName().toStdString() << " has no widget named " << name;
      // The control's visibility, turned over, shows in that very widget.
      control->visible = !control->visible;
      desktop.RefreshAll();
      EXPECT_EQ(Shown(target), control->visible) << name;
      control->visible = !control->visible;
      desktop.RefreshAll();
    }
  }
}

// A window model's name without its widget is a fault of the program: debug
// builds stop at start-up and say which name it is.
TEST(ControlBinder, ANameWithoutAWidgetStopsDebugBuilds) {
  Control orphan;
  ControlTable table;
  table.Add("N99", &orphan);
  QWidget window;
  window.setObjectName("Form1");
  EXPECT_DEBUG_DEATH(ui::ControlBinder(table, &window), "Form1 has no widget named N99");
}

}  // namespace
}  // namespace zy::test
