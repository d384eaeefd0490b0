#include "service/budgets.h"

namespace fernbook::service {

void Budgets::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
