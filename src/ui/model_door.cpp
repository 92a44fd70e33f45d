/*
 * Runs a model handler through Application::Run, then calls the follow-up only if the calling
 * widget survived.
 */
#include "ui/model_door.h"

#include <QPointer>

namespace zy::ui {

bool CallModel(Application& app, const QObject* sender, const std::function<void()>& handler,
               std::function<void()> then) {
  QPointer<const QObject> alive(sender);
  bool ok = app.Run(handler);
  if (alive && then) then();
  return ok;
}

}  // namespace zy::ui
