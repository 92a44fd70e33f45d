#pragma once
// The help window Form2spr: what the program does, and links to the project's pages.

#include <QWidget>

#include "platform/seams.h"

namespace zy::ui {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(Shell& shell, QWidget* main);
  static constexpr int kClientWidth = 520;
  static constexpr int kClientHeight = 420;
};

}  // namespace zy::ui
