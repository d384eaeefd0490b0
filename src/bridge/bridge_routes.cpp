/*
 * Decides what becomes of a request in two stages. admit() sees only the head and either answers
 * at once, opens the event stream, or asks for the body and names a route; handle() then carries
 * out that route with the body read. Api paths need the token, while other paths are looked up
 * among the web assets. Admissions made after the token check are marked trusted, including those
 * that answer with an error.
 */
#include "bridge/bridge_routes.h"

#include "bridge/folder_listing.h"
#include "bridge/token.h"

namespace fernbook::bridge {
namespace {

constexpr std::string_view kApi = "/api/";
constexpr std::string_view kCallPrefix = "/api/call/";
constexpr std::string_view kDialogPrefix = "/api/shell/dialog/";

HttpReply textReply(int status, std::string text) {
  HttpReply reply;
  reply.status = status;
  reply.contentType = "text/plain; charset=utf-8";
  reply.body = std::move(text);
  return reply;
}

Admission answer(HttpReply reply, bool trusted = false) {
  Admission admission;
  admission.reply = std::move(reply);
  admission.trusted = trusted;
  return admission;
}

Admission readBody(TrustedRoute route) {
  Admission admission;
  admission.kind = Admission::Kind::ReadBody;
  admission.trusted = true;
  admission.route = std::move(route);
  return admission;
}

// "A/B" after the prefix: two names without a slash, neither empty.
bool splitServiceMethod(std::string_view rest, std::string& service, std::string& method) {
  // "Accounts/Get" splits into "Accounts" and "Get"; "Accounts/", "/Get" and "A/B/C" are refused.
  // The outputs are written only on success.
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == rest.size() ||
      rest.find('/', slash + 1) != std::string_view::npos) {
    return false;
  }
  service = std::string(rest.substr(0, slash));
  method = std::string(rest.substr(slash + 1));
  return true;
}

std::string bearerToken(const RequestHead& head) {
  const auto header = head.header("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  // The prefix is matched exactly, case included. A header with nothing after it yields an empty
  // token, the same as no header.
  if (!header || header->size() <= kPrefix.size() || !header->starts_with(kPrefix)) {
    return {};
  }
  return std::string(header->substr(kPrefix.size()));
}

bool isGet(std::string_view method) {
  return method == "GET" || method == "HEAD";
}

}  // namespace

HttpReply jsonReply(int status, const model::Json& body) {
  HttpReply reply;
  reply.status = status;
  reply.contentType = "application/json; charset=utf-8";
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
  // throw while the reply is being built.
  reply.body = body.dump(-1, ' ', false, model::Json::error_handler_t::replace);
  reply.header("Cache-Control", "no-store");
  return reply;
}

HttpReply closingReply() {
  HttpReply reply = jsonReply(503, errorBody("Fernbook is closing", ErrorKind::Internal));
  reply.close = true;
  return reply;
}

bool BridgeRoutes::hostAllowed(std::string_view host) const {
  const std::string suffix = ":" + std::to_string(port_);
  return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

bool BridgeRoutes::originAllowed(std::string_view origin) const {
  const std::string suffix = ":" + std::to_string(port_);
  return origin == "http://127.0.0.1" + suffix || origin == "http://localhost" + suffix;
}

Admission BridgeRoutes::admit(const RequestHead& head, bool closing) const {
  // The checks sit in a lambda so that each early return still passes the body rule below it.
  // Their order matters: malformed or oversized heads go first, a closing bridge answers before
  // host and token are looked at, and the token is compared before an api route is chosen.
  Admission decided = [&] {
    if (head.targetHasNul) {
      return answer(textReply(400, "bad request"));
    }
    if (head.headers.size() > kMaxHeadLines || head.headBytes > kMaxHeadBytes) {
      return answer(textReply(431, "request head too large"));
    }
    if (closing) {
      return answer(closingReply());
    }
    const auto origin = head.header("Origin");
    // A missing Host becomes "" and is refused, whereas a missing Origin is accepted, since
    // browsers leave it out of many plain requests.
    if (!hostAllowed(head.header("Host").value_or("")) || (origin && !originAllowed(*origin))) {
      return answer(jsonReply(403, errorBody("forbidden")));
    }
    const bool api = head.path.starts_with(kApi);
    // Outside the api no route takes a body, and a streamed one could not be limited by its
    // announced length.
    if (!api && head.header("Transfer-Encoding")) {
      return answer(textReply(400, "no request body is taken here"));
    }
    if (api) {
      // The event stream carries its token in the query because a browser's EventSource cannot set
      // an Authorization header.
      const std::string token = head.path == "/api/events"
                                    ? std::string(head.param("token").value_or(""))
                                    : bearerToken(head);
      if (!sameSecret(token, options_.token)) {
        return answer(jsonReply(401, errorBody("unauthorized")));
      }
      return routeTrusted(head);
    }
    if (!isGet(head.method)) {
      return answer(textReply(404, "not found"));
    }
    return answer(file(head.path));
  }();
  // A body that is not read must not be taken for the next request on the same connection.
  if (decided.kind != Admission::Kind::ReadBody && head.announcesBody()) {
    decided.reply.close = true;
  }
  return decided;
}

Admission BridgeRoutes::routeTrusted(const RequestHead& head) const {
  const std::string_view path = head.path;
  const bool get = isGet(head.method);
  const bool post = head.method == "POST";
  // Judges the announced length before any route is chosen; a request without one counts as 0
  // here.
  if (head.contentLength().value_or(0) > kMaxBody) {
    HttpReply tooLarge = jsonReply(413, errorBody("the request body is too large"));
    tooLarge.close = true;
    return answer(std::move(tooLarge), true);
  }
  TrustedRoute route;
  // A path that does not split falls through the remaining routes to the 404 at the end.
  if (post && path.starts_with(kCallPrefix) &&
      splitServiceMethod(path.substr(kCallPrefix.size()), route.service, route.method)) {
    route.kind = TrustedRoute::Kind::Call;
    return readBody(std::move(route));
  }
  if (get && path == "/api/events") {
    Admission stream;
    stream.kind = Admission::Kind::EventStream;
    stream.trusted = true;
    return stream;
  }
  // Goes through readBody although the folder comes from the query: that admission is what carries
  // a route on to handle().
  if (get && path == "/api/shell/list") {
    route.kind = TrustedRoute::Kind::FolderListing;
    route.folder = std::string(head.param("path").value_or(""));
    return readBody(std::move(route));
  }
  // The rest of the path is the dialog's id, which must be non-empty and hold no further slash.
  if (post && path.starts_with(kDialogPrefix) && path.size() > kDialogPrefix.size() &&
      path.find('/', kDialogPrefix.size()) == std::string_view::npos) {
    route.kind = TrustedRoute::Kind::DialogAnswer;
    route.dialog = std::string(path.substr(kDialogPrefix.size()));
    return readBody(std::move(route));
  }
  if (post && path == "/api/shell/storage") {
    route.kind = TrustedRoute::Kind::Storage;
    return readBody(std::move(route));
  }
  return answer(jsonReply(404, errorBody("not found")), true);
}

HttpReply BridgeRoutes::file(std::string_view path) const {
  const auto found = options_.assets.find(path);
  if (!found) {
    return textReply(404, "not found");
  }
  HttpReply reply;
  reply.contentType = found->contentType;
  // Both the type and the path must fit; HTML found under another path goes out without the stored
  // values.
  const bool isIndex =
      found->contentType.starts_with("text/html") && (path == "/" || path == "/index.html");
  if (isIndex) {
    // The page is built from the storage values of this moment, so a cached copy could bring back
    // old ones. Other assets get no-cache, which lets a browser keep them but makes it ask again
    // before use.
    reply.header("Cache-Control", "no-store");
    reply.body = injectStorage(found->data, options_.storage->values());
    return reply;
  }
  reply.header("Cache-Control", "no-cache");
  reply.fixedBody = found->data;
  return reply;
}

HttpReply BridgeRoutes::handle(const TrustedRoute& route, const std::string& body) const {
  switch (route.kind) {
    case TrustedRoute::Kind::Call: {
      // Blocks this call until the gate opens; a false result means start-up failed, and the
      // registry is not touched.
      if (options_.gate != nullptr && !options_.gate->wait()) {
        return jsonReply(503, errorBody("Fernbook could not start.", ErrorKind::Internal));
      }
      const Reply reply =
          dispatchCall(*options_.registry, options_.formatError, route.service, route.method, body);
      return jsonReply(reply.status, reply.body);
    }
    case TrustedRoute::Kind::FolderListing: {
      auto listing = listFolder(route.folder);
      if (!listing) {
        // A folder that cannot be listed still answers 200, so the page must read the outcome from
        // the body and not from the status.
        return jsonReply(200, errorBody(listing.error().text(), ErrorKind::Public));
      }
      return jsonReply(200, {{"ok", true}, {"result", *listing}});
    }
    case TrustedRoute::Kind::DialogAnswer: {
      // Parsing with exceptions off gives a discarded value for malformed JSON, which is no object
      // and so ends in the 400 below.
      const auto parsed = model::Json::parse(body, nullptr, false);
      if (!parsed.is_object() || !parsed.contains("path") || !parsed["path"].is_string()) {
        return jsonReply(400, errorBody("the body must be {\"path\": \"...\"}"));
      }
      const auto path = answerPath(parsed["path"].get<std::string>());
      if (!path) {
        return jsonReply(400, errorBody(path.error().text()));
      }
      // Having no browser dialogs and an id they do not accept look the same to the caller: 404.
      if (options_.dialogs == nullptr || !options_.dialogs->answer(route.dialog, *path)) {
        return jsonReply(404, errorBody("no such dialog"));
      }
      return jsonReply(200, {{"ok", true}, {"result", nullptr}});
    }
    case TrustedRoute::Kind::Storage: {
      const auto parsed = model::Json::parse(body, nullptr, false);
      if (!parsed.is_object() || !parsed.contains("key") || !parsed["key"].is_string() ||
          !parsed.contains("value") ||
          !(parsed["value"].is_string() || parsed["value"].is_null())) {
        return jsonReply(400, errorBody("the body must be {\"key\": \"...\", \"value\": \"...\"}"));
      }
      // A null value reaches the storage as an empty optional, distinct from an empty string; a
      // missing "value" was already refused above.
      std::optional<std::string> value;
      if (parsed["value"].is_string()) {
        value = parsed["value"].get<std::string>();
      }
      auto stored = options_.storage->set(parsed["key"].get<std::string>(), value);
      if (!stored) {
        return jsonReply(400, errorBody(stored.error().text()));
      }
      return jsonReply(200, {{"ok", true}, {"result", nullptr}});
    }
  }
  // Reached only when the route's kind matches none of the cases, as each of them returns.
  return jsonReply(404, errorBody("not found"));
}

}  // namespace fernbook::bridge
