#include "service/updates.h"

namespace fernbook::service {

void Updates::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
