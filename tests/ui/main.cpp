// Widget tests run GoogleTest inside a QApplication, offscreen.

#include <gtest/gtest.h>

#include <QApplication>

#include "ui/desktop.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zy::ui::ApplyProgramLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
