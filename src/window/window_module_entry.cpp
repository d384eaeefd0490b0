// The module's side of the window module: the one symbol the program looks up.
#include "window/window_module.h"
#include "window/window_shell.h"

extern "C" __attribute__((visibility("default"))) const fernbook::window::WindowModule*
fernbookWindowModule() {
  static constexpr fernbook::window::WindowModule kModule{fernbook::window::kWindowModuleVersion,
                                                          &fernbook::window::openDisplay,
                                                          &fernbook::window::runWindowShell};
  return &kModule;
}
