#include "service/budget/budgets.h"

namespace fernbook::service {

void Budgets::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
