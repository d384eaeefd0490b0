// Window mode: a GTK window whose web view shows the interface from the in-process bridge. The
// bridge serves on a background thread; GTK runs on the calling (main) thread.
#pragma once

#include <functional>

#include "bridge/bridge_host.h"
#include "bridge/browser_shell.h"

namespace fernbook::window {

// Connects to the display; false when none can be opened (then use browser mode).
bool openDisplay();

// Opens the window and runs until it is closed or SIGINT/SIGTERM arrives, then shuts down in
// order: dialogs answered as cancelled, event streams woken, server stopped, shutdown hook.
// `prepare` (opening the database and binding the services into the config's registry) runs
// on a thread of its own while the window and its page load; the page's calls wait until it
// has succeeded. If it fails, the window closes and its error is returned (the shutdown hook
// does not run). The start-up hook runs once the page has first finished loading and
// `prepare` has succeeded. Call after openDisplay().
Result<void> runWindowShell(bridge::BridgeConfig config, int port, const bridge::ShellHooks& hooks,
                            const std::function<Result<void>()>& prepare);

}  // namespace fernbook::window
