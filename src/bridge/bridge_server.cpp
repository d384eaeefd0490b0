#include "bridge/bridge_server.h"

#include <httplib.h>

#include <thread>

#include "bridge/folder_listing.h"
#include "bridge/token.h"

namespace fernbook::bridge {
namespace {

constexpr auto kEventHeartbeat = std::chrono::seconds(15);
// A port named on the command line may still be held for a moment by the program that used it
// last: a relaunched Fernbook takes over its own port while the old one is closing.
constexpr auto kBindRetryFor = std::chrono::seconds(5);
constexpr auto kBindRetryEvery = std::chrono::milliseconds(50);

// Only SO_REUSEADDR: the library's default, SO_REUSEPORT, would let a second program bind the
// same port and take a share of the page's connections.
void listenerOptions(socket_t sock) {
  const int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void sendJson(httplib::Response& res, int status, const model::Json& body) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(body.dump(-1, ' ', false, model::Json::error_handler_t::replace),
                  "application/json; charset=utf-8");
}

std::string bearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  if (header.size() <= kPrefix.size() || header.compare(0, kPrefix.size(), kPrefix) != 0) {
    return {};
  }
  return header.substr(kPrefix.size());
}

}  // namespace

BridgeServer::BridgeServer(BridgeOptions options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
  server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  // Short keep-alive so that stopping the server does not wait on idle connections.
  server_->set_keep_alive_timeout(2);
  // Replies are written as headers then body; without this, Nagle's algorithm and delayed
  // acknowledgements add tens of milliseconds to every call on loopback.
  server_->set_tcp_nodelay(true);
  server_->set_payload_max_length(64 * 1024 * 1024);
  server_->set_socket_options(listenerOptions);
  routes();
}

BridgeServer::~BridgeServer() = default;

Result<int> BridgeServer::bind(int port) {
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      return Error("listen on 127.0.0.1: no free port", apperror::Kind::Network);
    }
  } else {
    const auto giveUp = std::chrono::steady_clock::now() + kBindRetryFor;
    while (!server_->bind_to_port("127.0.0.1", port)) {
      if (std::chrono::steady_clock::now() >= giveUp) {
        return Error("listen on 127.0.0.1:" + std::to_string(port) + ": address in use",
                     apperror::Kind::Network);
      }
      std::this_thread::sleep_for(kBindRetryEvery);
    }
    port_ = port;
  }
  return port_;
}

void BridgeServer::serve() {
  server_->listen_after_bind();
}

void BridgeServer::stop() {
  server_->stop();
}

bool BridgeServer::running() const {
  return server_->is_running();
}

bool BridgeServer::hostAllowed(const std::string& host) const {
  const std::string suffix = ":" + std::to_string(port_);
  return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

bool BridgeServer::originAllowed(const std::string& origin) const {
  const std::string suffix = ":" + std::to_string(port_);
  return origin == "http://127.0.0.1" + suffix || origin == "http://localhost" + suffix;
}

void BridgeServer::routes() {
  auto& srv = *server_;

  srv.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (refusing_) {
      res.set_header("Connection", "close");
      sendJson(res, 503, errorBody("Fernbook is closing", ErrorKind::Internal));
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!hostAllowed(req.get_header_value("Host")) ||
        (req.has_header("Origin") && !originAllowed(req.get_header_value("Origin")))) {
      sendJson(res, 403, errorBody("forbidden"));
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.path.rfind("/api/", 0) == 0) {
      const std::string token =
          req.path == "/api/events" ? req.get_param_value("token") : bearerToken(req);
      if (!sameSecret(token, options_.token)) {
        sendJson(res, 401, errorBody("unauthorized"));
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  srv.Post(R"(/api/call/([^/]+)/([^/]+))",
           [this](const httplib::Request& req, httplib::Response& res) {
             if (options_.gate != nullptr && !options_.gate->wait()) {
               sendJson(res, 503, errorBody("Fernbook could not start.", ErrorKind::Internal));
               return;
             }
             const Reply reply = dispatchCall(*options_.registry, options_.formatError,
                                              req.matches[1].str(), req.matches[2].str(), req.body);
             sendJson(res, reply.status, reply.body);
           });

  srv.Get("/api/events", [this](const httplib::Request&, httplib::Response& res) {
    auto subscription = options_.hub->subscribe();
    res.set_header("Cache-Control", "no-store");
    res.set_chunked_content_provider(
        "text/event-stream",
        [subscription](size_t, httplib::DataSink& sink) {
          Event event;
          switch (subscription->next(kEventHeartbeat, event)) {
            case EventHub::Subscription::Wait::Event: {
              const std::string text = "event: " + event.name + "\ndata: " + event.data + "\n\n";
              return sink.write(text.data(), text.size());
            }
            case EventHub::Subscription::Wait::Idle: {
              // A comment line keeps the stream alive and notices a closed page.
              static constexpr std::string_view kPing = ": ping\n\n";
              return sink.write(kPing.data(), kPing.size());
            }
            case EventHub::Subscription::Wait::Closed:
              sink.done();
              return true;
          }
          return false;
        },
        [hub = options_.hub, subscription](bool) { hub->unsubscribe(subscription); });
  });

  srv.Get("/api/shell/list", [](const httplib::Request& req, httplib::Response& res) {
    auto listing = listFolder(req.get_param_value("path"));
    if (!listing) {
      sendJson(res, 200, errorBody(listing.error().text(), ErrorKind::Public));
      return;
    }
    sendJson(res, 200, {{"ok", true}, {"result", *listing}});
  });

  srv.Post(
      R"(/api/shell/dialog/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto body = model::Json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("path") || !body["path"].is_string()) {
          sendJson(res, 400, errorBody("the body must be {\"path\": \"...\"}"));
          return;
        }
        const auto path = answerPath(body["path"].get<std::string>());
        if (!path) {
          sendJson(res, 400, errorBody(path.error().text()));
          return;
        }
        if (options_.dialogs == nullptr || !options_.dialogs->answer(req.matches[1].str(), *path)) {
          sendJson(res, 404, errorBody("no such dialog"));
          return;
        }
        sendJson(res, 200, {{"ok", true}, {"result", nullptr}});
      });

  srv.Post("/api/shell/storage", [this](const httplib::Request& req, httplib::Response& res) {
    const auto body = model::Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("key") || !body["key"].is_string() ||
        !body.contains("value") || !(body["value"].is_string() || body["value"].is_null())) {
      sendJson(res, 400, errorBody("the body must be {\"key\": \"...\", \"value\": \"...\"}"));
      return;
    }
    std::optional<std::string> value;
    if (body["value"].is_string()) {
      value = body["value"].get<std::string>();
    }
    auto stored = options_.storage->set(body["key"].get<std::string>(), value);
    if (!stored) {
      sendJson(res, 400, errorBody(stored.error().text()));
      return;
    }
    sendJson(res, 200, {{"ok", true}, {"result", nullptr}});
  });

  srv.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind("/api/", 0) == 0) {
      sendJson(res, 404, errorBody("not found"));
      return;
    }
    const auto file = options_.assets.find(req.path);
    if (!file) {
      res.status = 404;
      res.set_content("not found", "text/plain; charset=utf-8");
      return;
    }
    const bool isIndex = file->contentType.rfind("text/html", 0) == 0 &&
                         (req.path == "/" || req.path == "/index.html");
    if (isIndex) {
      res.set_header("Cache-Control", "no-store");
      res.set_content(injectStorage(file->data, options_.storage->values()), file->contentType);
      return;
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_content(std::string(file->data), file->contentType);
  });
}

}  // namespace fernbook::bridge
