// The application made ready to serve the page: the start-up object with its database, and its
// services bound into a registry the bridge already holds. Window mode does this while the
// window opens; browser mode before it serves.
#pragma once

#include <memory>

#include "app/app.h"
#include "app/services.h"
#include "bind/registry.h"
#include "bridge/browser_shell.h"

namespace fernbook::app {

struct Launched {
  std::unique_ptr<App> app;  // before the services, which use its database
  Services services;
};

// The start-up steps after logging (see newApp), then every service bound into `registry`. A
// failure leaves `launched` empty and is the message main logs before it exits with status 1.
Result<void> launch(Launched& launched, bind::Registry& registry);

// The shell's hooks over what launch() made: the start-up hook starts the rate loop, the
// shutdown hook stops it and closes the database.
bridge::ShellHooks hooksFor(Launched& launched);

}  // namespace fernbook::app
