#include "service/views/reports.h"

namespace fernbook::service {

void Reports::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
