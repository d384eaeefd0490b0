#include "service/views/dashboard.h"

namespace fernbook::service {

void Dashboard::registerOperations(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
