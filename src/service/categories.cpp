#include "service/categories.h"

namespace fernbook::service {

void Categories::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
