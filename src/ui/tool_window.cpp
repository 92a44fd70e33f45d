#include "ui/tool_window.h"

namespace zy::ui {

void MakeToolWindow(QWidget* window, QWidget* main, int width, int height) {
  if (main)
    window->setParent(main, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  window->setFixedSize(width, height);
}

void ShowCentred(QWidget* window, QWidget* main) {
  QRect frame = main->frameGeometry();
  QSize size = window->frameGeometry().size().expandedTo(window->size());
  window->move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace zy::ui
