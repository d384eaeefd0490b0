// The real bridge on a temporary database, called exactly as the page calls it:
// POST /api/call/SERVICE/METHOD with the token and a JSON array of arguments.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/services.h"
#include "bind/registry.h"
#include "bridge/bridge_host.h"
#include "model/json_codec.h"
#include "support/temp_dir.h"

namespace fernbook::testing {

using Json = model::Json;

struct HttpReply {
  int status = 0;
  Json body;
  std::string text;
};

class Bridge {
 public:
  static constexpr const char* kToken = "test-token-0123456789";

  // Starts on a new database in a temporary folder.
  Bridge();
  // Starts on an existing database file.
  explicit Bridge(const std::string& dbPath);
  // Starts on an existing database file with the rate synchroniser asking `rateServer` (a
  // stand-in vendor service): its loop refreshes once at start, and Fx.Refresh asks it too.
  Bridge(const std::string& dbPath, const std::string& rateServer);
  // Starts on the database of a resolved data location; `quit` stands for the shell's quit.
  Bridge(const paths::Resolved& location, std::function<void()> quit);
  ~Bridge();

  // Posts the call; returns the HTTP status and the parsed body.
  HttpReply call(const std::string& service, const std::string& method, const Json& args);
  // The result of a call that must succeed (a failure is reported and null returned).
  Json ok(const std::string& service, const std::string& method, const Json& args = Json::array());
  // The message of a call that must fail as an operation (200, ok false).
  std::string fails(const std::string& service, const std::string& method,
                    const Json& args = Json::array());

  // A raw request with chosen headers (protocol tests).
  HttpReply request(const std::string& verb, const std::string& path,
                    const httplib::Headers& headers, const std::string& body = "");

  [[nodiscard]] int port() const { return host_->port(); }
  [[nodiscard]] std::string hostHeader() const { return "127.0.0.1:" + std::to_string(port()); }
  db::Database& db() { return app_->db(); }
  app::App& startup() { return *app_; }
  bridge::BridgeHost& host() { return *host_; }
  bind::Registry& registry() { return registry_; }
  [[nodiscard]] const TempDir& dir() const { return dir_; }

 private:
  void start(const paths::Resolved& location, std::function<void()> quit = {},
             const std::string& rateServer = "");

  TempDir dir_;
  std::unique_ptr<app::App> app_;
  std::unique_ptr<app::Services> services_;
  bind::Registry registry_;
  std::unique_ptr<bridge::BridgeHost> host_;
};

}  // namespace fernbook::testing
