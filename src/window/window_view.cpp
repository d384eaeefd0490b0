#include "window/window_view.h"

#include <webkit2/webkit2.h>

#include "logging/logger.h"

namespace fernbook::window {
namespace {

struct ViewState {
  std::string origin;  // with a trailing "/"
  int crashes = 0;
  bool firstScreenLogged = false;
};

// The page's name for its messages to the window (window.webkit.messageHandlers.fernbook).
constexpr const char* kMessageChannel = "fernbook";

// A page that keeps crashing at load would otherwise reload forever.
constexpr int kMaxReloads = 3;

bool startsWith(const char* text, const std::string& prefix) {
  return text != nullptr && std::string_view(text).starts_with(prefix);
}

bool opensOutside(const char* uri) {
  return startsWith(uri, "https://") || startsWith(uri, "http://") || startsWith(uri, "mailto:");
}

gboolean onDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  const auto& state = *static_cast<ViewState*>(data);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && startsWith(uri, state.origin)) {
    return FALSE;  // our own page: the default decision loads it
  }
  webkit_policy_decision_ignore(decision);
  if (webkit_navigation_action_is_user_gesture(action) && opensOutside(uri) &&
      !startsWith(uri, state.origin)) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
      logging::line(std::string("window: cannot open ") + uri + ": " + error->message);
      g_error_free(error);
    }
  }
  return TRUE;
}

gboolean onContextMenu(WebKitWebView* /*view*/, WebKitContextMenu* /*menu*/, GdkEvent* /*event*/,
                       WebKitHitTestResult* hit, gpointer /*data*/) {
  const bool textual = webkit_hit_test_result_context_is_editable(hit) ||
                       webkit_hit_test_result_context_is_selection(hit);
  return textual ? FALSE : TRUE;  // TRUE: no menu
}

void onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                            gpointer data) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
    return;
  }
  auto& state = *static_cast<ViewState*>(data);
  const char* why =
      reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory limit exceeded" : "crashed";
  if (++state.crashes > kMaxReloads) {
    logging::line(std::string("window: the page's process ended (") + why + "); not reloading");
    return;
  }
  logging::line(std::string("window: the page's process ended (") + why + "); reloading");
  webkit_web_view_reload(view);
}

gboolean onLoadFailed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/, const char* uri,
                      GError* error, gpointer /*data*/) {
  // The address carries the run's token in its fragment: log only what comes before it.
  const std::string_view address = uri != nullptr ? uri : "";
  logging::line("window: page failed to load (" +
                std::string(address.substr(0, address.find('#'))) + "): " + error->message);
  return FALSE;
}

// The page says when its first screen has been painted: that ends the start-up measure. Only
// known, fixed messages are acted on; nothing the page sends is logged as it came.
void onPageMessage(WebKitUserContentManager* /*manager*/, WebKitJavascriptResult* message,
                   gpointer data) {
  auto& state = *static_cast<ViewState*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(message);
  if (!jsc_value_is_string(value)) {
    return;
  }
  gchar* text = jsc_value_to_string(value);
  if (std::string_view(text) == "first-screen" && !state.firstScreenLogged) {
    state.firstScreenLogged = true;
    logging::line("window: first screen painted");
  }
  g_free(text);
}

}  // namespace

WebKitWebView* createWebView(const std::string& origin) {
  // Ephemeral: nothing is written under the user's data or cache folders.
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_website_data_manager_set_network_proxy_settings(
      webkit_web_context_get_website_data_manager(context), WEBKIT_NETWORK_PROXY_MODE_NO_PROXY,
      nullptr);
  // One local page, its files fetched from the loopback: no cache of other pages is worth its
  // memory.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  g_object_unref(context);

  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // The page draws flat layers, charts and text; composited layers cost the web process about
  // 110 MB of buffers, a fifth of the window's memory, and buy it nothing visible.
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);

  auto* state = new ViewState{origin + "/", 0};
  g_object_set_data_full(G_OBJECT(view), "fernbook-view-state", state,
                         [](gpointer data) { delete static_cast<ViewState*>(data); });
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), state);
  g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), nullptr);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), state);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), nullptr);
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  g_signal_connect(content, (std::string("script-message-received::") + kMessageChannel).c_str(),
                   G_CALLBACK(onPageMessage), state);
  webkit_user_content_manager_register_script_message_handler(content, kMessageChannel);
  return view;
}

}  // namespace fernbook::window
