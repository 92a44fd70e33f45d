#pragma once
// The help window Form2spr: what the program does, and links to the project's pages.

#include <QWidget>
#include <string>

#include "platform/seams.h"

namespace zy::ui {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // `siteAddress`: the project web site as the settings give it.
  HelpWindow(Shell& shell, const std::string& siteAddress, QWidget* main);
  static constexpr int kClientWidth = 520;
  static constexpr int kClientHeight = 420;
};

}  // namespace zy::ui
