// Which way the interface is shown: a native window when a display exists, otherwise (or with
// --serve) browser mode on loopback.
#pragma once

namespace fernbook::window {

enum class ShellMode { Window, Browser };

// `display` and `waylandDisplay` are the values of DISPLAY and WAYLAND_DISPLAY (null if unset).
ShellMode chooseShellMode(bool serve, const char* display, const char* waylandDisplay);

}  // namespace fernbook::window
