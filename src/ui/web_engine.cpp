#include "ui/web_engine.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>

// QtGui's own setter of the context every OpenGL context shares with (exported
// by QtGui, declared in its private headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace zy::ui {

namespace {

// The engine draws through a context shared with the windows'. QtGui would
// make that context at start when asked to, loading the OpenGL drivers into
// every run (a fifth of a second and fifty megabytes on a software renderer):
// it is made here, the first time the engine is needed.
void ShareOpenGlContexts() {
  if (QOpenGLContext::globalShareContext()) return;
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->create();
  qt_gl_set_global_share_context(context);
}

}  // namespace

std::unique_ptr<WebEngine> LoadWebEngine(QWidget* parent, QString* error) {
  ShareOpenGlContexts();
  // Loaded once and kept for the run: the engine's threads outlive any window.
  static QLibrary module(QCoreApplication::applicationDirPath() + "/libzymarta-webengine.so");
  auto create = reinterpret_cast<CreateWebEngineFunction>(module.resolve(kCreateWebEngineSymbol));
  if (!create) {
    if (error) *error = module.errorString();
    return nullptr;
  }
  return std::unique_ptr<WebEngine>(create(parent));
}

}  // namespace zy::ui
