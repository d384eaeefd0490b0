#include "bridge/call_dispatch.h"

#include "bridge/format_for_frontend.h"
#include "logging/logger.h"

namespace fernbook::bridge {

model::Json errorBody(const std::string& message) {
  return {{"ok", false}, {"error", message}};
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
    auto result = registry.call(service, method, args);
    if (!result) {
      if (result.error().kind() == apperror::Kind::BadRequest) {
        return {400, errorBody(result.error().text())};
      }
      return {200, errorBody(formatError(result.error()))};
    }
    return {200, {{"ok", true}, {"result", std::move(*result)}}};
  } catch (const std::exception& e) {
    logging::line(std::string("backend call failed: ") + e.what());
  } catch (...) {
    logging::line("backend call failed: unknown exception");
  }
  return {200, errorBody(kGenericMessage)};
}

}  // namespace fernbook::bridge
