// Browser mode: the bridge on loopback, its address printed, running until SIGINT or SIGTERM.
#pragma once

#include <functional>
#include <memory>

#include "bridge/bridge_host.h"
#include "service/context.h"

namespace fernbook::bridge {

struct ShellHooks {
  std::function<void(std::shared_ptr<const service::Context>)> startup;
  std::function<void()> shutdown;
};

// Blocks SIGINT and SIGTERM in the calling thread and every thread it starts later, so that
// the shell can wait for them in one place. Call first thing in main.
void blockShutdownSignals();

// Serves until SIGINT/SIGTERM, then shuts down in order and runs the shutdown hook.
Result<void> runBrowserShell(BridgeConfig config, int port, const ShellHooks& hooks);

}  // namespace fernbook::bridge
