// Every control a window model names is shown by the widget, or menu item, of
// that name: a name bound to nothing would leave its state unseen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QLabel>

#include "app/window_registry.h"
#include "ui/number_field.h"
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
  // The windows built on first show are opened as their menu items open them.
  desktop.main->showController();
  std::vector<std::pair<const ControlTable*, QWidget*>> windows = {
      {&app.worksheet().controls(), desktop.main.get()},
      {&app.settingsForm().controls(), desktop.settings.get()},
      {&app.referenceEditor().controls(), desktop.reference.get()},
      {&app.mashForm().controls(), desktop.mash.get()},
      {&app.controllerForm().controls(), desktop.controller.get()},
  };
  for (std::string_view name : {"Form2wtr", "Form2karb", "Form2razb", "Form1Calibr", "Form2alc", "Form2printlabel"}) {
    desktop.ShowCalculator(name);
    windows.emplace_back(&FindWindow(name)->face(app)->controls(), desktop.calculator(name));
  }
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

// Screen readers and automation find a field by its label's words, and a
// number field's line edit sits below its arrows' box: each still has them.
TEST_F(ControlBindingTest, EveryNumberFieldIsNamedByItsLabel) {
  std::vector<QWidget*> windows = {desktop.main.get(), desktop.settings.get(), desktop.reference.get()};
  for (std::string_view name : {"Form2wtr", "Form2karb", "Form2razb", "Form1Calibr", "Form2alc"}) {
    desktop.ShowCalculator(name);
    windows.push_back(desktop.calculator(name));
  }
  for (QWidget* window : windows) {
    for (auto* field : window->findChildren<ui::NumberField*>()) {
      QString label;
      for (auto* l : window->findChildren<QLabel*>())
        if (l->buddy() == field->edit()) label = l->text();
      std::string name = field->edit()->objectName().toStdString();
      EXPECT_FALSE(label.isEmpty()) << name << " has a label";
      EXPECT_EQ(QAccessible::queryAccessibleInterface(field->edit())->text(QAccessible::Name), label) << name;
    }
  }
}

// A window model's name without its widget is a fault of the program: debug
// builds stop at start-up and say which name it is.
TEST(ControlBinder, ANameWithoutAWidgetStopsDebugBuilds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // Qt runs threads of its own
  Control orphan;
  ControlTable table;
  table.Add("N99", &orphan);
  QWidget window;
  window.setObjectName("Form1");
  EXPECT_DEBUG_DEATH(ui::ControlBinder(table, &window), "Form1 has no widget named N99");
}

}  // namespace
}  // namespace zy::test
