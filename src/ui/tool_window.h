#pragma once
// Tool windows: not modal, kept above the main window, opened centred on it,
// hidden (never destroyed) when closed, closed by Escape.

#include <QWidget>

namespace zy::ui {

// Makes `window` a fixed-size tool window of `main` with the given client size.
void MakeToolWindow(QWidget* window, QWidget* main, int width, int height);

// Shows a tool window centred on the main window and brings it to the front.
void ShowCentred(QWidget* window, QWidget* main);

}  // namespace zy::ui
