#include "service/views/everyone.h"

namespace fernbook::service {

void Everyone::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
