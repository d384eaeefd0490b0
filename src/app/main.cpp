// fernbook [--serve] [--port N]
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/bridge_config.h"
#include "app/launch.h"
#include "app/startup.h"
#include "bridge/browser_shell.h"
#include "bridge/token.h"
#include "logging/logger.h"
#include "paths/paths.h"
#include "window/window_mode.h"
#include "window/window_shell.h"

namespace {

struct Options {
  bool serve = false;
  int port = 0;
};

bool parseOptions(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--serve") {
      out.serve = true;
    } else if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) {
        return false;
      }
      out.port = static_cast<int>(port);
    } else {
      return false;
    }
  }
  return true;
}

std::string runToken() {
  const char* fixed = std::getenv("FERNBOOK_TOKEN");
  return fixed != nullptr && *fixed != '\0' ? fixed : fernbook::bridge::makeToken();
}

std::string storagePath() {
  auto dir = fernbook::paths::defaultConfigDir();
  return dir ? *dir + "/ui-storage.json" : std::string();
}

// A native window when a display exists, else (or with --serve) browser mode. The window opens
// while the database does; browser mode opens the database before it serves.
fernbook::Result<void> run(const Options& options) {
  using namespace fernbook;
  app::Launched launched;
  bind::Registry registry;
  bridge::BridgeConfig config = app::bridgeConfig(registry, runToken(), storagePath());
  const bridge::ShellHooks hooks = app::hooksFor(launched);
  const auto mode = window::chooseShellMode(options.serve, std::getenv("DISPLAY"),
                                            std::getenv("WAYLAND_DISPLAY"));
  if (mode == window::ShellMode::Window) {
    if (window::openDisplay()) {
      return window::runWindowShell(std::move(config), options.port, hooks,
                                    [&] { return app::launch(launched, registry); });
    }
    logging::line("window: cannot open the display; serving in browser mode");
  }
  if (auto launchedOk = app::launch(launched, registry); !launchedOk) {
    return launchedOk.error();
  }
  return bridge::runBrowserShell(std::move(config), options.port, hooks);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace fernbook;
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::cerr << "usage: fernbook [--serve] [--port N]\n";
    return 2;
  }
  bridge::blockShutdownSignals();
  app::setupLogging();
  if (auto ran = run(options); !ran) {
    logging::line(ran.error().text());
    return 1;
  }
  return 0;
}
