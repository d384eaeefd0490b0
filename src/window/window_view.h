// The web view that shows the interface in window mode. It keeps no data of its own (the page's
// storage lives in the shell), talks to the loopback bridge without any proxy, stays on the
// bridge's pages, hands links the user clicks elsewhere to the desktop's default application,
// offers a context menu only where text can be copied or edited, reloads the page if the page's
// process ends, and logs when the page reports its first screen painted.
#pragma once

#include <string>

typedef struct _WebKitWebView WebKitWebView;

namespace fernbook::window {

// `origin` is the bridge's "http://127.0.0.1:PORT". The view is a floating GTK widget.
WebKitWebView* createWebView(const std::string& origin);

}  // namespace fernbook::window
