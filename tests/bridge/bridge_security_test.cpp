// The bridge's whole surface as a foreign program sees it, written byte for byte: every route
// kind against missing, wrong and misplaced tokens, foreign hosts and origins, bad and oversized
// bodies and path tricks on the page's files; where the server listens; what the log keeps.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "embed/embedded_file.h"
#include "support/bridge_fixture.h"
#include "support/process.h"
#include "support/raw_http.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::RawReply;
using testing::sendRaw;

// How a route takes the token: in the Authorization header, in the query (the event stream,
// which the browser opens without headers), or not at all (the page's files).
enum class TokenIn { Header, Query, None };

// One row of the route table. The path and the query are kept apart because the token may have to
// be joined to the target, with "?" or "&" depending on whether the route has a query of its own.
struct Route {
  const char* name;
  const char* method;
  std::string path;
  std::string query;  // without the token
  std::string body;   // one the route accepts
  int accepted;       // the status once every check has passed
  TokenIn token;
};

// The asset's name is looked up among the embedded files, so the table need not change when the
// name does. The asset row relies on at least one embedded file under "assets/".
std::vector<Route> everyRoute() {
  std::string asset;
  for (const auto& file : embed::webFiles()) {
    if (file.name.starts_with("assets/")) {
      asset = "/" + std::string(file.name);
      break;
    }
  }
  // "Accepted" means past the checks, not necessarily 200: the dialog answer gets 404 because no
  // dialog "d_none" is open, and the unknown path gets 404 because nothing is there. %61 is "a",
  // so the encoded path decodes to "/api/call/..." and must need the token like the plain one.
  return {
      {"call", "POST", "/api/call/App/GetAppVersion", "", "[]", 200, TokenIn::Header},
      {"encoded call path", "POST", "/%61pi/call/App/GetAppVersion", "", "[]", 200,
       TokenIn::Header},
      {"event stream", "GET", "/api/events", "", "", 200, TokenIn::Query},
      {"folder listing", "GET", "/api/shell/list", "path=/", "", 200, TokenIn::Header},
      {"dialog answer", "POST", "/api/shell/dialog/d_none", "", R"({"path":""})", 404,
       TokenIn::Header},
      {"page storage", "POST", "/api/shell/storage", "", R"({"key":"theme-dark","value":"1"})", 200,
       TokenIn::Header},
      {"unknown api path", "GET", "/api/nothing", "", "", 404, TokenIn::Header},
      {"page", "GET", "/", "", "", 200, TokenIn::None},
      {"page by name", "GET", "/index.html", "", "", 200, TokenIn::None},
      {"page asset", "GET", asset, "", "", 200, TokenIn::None},
  };
}

// One request as bytes; `host` empty leaves the Host header out.
struct Request {
  std::string method = "GET";
  std::string target;
  std::string host;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  bool sendBody = true;  // false: announce the body's length but never send it
};

// Leaves sendBody at true; a test that wants the body held back clears it afterwards.
Request request(std::string method, std::string target, std::string host,
                std::vector<std::string> headers = {}, std::string body = "") {
  Request r;
  r.method = std::move(method);
  r.target = std::move(target);
  r.host = std::move(host);
  r.headers = std::move(headers);
  r.body = std::move(body);
  return r;
}

// Writes the parts out as they are, with no escaping or checking, so that malformed targets, NUL
// bytes and odd headers reach the server unchanged. An HTTP client library could normalise or
// refuse them.
std::string render(const Request& r) {
  std::string out = r.method + " " + r.target + " HTTP/1.1\r\n";
  if (!r.host.empty()) {
    out += "Host: " + r.host + "\r\n";
  }
  for (const auto& h : r.headers) {
    out += h + "\r\n";
  }
  // The length is taken from the body even when sendBody is false; that is how a request announces
  // bytes that never follow. A GET gets neither header.
  if (r.method == "POST") {
    out += "Content-Type: application/json\r\nContent-Length: " + std::to_string(r.body.size()) +
           "\r\n";
  }
  out += "\r\n";
  return r.sendBody ? out + r.body : out;
}

// Cut to 120 characters to keep a failure message readable when the reply is a whole page.
std::string describe(const RawReply& reply) {
  return std::to_string(reply.status) + " " + reply.body.substr(0, 120);
}

// What a variation of the credentials or the request's addressing is expected to get.
enum class Outcome { Accepted, Unauthorized, Forbidden };

struct Variation {
  const char* name;
  Outcome outcome;
  // Fills the token and the addressing into a request for the route.
  std::function<void(const Route&, Request&, int port)> apply;
};

const std::string kToken = Bridge::kToken;

// Expects the route's own query to be in the target already: "/api/shell/list?path=/" would get
// "&token=...", while "/api/events" gets "?token=...". Routes that take no token are sent the
// header too, which must not change their answer.
void putToken(const Route& route, Request& r, const std::string& token) {
  if (route.token == TokenIn::Query) {
    r.target += (route.query.empty() ? "?" : "&") + ("token=" + token);
  } else {
    r.headers.push_back("Authorization: Bearer " + token);
  }
}

std::string ownHost(int port) {
  return "127.0.0.1:" + std::to_string(port);
}

std::vector<Variation> everyVariation() {
  // Each variation changes one thing. The unauthorized ones keep the right Host and send no
  // Origin; the forbidden ones carry the right token, so their 403 can only come from the
  // addressing.
  return {
      {"the right token", Outcome::Accepted,
       [](const Route& route, Request& r, int) { putToken(route, r, kToken); }},
      {"no token", Outcome::Unauthorized, [](const Route&, Request&, int) {}},
      {"a wrong token", Outcome::Unauthorized,
       [](const Route& route, Request& r, int) { putToken(route, r, "wrong"); }},
      {"the token with one more character", Outcome::Unauthorized,
       [](const Route& route, Request& r, int) { putToken(route, r, kToken + "0"); }},
      {"the token cut short", Outcome::Unauthorized,
       [](const Route& route, Request& r, int) {
         // A proper prefix of the token, the counterpart of the longer one above: a comparison
         // that stops at the end of what was sent would accept it.
         putToken(route, r, kToken.substr(0, kToken.size() - 1));
       }},
      {"the token where this route does not take it", Outcome::Unauthorized,
       [](const Route& route, Request& r, int) {
         // The right token in the wrong place: the event stream gets it in the header, the other
         // routes in the query. The folder listing, for example, is asked for
         // "/api/shell/list?path=/&token=...".
         if (route.token == TokenIn::Query) {
           r.headers.push_back("Authorization: Bearer " + kToken);
         } else {
           r.target += (route.query.empty() ? "?" : "&") + ("token=" + kToken);
         }
       }},
      {"the token in a cookie", Outcome::Unauthorized,
       [](const Route&, Request& r, int) { r.headers.push_back("Cookie: token=" + kToken); }},
      {"the token without its scheme", Outcome::Unauthorized,
       [](const Route&, Request& r, int) { r.headers.push_back("Authorization: " + kToken); }},
      {"another scheme", Outcome::Unauthorized,
       [](const Route&, Request& r, int) {
         // The token itself is right here, so the refusal shows that the scheme is checked as
         // well.
         r.headers.push_back("Authorization: Basic " + kToken);
       }},
      {"a foreign Host", Outcome::Forbidden,
       [](const Route& route, Request& r, int port) {
         putToken(route, r, kToken);
         r.host = "evil.example:" + std::to_string(port);
       }},
      {"a Host of another port", Outcome::Forbidden,
       [](const Route& route, Request& r, int) {
         putToken(route, r, kToken);
         r.host = "127.0.0.1:1";
       }},
      {"a Host without the port", Outcome::Forbidden,
       [](const Route& route, Request& r, int) {
         putToken(route, r, kToken);
         r.host = "127.0.0.1";
       }},
      {"a Host that only starts like ours", Outcome::Forbidden,
       [](const Route& route, Request& r, int port) {
         putToken(route, r, kToken);
         r.host = ownHost(port) + ".evil.example";
       }},
      {"no Host", Outcome::Forbidden,
       [](const Route& route, Request& r, int) {
         putToken(route, r, kToken);
         // An empty host makes render leave the header out altogether, so this is a missing Host
         // and not an empty one.
         r.host.clear();
       }},
      {"a foreign Origin", Outcome::Forbidden,
       [](const Route& route, Request& r, int) {
         putToken(route, r, kToken);
         r.headers.push_back("Origin: http://evil.example");
       }},
      {"the Origin null", Outcome::Forbidden,
       [](const Route& route, Request& r, int) {
         putToken(route, r, kToken);
         r.headers.push_back("Origin: null");
       }},
      {"an Origin of another scheme", Outcome::Forbidden,
       [](const Route& route, Request& r, int port) {
         putToken(route, r, kToken);
         // Host and port are ours and only the scheme differs, so the Origin has to be compared as
         // a whole.
         r.headers.push_back("Origin: https://" + ownHost(port));
       }},
      {"an Origin of another port", Outcome::Forbidden,
       [](const Route& route, Request& r, int) {
         putToken(route, r, kToken);
         r.headers.push_back("Origin: http://127.0.0.1:1");
       }},
      {"our own Origin under the name localhost", Outcome::Accepted,
       [](const Route& route, Request& r, int port) {
         putToken(route, r, kToken);
         r.host = "localhost:" + std::to_string(port);
         r.headers.push_back("Origin: http://localhost:" + std::to_string(port));
       }},
  };
}

// A bad token makes no difference to the page's files, so they still give their accepted status,
// while a foreign Host or Origin is refused on them too. For an API path the token comes before
// the lookup: the unknown path answers 401 without it and 404 only with it.
int expectedStatus(const Route& route, Outcome outcome) {
  switch (outcome) {
    case Outcome::Accepted:
      return route.accepted;
    case Outcome::Unauthorized:
      return route.token == TokenIn::None ? route.accepted : 401;
    case Outcome::Forbidden:
      return 403;
  }
  // Reached by no Outcome; 0 is no HTTP status, so a new value without a case would fail its
  // comparison.
  return 0;
}

// Sends each of the ten routes with each of the nineteen variations, 190 requests in all, to one
// bridge. A new row in either table is thereby tested against the whole of the other.
TEST(BridgeSurface, EveryRouteChecksTokenHostAndOrigin) {
  Bridge bridge;
  for (const auto& route : everyRoute()) {
    for (const auto& variation : everyVariation()) {
      // The route's query goes in before the variation is applied, because putToken chooses "?" or
      // "&" on the assumption that it is there.
      Request r = request(route.method, route.path + (route.query.empty() ? "" : "?" + route.query),
                          bridge.hostHeader(), {}, route.body);
      variation.apply(route, r, bridge.port());
      const RawReply reply = sendRaw(bridge.port(), render(r));
      const int expected = expectedStatus(route, variation.outcome);
      EXPECT_EQ(reply.status, expected)
          << route.name << " with " << variation.name << ": " << describe(reply);
      // Nothing invites a page of another origin to read the answer.
      EXPECT_FALSE(reply.headers.contains("access-control-allow-origin")) << route.name;
      // Decided by the expected status and not by the outcome: a page file asked for without a
      // token is "Unauthorized" in the table but answers 200 with its content. The refusal is
      // compared byte for byte, so it cannot tell which check failed.
      if (expected == 401 || expected == 403) {
        EXPECT_EQ(reply.body, expected == 401
                                  ? R"({"error":"unauthorized","kind":"validation","ok":false})"
                                  : R"({"error":"forbidden","kind":"validation","ok":false})")
            << route.name << " with " << variation.name;
      }
    }
  }
}

TEST(BridgeSurface, BadBodiesAreRefusedAndTheServerKeepsServing) {
  Bridge bridge;
  const std::string auth = "Authorization: Bearer " + kToken;
  // Past the server's limit on a request body; refused with 413 however well it is formed.
  const std::string oversized = "[\"" + std::string(64 * 1024 * 1024, 'a') + "\"]";
  // 200,000 bytes, far below the size limit, so it does reach the JSON parser. A parser that calls
  // itself once for each bracket could run out of stack here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    const char* path;
    std::string body;
    bool withToken;
    int status;
  };
  // A bad body for the dialog "d_none" gives 400, though a good one gives 404 in the route table:
  // the body is checked before the id is looked up. The NUL row passes its length, 7, because the
  // literal would otherwise end at the NUL.
  const Case cases[] = {
      {"not JSON", "/api/call/App/GetAppVersion", "hello", true, 400},
      {"not JSON", "/api/shell/dialog/d_none", "hello", true, 400},
      {"not JSON", "/api/shell/storage", "hello", true, 400},
      {"empty", "/api/call/App/GetAppVersion", "", true, 400},
      {"empty", "/api/shell/storage", "", true, 400},
      {"JSON cut short", "/api/call/App/SetActiveProfile", R"(["p_1")", true, 400},
      {"a JSON object for the arguments", "/api/call/App/GetAppVersion", "{}", true, 400},
      {"an array for the dialog's answer", "/api/shell/dialog/d_none", "[]", true, 400},
      {"a number for the stored value", "/api/shell/storage", R"({"key":"k","value":1})", true,
       400},
      {"bytes that are not UTF-8", "/api/call/App/SetActiveProfile", "[\"\xff\xfe\"]", true, 400},
      {"a NUL byte inside", "/api/call/App/SetActiveProfile", std::string("[\"a\0b\"]", 7), true,
       400},
      {"arrays nested 100,000 deep", "/api/call/App/SetActiveProfile", deep, true, 400},
      {"arrays nested 100,000 deep", "/api/shell/storage", deep, true, 400},
      {"oversized", "/api/call/App/GetAppVersion", oversized, true, 413},
      {"oversized", "/api/shell/storage", oversized, true, 413},
      {"oversized", "/api/shell/dialog/d_none", oversized, true, 413},
  };
  for (const auto& c : cases) {
    Request r = request("POST", c.path, bridge.hostHeader(), {}, c.body);
    if (c.withToken) {
      r.headers.push_back(auth);
    }
    const RawReply reply = sendRaw(bridge.port(), render(r));
    EXPECT_EQ(reply.status, c.status) << c.name << " to " << c.path << ": " << describe(reply);
  }
  // Without the token the body is never read: an announced 64 MiB that never comes is refused
  // at once.
  Request unannounced =
      request("POST", "/api/call/App/GetAppVersion", bridge.hostHeader(), {}, oversized);
  // The head still announces 67,108,868 bytes (64 MiB and the four characters around them), and
  // nothing follows.
  unannounced.sendBody = false;
  const auto started = std::chrono::steady_clock::now();
  // The same size with the token gives 413 above; 401 here shows that the token is checked first.
  // A server that waited for the body would miss the two seconds.
  EXPECT_EQ(sendRaw(bridge.port(), render(unannounced)).status, 401);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_EQ(bridge.ok("App", "GetAppVersion"), "0.10.0");
}

TEST(BridgeSurface, PathTricksNeverReachAFileOutsideThePage) {
  Bridge bridge;
  const std::string port = std::to_string(bridge.port());
  struct Case {
    std::string target;
    int status;
  };
  // Page files are found by their exact name only: "/./index.html" is 404 although tidying the
  // path would lead to the page. An encoded NUL is an unknown name (404), a raw one a malformed
  // request (400); that row gives its length, 16, to keep the bytes after the NUL.
  const Case cases[] = {
      {"/etc/passwd", 404},
      {"//etc/passwd", 404},
      {"/../../../../etc/passwd", 404},
      {"/assets/../../../etc/passwd", 404},
      {"/%2e%2e/%2e%2e/etc/passwd", 404},
      {"/%2E%2E/index.html", 404},
      {"/assets/%2e%2e%2f%2e%2e%2fetc%2fpasswd", 404},
      {"/%2fetc%2fpasswd", 404},
      {"/%c0%ae%c0%ae/etc/passwd", 404},
      {"/./index.html", 404},
      {"/index.html/", 404},
      {"/assets/", 404},
      {"/assets", 404},
      {"/assets/missing.js", 404},
      {"/CMakeLists.txt", 404},
      {"/src/app/main.cpp", 404},
      {"/..\\..\\etc\\passwd", 404},
      {"/assets\\..\\index.html", 404},
      {"/%5c..%5c..%5cetc%5cpasswd", 404},
      {"/index.html%00", 404},
      {"/index.html%00.png", 404},
      {std::string("/index.html\0.png", 16), 400},
      {"http://127.0.0.1:" + port + "/etc/passwd", 404},
      {"file:///etc/passwd", 404},
      {"*", 404},
      {"/" + std::string(100000, 'a'), 414},
      // The api prefix is checked on the decoded path, so a detour through it needs the token.
      {"/api/../index.html", 401},
      {"/api/%2e%2e/etc/passwd", 401},
  };
  for (const auto& c : cases) {
    // No token is sent, which is why the two targets that begin with "/api/" expect 401.
    const RawReply reply =
        sendRaw(bridge.port(), render(request("GET", c.target, bridge.hostHeader())));
    std::string shown = c.target.substr(0, 60);
    // A raw NUL is shown as "@" to keep it out of the failure message.
    std::replace(shown.begin(), shown.end(), '\0', '@');
    EXPECT_EQ(reply.status, c.status) << shown << ": " << describe(reply);
    // Looks for the content of a passwd file whatever the status, so an error reply that quoted
    // one would fail too.
    EXPECT_EQ(reply.body.find("root:"), std::string::npos) << shown;
  }
}

// The listening sockets of /proc/net/tcp{,6} on the port, as "ADDRESS" in the kernel's hex.
std::vector<std::string> listeners(const char* table, int port) {
  // A table that cannot be opened gives an empty list, so a machine without IPv6 simply has no
  // listeners in tcp6.
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // the heading
  std::vector<std::string> found;
  char portHex[8];
  // The kernel prints ports as four upper-case hex digits, so 8080 becomes "1F90" and can be
  // compared as text. The largest port, 65535, needs four digits and the ending NUL, which fit in
  // the buffer.
  std::snprintf(portHex, sizeof portHex, "%04X", port);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    const size_t colon = local.rfind(':');
    // State 0A is LISTEN; without it the connections made to the bridge would be counted as well,
    // since they have the same local port.
    if (state == "0A" && colon != std::string::npos && local.substr(colon + 1) == portHex) {
      found.push_back(local.substr(0, colon));
    }
  }
  return found;
}

// Works on a copy, because the address comes from the interface list and only the port has to be
// replaced. False stands for any failure to connect, not just a refusal.
bool connects(const sockaddr_in& where, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = where;
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

TEST(BridgeSurface, ListensOnLoopbackOnly) {
  Bridge bridge;
  EXPECT_EQ(listeners("/proc/net/tcp", bridge.port()), std::vector<std::string>{"0100007F"});
  EXPECT_TRUE(listeners("/proc/net/tcp6", bridge.port()).empty());

  // Every other address of this machine is refused.
  ifaddrs* all = nullptr;
  ASSERT_EQ(::getifaddrs(&all), 0);
  for (const ifaddrs* a = all; a != nullptr; a = a->ifa_next) {
    // An interface may have no address at all, and the list also holds IPv6 and link-level
    // entries, which must not be read as sockaddr_in.
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) {
      continue;
    }
    const auto& address = *reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if ((ntohl(address.sin_addr.s_addr) >> 24) == 127) {
      continue;
    }
    EXPECT_FALSE(connects(address, bridge.port())) << a->ifa_name;
  }
  ::freeifaddrs(all);
}

// A file that cannot be opened reads as empty, so a caller that checks for the absence of
// something must first make sure that there was content.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program with its own random token: whatever the page and foreign programs send, including
// the token where it does not belong, neither the log file nor standard error ever holds it.
TEST(BridgeSurface, TheTokenNeverReachesTheLog) {
  testing::TempDir home;
  // HOME is a temporary folder and the XDG variables are unset, so the log lands under
  // ".local/state" in it, where the end of the test reads it. FERNBOOK_TOKEN is unset as well, so
  // the program has to make a token of its own.
  testing::ChildProcess program({FERNBOOK_BINARY, "--serve"},
                                {{"HOME", home.path().string()},
                                 {"XDG_CONFIG_HOME", std::nullopt},
                                 {"XDG_STATE_HOME", std::nullopt},
                                 {"FERNBOOK_PROFILE", std::nullopt},
                                 {"FERNBOOK_DB", std::nullopt},
                                 {"FERNBOOK_API", "http://127.0.0.1:9"},
                                 {"FERNBOOK_TOKEN", std::nullopt},
                                 {"DISPLAY", std::nullopt},
                                 {"WAYLAND_DISPLAY", std::nullopt}},
                                home.path().string());
  const auto line = program.waitForOutputLine("Fernbook is running at", 20s);
  ASSERT_TRUE(line.has_value()) << program.err();
  std::smatch m;
  // The token is read from the address the program prints, after "#token=": 64 lower-case hex
  // digits up to the end of the line. The match refers into the line's text, so the line has to
  // outlive it.
  ASSERT_TRUE(
      std::regex_search(*line, m, std::regex(R"(127\.0\.0\.1:(\d+)/#token=([0-9a-f]{64})$)")))
      << *line;
  const int port = std::stoi(m[1]);
  const std::string token = m[2];
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const std::string auth = "Authorization: Bearer " + token;

  // Puts the token in the header, in queries that do and do not take it, and in the path itself,
  // in calls that fail inside the backend, at dispatch and at the Host and Origin checks, since
  // each of these could write a log line that quotes the request.
  const Request requests[] = {
      request("POST", "/api/call/App/Bootstrap", host, {auth}, "[]"),
      request("POST", "/api/call/Profiles/Get", host, {auth}, R"(["p_none"])"),
      request("POST", "/api/call/Nope/Nope", host, {auth}, "[]"),
      request("POST", "/api/call/App/Bootstrap?token=" + token, host, {}, "[]"),
      request("GET", "/api/events?token=" + token, host, {}),
      request("GET", "/api/shell/list?path=/nonexistent&token=" + token, host, {auth}),
      request("POST", "/api/call/App/Bootstrap", "evil.example", {auth}, "[]"),
      request("POST", "/api/call/App/Bootstrap", host, {auth, "Origin: http://evil.example"}, "[]"),
      request("GET", "/" + token, host, {}),
  };
  for (const auto& r : requests) {
    // Only asks that there was an answer; which status each kind of request gets is the business
    // of the other tests.
    EXPECT_NE(sendRaw(port, render(r)).status, 0) << r.target;
  }
  // The program is stopped and waited for before the log is read, so that lines written during
  // shutdown are searched too.
  program.signal(SIGTERM);
  EXPECT_EQ(program.wait(20s), 0);

  const std::string log = readFile(home.path() / ".local/state/fernbook/fernbook.log");
  // Without this check a missing or empty log would pass the search for the token below.
  EXPECT_NE(log.find("backend call failed"), std::string::npos) << log;  // the log was written
  EXPECT_EQ(log.find(token), std::string::npos) << log;
  EXPECT_EQ(program.err().find(token), std::string::npos) << program.err();
}

}  // namespace
}  // namespace fernbook
