/*
 * Picks the window only when serving was not requested and at least one display variable holds
 * text.
 */
#include "window/window_mode.h"

namespace fernbook::window {
namespace {

// An empty variable counts as unset.
bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

ShellMode chooseShellMode(bool serve, const char* display, const char* waylandDisplay) {
  if (serve || !(isSet(display) || isSet(waylandDisplay))) {
    return ShellMode::Browser;
  }
  return ShellMode::Window;
}

}  // namespace fernbook::window
