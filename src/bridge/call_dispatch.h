// One bound-operation call as the bridge answers it: 200 with {"ok": true, "result": ...} (and,
// after a write, "changed": the change it announced) or {"ok": false, "error": <the
// formatter's text>, "kind": ...}, 400 when the call cannot be dispatched. An exception thrown
// by an operation is answered with the generic sentence and logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bind/registry.h"
#include "bridge/format_for_frontend.h"

namespace fernbook::bridge {

struct Reply {
  int status = 200;
  model::Json body;
};

using ErrorFormatter = std::function<std::string(const Error&)>;

Reply dispatchCall(const bind::Registry& registry, const ErrorFormatter& formatError,
                   std::string_view service, std::string_view method, std::string_view body);

// {"ok": false, "error": message, "kind": ...}; most requests the bridge refuses are refused as
// they stand.
model::Json errorBody(const std::string& message, ErrorKind kind = ErrorKind::Validation);

}  // namespace fernbook::bridge
