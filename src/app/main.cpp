// fernbook [--serve] [--port N]
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/bridge_config.h"
#include "app/services.h"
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

// A native window when a display exists, else (or with --serve) browser mode.
fernbook::Result<void> runShell(fernbook::bridge::BridgeConfig config, const Options& options,
                                const fernbook::bridge::ShellHooks& hooks) {
  using namespace fernbook;
  const auto mode = window::chooseShellMode(options.serve, std::getenv("DISPLAY"),
                                            std::getenv("WAYLAND_DISPLAY"));
  if (mode == window::ShellMode::Window) {
    if (window::openDisplay()) {
      return window::runWindowShell(std::move(config), options.port, hooks);
    }
    logging::line("window: cannot open the display; serving in browser mode");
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

  auto started = app::newApp();
  if (!started) {
    logging::line(started.error().text());
    return 1;
  }
  app::App& startup = **started;
  app::Services bound = app::services(startup);
  bind::Registry registry;
  bound.registerAll(registry);
  if (!registry.duplicates().empty()) {
    logging::line("bind services: operation registered twice: " + registry.duplicates().front());
    return 1;
  }

  bridge::BridgeConfig config = app::bridgeConfig(registry, runToken(), storagePath());
  const bridge::ShellHooks hooks{
      [&startup](std::shared_ptr<const service::Context> ctx) { startup.startup(std::move(ctx)); },
      [&startup] { startup.shutdown(); }};
  if (auto ran = runShell(std::move(config), options, hooks); !ran) {
    logging::line(ran.error().text());
    return 1;
  }
  return 0;
}
