#include "bridge/call_dispatch.h"

#include "logging/logger.h"

namespace fernbook::bridge {

model::Json errorBody(const std::string& message, ErrorKind kind) {
  return {{"ok", false}, {"error", message}, {"kind", kindName(kind)}};
}

Reply dispatchCall(const bind::Registry& registry, const ErrorFormatter& formatError,
                   std::string_view service, std::string_view method, std::string_view body) {
  const auto args = model::Json::parse(body, nullptr, false);
  if (args.is_discarded() || !args.is_array()) {
    return {400, errorBody("the request body must be a JSON array of arguments")};
  }
  // The one exception boundary of a call: an operation that throws is a fault, shown to the page
  // as the generic sentence and logged with its detail.
  try {
    model::Json change;
    auto result = registry.call(service, method, args, &change);
    if (!result) {
      const ErrorKind kind = errorKindOf(result.error());
      if (kind == ErrorKind::Validation) {
        return {400, errorBody(result.error().text(), kind)};
      }
      return {200, errorBody(formatError(result.error()), kind)};
    }
    model::Json reply{{"ok", true}, {"result", std::move(*result)}};
    // The page applies the change as this answer arrives; the same change on the event stream
    // (every page hears it) is then recognised by its id and not applied twice.
    if (!change.is_null()) {
      reply["changed"] = std::move(change);
    }
    return {200, std::move(reply)};
  } catch (const std::exception& e) {
    logging::line(std::string("backend call failed: ") + e.what());
  } catch (...) {
    logging::line("backend call failed: unknown exception");
  }
  return {200, errorBody(kGenericMessage, ErrorKind::Internal)};
}

}  // namespace fernbook::bridge
