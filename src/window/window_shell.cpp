#include "window/window_shell.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <csignal>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "logging/logger.h"
#include "window/gtk_dialogs.h"
#include "window/window_view.h"

namespace fernbook::window {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 820;
constexpr int kMinWidth = 960;
constexpr int kMinHeight = 640;

struct Running {
  Running(bridge::BridgeHost& bridgeHost, const bridge::ShellHooks& shellHooks,
          GtkDialogs& gtkDialogs, GMainLoop* mainLoop)
      : host(bridgeHost), hooks(shellHooks), dialogs(gtkDialogs), loop(mainLoop) {}

  bridge::BridgeHost& host;
  const bridge::ShellHooks& hooks;
  GtkDialogs& dialogs;
  GMainLoop* loop;
  GtkWidget* window = nullptr;

  // Shared with the thread that prepares the application while the window opens.
  std::mutex mu;
  bool pageLoaded = false;
  bool prepared = false;
  bool started = false;
  bool ending = false;
  std::optional<Error> prepareError;
  guint failureSource = 0;
};

// The start-up hook runs once the page has loaded and the application is ready, on the thread
// of whichever comes last, and never once the window is closing.
void startWhenBothReady(Running& running, std::unique_lock<std::mutex> lock) {
  if (!running.pageLoaded || !running.prepared || running.started || running.ending) {
    return;
  }
  running.started = true;
  lock.unlock();
  if (running.hooks.startup) {
    running.hooks.startup(running.host.context());
  }
}

void onLoadChanged(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer data) {
  auto& running = *static_cast<Running*>(data);
  std::unique_lock lock(running.mu);
  if (event != WEBKIT_LOAD_FINISHED || running.pageLoaded) {
    return;
  }
  running.pageLoaded = true;
  logging::line("window: page loaded");
  startWhenBothReady(running, std::move(lock));
}

gboolean onPrepareFailed(gpointer data) {
  auto& running = *static_cast<Running*>(data);
  {
    std::lock_guard lock(running.mu);
    running.failureSource = 0;
  }
  g_main_loop_quit(running.loop);
  return G_SOURCE_REMOVE;
}

// Prepares the application (the database, the services) beside the window: the page's calls
// wait at the gate until it is done. A failure closes the window.
void prepareApplication(Running& running, bridge::StartupGate& gate,
                        const std::function<Result<void>()>& prepare) {
  auto ready = prepare();
  std::unique_lock lock(running.mu);
  if (!ready) {
    running.prepareError = ready.error();
    gate.fail();
    // The window closes, unless it is closing already and no longer listens.
    if (!running.ending) {
      running.failureSource = g_idle_add(onPrepareFailed, &running);
    }
    return;
  }
  gate.open();
  running.prepared = true;
  startWhenBothReady(running, std::move(lock));
}

void onDestroy(GtkWidget* /*window*/, gpointer data) {
  auto& running = *static_cast<Running*>(data);
  running.window = nullptr;
  running.dialogs.setParent(nullptr);
  g_main_loop_quit(running.loop);
}

gboolean onShutdownSignal(gpointer data) {
  logging::line("window: shutdown signal received");
  g_main_loop_quit(static_cast<Running*>(data)->loop);
  return G_SOURCE_CONTINUE;
}

// Control-Q closes the window, as in other desktop applications.
void addQuitShortcut(GtkWidget* window) {
  GtkAccelGroup* accelerators = gtk_accel_group_new();
  GClosure* close = g_cclosure_new_swap(G_CALLBACK(gtk_window_close), window, nullptr);
  gtk_accel_group_connect(accelerators, GDK_KEY_q, GDK_CONTROL_MASK, GtkAccelFlags(0), close);
  gtk_window_add_accel_group(GTK_WINDOW(window), accelerators);
  g_object_unref(accelerators);
}

GtkWidget* makeWindow(Running& running) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* gtkWindow = GTK_WINDOW(window);
  gtk_window_set_title(gtkWindow, "Fernbook");
  gtk_window_set_default_size(gtkWindow, kWidth, kHeight);
  GdkGeometry hints{};
  hints.min_width = kMinWidth;
  hints.min_height = kMinHeight;
  gtk_window_set_geometry_hints(gtkWindow, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(gtkWindow, TRUE);
  gtk_window_set_position(gtkWindow, GTK_WIN_POS_CENTER);
  gtk_window_set_icon_name(gtkWindow, "fernbook");
  addQuitShortcut(window);
  g_signal_connect(window, "destroy", G_CALLBACK(onDestroy), &running);
  return window;
}

void unblockShutdownSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

bool openDisplay() {
  g_set_prgname("fernbook");
  g_set_application_name("Fernbook");
  return gtk_init_check(nullptr, nullptr) != FALSE;
}

Result<void> runWindowShell(bridge::BridgeConfig config, int port, const bridge::ShellHooks& hooks,
                            const std::function<Result<void>()>& prepare) {
  GtkDialogs dialogs;
  bridge::StartupGate gate;
  config.nativeDialogs = &dialogs;
  config.gate = &gate;
  bridge::BridgeHost host(std::move(config));
  const std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop(
      g_main_loop_new(nullptr, FALSE), g_main_loop_unref);
  Running running{host, hooks, dialogs, loop.get()};
  // Started while the shutdown signals are still blocked, like every other thread but this one.
  std::thread preparing(prepareApplication, std::ref(running), std::ref(gate), std::cref(prepare));
  // Whatever happens next, the preparing thread ends before `running` does; a start-up hook it
  // runs has finished by then, and none starts afterwards.
  auto finishPreparing = [&running, &gate, &preparing] {
    {
      std::lock_guard lock(running.mu);
      running.ending = true;
      if (running.failureSource != 0) {
        g_source_remove(running.failureSource);
        running.failureSource = 0;
      }
    }
    gate.fail();
    preparing.join();
  };

  auto bound = host.start(port);
  if (!bound) {
    finishPreparing();
    return bound.error();
  }
  logging::line("window: bridge listening on 127.0.0.1:" + std::to_string(*bound));

  // The handlers go in before the signals are unblocked, so neither can end us abruptly. The
  // bridge's threads keep them blocked, so they reach this (main) thread; unblocking before the
  // web view exists also leaves the page's processes free to receive them.
  const guint onInterrupt = g_unix_signal_add(SIGINT, onShutdownSignal, &running);
  const guint onTerminate = g_unix_signal_add(SIGTERM, onShutdownSignal, &running);
  unblockShutdownSignals();

  running.window = makeWindow(running);
  dialogs.setParent(GTK_WINDOW(running.window));

  const std::string origin = "http://127.0.0.1:" + std::to_string(*bound);
  WebKitWebView* view = createWebView(origin);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), &running);
  gtk_container_add(GTK_CONTAINER(running.window), GTK_WIDGET(view));
  webkit_web_view_load_uri(view, host.address().c_str());
  gtk_widget_show_all(running.window);
  gtk_widget_grab_focus(GTK_WIDGET(view));

  g_main_loop_run(loop.get());

  g_source_remove(onInterrupt);
  g_source_remove(onTerminate);
  finishPreparing();
  dialogs.cancelAll();
  if (running.window != nullptr) {
    gtk_widget_destroy(running.window);
  }
  host.shutdown();
  if (running.prepareError) {
    return *running.prepareError;
  }
  if (hooks.shutdown) {
    hooks.shutdown();
  }
  logging::line("window: closed");
  return {};
}

}  // namespace fernbook::window
