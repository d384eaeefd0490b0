#pragma once

#include <memory>

#include "app/app.h"

namespace fernbook::app {

// Start-up steps up to the start-up object: log path and log file, data location, data folder,
// database with migrations, category repair. A failure is the cause wrapped in the fatal
// message ("open db (PATH): ..."), which main logs before it exits with status 1.
Result<std::unique_ptr<App>> newApp();

}  // namespace fernbook::app
