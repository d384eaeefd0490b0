#include "service/views/dashboard.h"

namespace fernbook::service {

void Dashboard::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
