#include "service/budget/future_expenses.h"

namespace fernbook::service {

void FutureExpenses::registerOperations(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
