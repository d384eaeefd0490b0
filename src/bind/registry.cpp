/*
 * Stores handlers by service and method name and dispatches calls to them. insert fills the table
 * during registration; call checks the names, then the shape of the arguments, and leaves their
 * conversion to the handler.
 */
#include "bind/registry.h"

#include "text/quote.h"

namespace fernbook::bind {

void Registry::insert(std::string service, std::string method, Entry entry) {
  auto& methods = services_[service];
  // The first registration stays in force; a repeated one is dropped and its name noted, for
  // example "Accounts.Get".
  if (methods.contains(method)) {
    duplicates_.push_back(service + "." + method);
    return;
  }
  methods.emplace(std::move(method), std::move(entry));
}

bool Registry::has(std::string_view service, std::string_view method) const {
  const auto s = services_.find(service);
  return s != services_.end() && s->second.find(method) != s->second.end();
}

Result<Json> Registry::call(std::string_view service, std::string_view method,
                            const Json& args) const {
  const auto s = services_.find(service);
  if (s == services_.end()) {
    return badRequest("unknown service " + text::quote(service));
  }
  const auto m = s->second.find(method);
  if (m == s->second.end()) {
    return badRequest("unknown method " + text::quote(method) + " of service " +
                      text::quote(service));
  }
  if (!args.is_array()) {
    return badRequest("the arguments must be a JSON array");
  }
  // The handler indexes the array by position, so the count must match before it runs.
  if (args.size() != m->second.arity) {
    return badRequest(std::string(service) + "." + std::string(method) + " takes " +
                      std::to_string(m->second.arity) + " argument(s), got " +
                      std::to_string(args.size()));
  }
  return m->second.handler(args);
}

}  // namespace fernbook::bind
