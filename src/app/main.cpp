// fernbook [--serve] [--port N] | --help | --version
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/bridge_config.h"
#include "app/launch.h"
#include "app/options.h"
#include "app/startup.h"
#include "bridge/browser_shell.h"
#include "bridge/token.h"
#include "files/private_files.h"
#include "logging/logger.h"
#include "paths/paths.h"
#include "service/datadir/relaunch.h"
#include "window/window_mode.h"
#include "window/window_module.h"

namespace {

// What a Fernbook that started this one handed over in the environment: the token, and the
// listening socket's descriptor.
struct HandedOver {
  std::string token;
  int listener = -1;
};

// Read once, before any thread starts, and removed from the environment at once: no program
// this one starts may inherit the token.
HandedOver takeHandedOver() {
  using fernbook::service::kHandedListener;
  using fernbook::service::kListenerVariable;
  HandedOver handed;
  const char* fixed = std::getenv("FERNBOOK_TOKEN");
  handed.token = fixed != nullptr && *fixed != '\0' ? fixed : fernbook::bridge::makeToken();
  const char* listener = std::getenv(kListenerVariable);
  if (listener != nullptr && std::string_view(listener) == std::to_string(kHandedListener)) {
    handed.listener = kHandedListener;
  }
  ::unsetenv("FERNBOOK_TOKEN");
  ::unsetenv(kListenerVariable);
  return handed;
}

// Without a configuration folder the path is empty, and the page's storage then stays in memory
// instead of stopping the program.
std::string storagePath() {
  auto dir = fernbook::paths::defaultConfigDir();
  return dir ? *dir + "/ui-storage.json" : std::string();
}

// A native window when a display exists, else (or with --serve) browser mode. The window opens
// while the database does; browser mode opens the database before it serves.
fernbook::Result<void> run(const fernbook::app::Options& options, HandedOver handed,
                           const std::vector<std::string>& commandLine) {
  using namespace fernbook;
  app::Launched launched;
  bind::Registry registry;
  bridge::BridgeConfig config = app::bridgeConfig(registry, std::move(handed.token), storagePath());
  config.listener = handed.listener;
  const bridge::ShellHooks hooks = app::hooksFor(launched);
  const auto mode = window::chooseShellMode(options.serve, std::getenv("DISPLAY"),
                                            std::getenv("WAYLAND_DISPLAY"));
  if (mode == window::ShellMode::Window) {
    // Loaded only here, so that browser mode never maps GTK and WebKit.
    auto module = window::loadWindowModuleBesideProgram();
    if (!module) {
      logging::line("window: cannot load the window module: " + module.error().text() +
                    "; serving in browser mode");
    } else if ((*module)->openDisplay()) {
      return (*module)->runWindowShell(std::move(config), options.port, hooks, [&] {
        return app::launch(launched, registry, commandLine);
      });
    } else {
      logging::line("window: cannot open the display; serving in browser mode");
    }
  }
  if (auto launchedOk = app::launch(launched, registry, commandLine); !launchedOk) {
    return launchedOk.error();
  }
  return bridge::runBrowserShell(std::move(config), options.port, hooks);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace fernbook;
  auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    std::cerr << "fernbook: " << parsed.error().text() << "\n\n" << app::usageText();
    return 2;
  }
  const app::Options& options = *parsed;
  if (options.command == app::Options::Command::Help) {
    std::cout << app::usageText();
    return 0;
  }
  if (options.command == app::Options::Command::Version) {
    std::cout << app::versionText() << "\n";
    return 0;
  }
  HandedOver handed = takeHandedOver();
  // Before any thread starts and any file is made: the books are the user's alone.
  files::usePrivateFileModes();
  bridge::blockShutdownSignals();
  app::setupLogging();
  if (auto ran = run(options, std::move(handed), {argv, argv + argc}); !ran) {
    logging::line(ran.error().text());
    return 1;
  }
  return 0;
}
