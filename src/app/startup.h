#pragma once

#include <memory>

#include "app/app.h"

namespace fernbook::app {

// The first start-up step: the log path and the log file; a failure is only logged.
void setupLogging();

// Start-up steps after logging, up to the start-up object: data location, data folder, database
// with migrations, category repair. A failure is the cause wrapped in the fatal message
// ("open db (PATH): ..."), which main logs before it exits with status 1.
Result<std::unique_ptr<App>> newApp();

}  // namespace fernbook::app
