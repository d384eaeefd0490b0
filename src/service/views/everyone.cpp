#include "service/views/everyone.h"

namespace fernbook::service {

void Everyone::registerOperations(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
