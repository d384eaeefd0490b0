#include "bridge/browser_shell.h"

#include <csignal>
#include <cstdio>

namespace fernbook::bridge {
namespace {

sigset_t shutdownSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void blockShutdownSignals() {
  const sigset_t set = shutdownSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

Result<void> runBrowserShell(BridgeConfig config, int port, const ShellHooks& hooks) {
  BridgeHost host(std::move(config));
  auto bound = host.start(port);
  if (!bound) {
    return bound.error();
  }
  std::printf("Fernbook is running at %s\n", host.address().c_str());
  std::fflush(stdout);
  // Nothing waits for a page in browser mode: the start-up hook runs once the bridge listens.
  if (hooks.startup) {
    hooks.startup(host.context());
  }
  const sigset_t set = shutdownSignals();
  int signal = 0;
  sigwait(&set, &signal);
  host.shutdown();
  if (hooks.shutdown) {
    hooks.shutdown();
  }
  return {};
}

}  // namespace fernbook::bridge
