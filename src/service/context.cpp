/*
 * Turns an accessor that is empty, or still answers null, into an error.
 */
#include "service/context.h"

namespace fernbook::service {

Result<std::shared_ptr<const Context>> requireContext(const CtxFn& ctx) {
  auto current = ctx ? ctx() : nullptr;
  if (!current) {
    return Error("the application has not finished starting");
  }
  return current;
}

}  // namespace fernbook::service
