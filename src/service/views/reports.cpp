#include "service/views/reports.h"

namespace fernbook::service {

void Reports::registerOperations(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
