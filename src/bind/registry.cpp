/*
 * Keeps the table of bound operations and dispatches the page's calls into it. Registration fills
 * a nested map for lookup and a separate list that remembers the order. A call finds its entry,
 * checks the argument array against it and runs the stored handler. When the operation succeeds
 * and its access announces, the same arguments and the answer are used again to build the change
 * that the listener and the caller receive.
 */
#include "bind/registry.h"

#include "idgen/idgen.h"
#include "text/quote.h"

namespace fernbook::bind {
namespace {

// Gives nothing for a value that is no object, lacks the key, or holds a non-string or an empty
// string there, so profileOf goes on to its next candidate.
std::optional<std::string> profileKey(const Json& value) {
  if (!value.is_object()) {
    return std::nullopt;
  }
  const auto it = value.find("profile_id");
  if (it == value.end() || !it->is_string() || it->get<std::string>().empty()) {
    return std::nullopt;
  }
  return it->get<std::string>();
}

// The profile a change belongs to, where the call names it: an argument named profileId, the
// profile_id of an argument or of the answer. Without one the page takes the change to touch
// every profile.
std::optional<std::string> profileOf(const std::vector<std::string>& params, const Json& args,
                                     const Json& answer) {
  // A parameter named profileId wins over a profile_id inside an argument, and the answer is asked
  // last. With params {"id", "profileId"} and args ["x", "p1"], i = 1 matches and gives "p1".
  for (size_t i = 0; i < params.size() && i < args.size(); ++i) {
    if (params[i] == "profileId" && args[i].is_string() && !args[i].get<std::string>().empty()) {
      return args[i].get<std::string>();
    }
  }
  for (const auto& arg : args) {
    if (auto found = profileKey(arg)) {
      return found;
    }
  }
  return profileKey(answer);
}

}  // namespace

void Registry::insert(std::string service, std::string method, Entry entry) {
  auto& methods = services_[service];
  if (methods.contains(method)) {
    // The first registration stays in force; the repeated name is only noted for duplicates().
    duplicates_.push_back(service + "." + method);
    return;
  }
  // The names are copied here before the next statement moves method away.
  order_.emplace_back(service, method);
  methods.emplace(std::move(method), std::move(entry));
}

std::vector<Operation> Registry::operations() const {
  std::vector<Operation> out;
  out.reserve(order_.size());
  for (const auto& [service, method] : order_) {
    // Both lookups are dereferenced unchecked: insert() adds a name to order_ and services_
    // together, and nothing erases from either.
    const Entry& entry = services_.find(service)->second.find(method)->second;
    out.push_back({service, method, entry.params, entry.access, entry.doc, entry.signature()});
  }
  return out;
}

Json Registry::changeOf(const Entry& entry, const Json& args, const Json& answer) const {
  Json families = Json::array();
  for (const Family family : entry.access.families()) {
    families.push_back(familyName(family));
  }
  Json change{{"id", idgen::newId("chg")}, {"families", std::move(families)}};
  if (auto profile = profileOf(entry.params, args, answer)) {
    change["profile"] = std::move(*profile);
  }
  return change;
}

bool Registry::has(std::string_view service, std::string_view method) const {
  const auto s = services_.find(service);
  return s != services_.end() && s->second.find(method) != s->second.end();
}

Result<Json> Registry::call(std::string_view service, std::string_view method, const Json& args,
                            Json* change) const {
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
  // The handler reads args by index, one element per parameter, without looking at the size, so
  // the count must match before it runs.
  if (args.size() != m->second.arity) {
    return badRequest(std::string(service) + "." + std::string(method) + " takes " +
                      std::to_string(m->second.arity) + " argument(s), got " +
                      std::to_string(args.size()));
  }
  const Entry& entry = m->second;
  auto answer = entry.handler(args);
  if (answer && entry.access.announces()) {
    Json announced = changeOf(entry, args, *answer);
    if (listener_) {
      listener_(announced);
    }
    // Comes after the listener, which still needs the value moved away here.
    if (change != nullptr) {
      *change = std::move(announced);
    }
  }
  return answer;
}

}  // namespace fernbook::bind
