/*
 * Runs the application behind its HTTP bridge within the test process and talks to it over
 * loopback. The constructors differ only in what they pass to start, which opens the database,
 * then builds the app, the services and the host. Calls go through call and request; ok and fails
 * unpack the reply and record a test failure when it is not the expected kind.
 */
#include "support/bridge_fixture.h"

#include "app/bridge_config.h"
#include "fxsync/store.h"
#include "fxsync/syncer.h"

namespace fernbook::testing {

namespace {

paths::Resolved fixedByEnvironment(const std::string& dbPath) {
  return {dbPath, std::filesystem::path(dbPath).parent_path().string(), "env", ""};
}

}  // namespace

Bridge::Bridge() {
  start(fixedByEnvironment(dir_.file("fernbook.db")));
}

Bridge::Bridge(const std::string& dbPath) {
  start(fixedByEnvironment(dbPath));
}

Bridge::Bridge(const std::string& dbPath, const std::string& rateServer) {
  start(fixedByEnvironment(dbPath), {}, rateServer);
}

Bridge::Bridge(const paths::Resolved& location, std::function<void()> quit) {
  start(location, std::move(quit));
}

// A separate void function because FAIL() returns from the function it is in, which a constructor
// doesn't allow. After an early return some members may still be null.
void Bridge::start(const paths::Resolved& location, std::function<void()> quit,
                   const std::string& rateServer) {
  auto opened = db::Database::open(location.DbPath);
  if (!opened) {
    FAIL() << "open " << location.DbPath << ": " << opened.error().text();
  }
  app_ = std::make_unique<app::App>(std::move(*opened), location);
  if (!rateServer.empty()) {
    app_->setFxSyncer(std::make_unique<fxsync::Syncer>(
        rateServer, std::make_unique<fxsync::DatabaseStore>(app_->db()),
        httpclient::Client(std::chrono::seconds(2))));
  }
  services_ = std::make_unique<app::Services>(app::services(*app_));
  services_->registerAll(registry_);
  bridge::BridgeConfig config = app::bridgeConfig(registry_, kToken, dir_.file("ui-storage.json"));
  config.quit = std::move(quit);
  host_ = std::make_unique<bridge::BridgeHost>(std::move(config));
  // Port 0 lets the system choose a free port, so several bridges can run side by side.
  auto port = host_->start(0);
  if (!port) {
    FAIL() << "start bridge: " << port.error().text();
  }
  // Comes last, since it needs the context of the started host.
  app_->startup(host_->context());
}

Bridge::~Bridge() {
  // The host goes first, so that requests stop before the app behind it shuts down.
  if (host_) {
    host_->shutdown();
  }
  if (app_) {
    app_->shutdown();
  }
}

HttpReply Bridge::request(const std::string& verb, const std::string& path,
                          const httplib::Headers& headers, const std::string& body) {
  httplib::Client client("127.0.0.1", port());
  client.set_read_timeout(30, 0);
  client.set_tcp_nodelay(true);
  httplib::Result res = verb == "GET" ? client.Get(path, headers)
                                      : client.Post(path, headers, body, "application/json");
  HttpReply reply;
  if (!res) {
    ADD_FAILURE() << verb << " " << path << ": " << httplib::to_string(res.error());
    return reply;
  }
  reply.status = res->status;
  reply.text = res->body;
  // With exceptions off, text that is not JSON gives a discarded value. It is not an object, so ok
  // and fails report it instead of throwing.
  reply.body = Json::parse(res->body, nullptr, false);
  return reply;
}

HttpReply Bridge::call(const std::string& service, const std::string& method, const Json& args) {
  return request("POST", "/api/call/" + service + "/" + method,
                 {{"Authorization", std::string("Bearer ") + kToken}}, args.dump());
}

Json Bridge::ok(const std::string& service, const std::string& method, const Json& args) {
  const HttpReply reply = call(service, method, args);
  if (reply.status != 200 || !reply.body.is_object() || reply.body.value("ok", false) != true) {
    ADD_FAILURE() << service << "." << method << " " << args.dump() << " answered " << reply.status
                  << " " << reply.text;
    return nullptr;
  }
  return reply.body["result"];
}

std::string Bridge::fails(const std::string& service, const std::string& method, const Json& args) {
  const HttpReply reply = call(service, method, args);
  // The default is the opposite of the one in ok, so a reply without the field is a failure in
  // both.
  if (reply.status != 200 || !reply.body.is_object() || reply.body.value("ok", true) != false) {
    ADD_FAILURE() << service << "." << method << " " << args.dump() << " should fail, answered "
                  << reply.status << " " << reply.text;
    return "";
  }
  return reply.body.value("error", "");
}

}  // namespace fernbook::testing
