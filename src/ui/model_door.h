#pragma once
// The one door from widgets into models.
//
// Every widget event that runs a model's handler or key filter comes through
// CallModel. The handler runs through Application::Run, which shows a
// UserError in a message box. A box runs an event loop, and in it Qt may
// delete the widget that called: a table's cell editor dies when the box takes
// its focus, and with it its key filter and the lambda that called the door.
// So the caller does nothing once CallModel returns: what it still wants done
// goes into `then`, which the door copies before the handler runs and calls
// only while `sender` lives. Any other widget that `then` touches is held in a
// QPointer and checked.

#include <QObject>
#include <functional>

#include "app/application.h"

namespace zy::ui {

// Runs `handler` through Application::Run, then `then` when `sender` still
// lives. True when the handler ran to its end.
bool CallModel(Application& app, const QObject* sender, const std::function<void()>& handler,
               std::function<void()> then = {});

}  // namespace zy::ui
