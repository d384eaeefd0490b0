#include "service/budget/budgets.h"

namespace fernbook::service {

void Budgets::registerOperations(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
