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
  try {
    auto result = registry.call(service, method, args);
    if (!result) {
      return {200, errorBody(formatError(result.error()))};
    }
    return {200, {{"ok", true}, {"result", std::move(*result)}}};
  } catch (const bind::BadRequest& e) {
    return {400, errorBody(e.what())};
  } catch (const std::exception& e) {
    // A fault inside an operation: the page gets the generic sentence, the log the detail.
    logging::line(std::string("backend call failed: ") + e.what());
  } catch (...) {
    logging::line("backend call failed: unknown exception");
  }
  return {200, errorBody(kGenericMessage)};
}

}  // namespace fernbook::bridge
