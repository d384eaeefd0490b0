// The native window lives in a module of its own (fernbook-window.so), loaded only in window
// mode, so that browser mode never maps GTK and WebKit. The module takes the core's symbols
// from the program that loads it (one logger, one registry); both are always built together, so
// the table passes C++ types, and its version guards against a module left from another build.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apperror/result.h"
#include "bridge/bridge_host.h"
#include "bridge/browser_shell.h"

namespace fernbook::window {

// Raise whenever the table or the signatures it points to change.
inline constexpr int kWindowModuleVersion = 1;
inline constexpr const char* kWindowModuleFile = "fernbook-window.so";
inline constexpr const char* kWindowModuleEntry = "fernbookWindowModule";

// The functions of window/window_shell.h.
struct WindowModule {
  int version;
  bool (*openDisplay)();
  Result<void> (*runWindowShell)(bridge::BridgeConfig config, int port,
                                 const bridge::ShellHooks& hooks,
                                 const std::function<Result<void>()>& prepare);
};

// Where the module is looked for, in order: beside the program (a build folder) and in
// ../lib/fernbook/ (the installed package). `programDir` is the running program's folder.
std::vector<std::string> windowModuleCandidates(const std::string& programDir);

// Loads the module from the first of `paths` that exists and checks its version. It stays
// loaded until the process ends: GTK and WebKit cannot be unloaded once used.
Result<const WindowModule*> loadWindowModule(const std::vector<std::string>& paths);

// The candidates beside the running program (its folder from /proc/self/exe).
Result<const WindowModule*> loadWindowModuleBesideProgram();

}  // namespace fernbook::window
