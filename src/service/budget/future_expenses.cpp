#include "service/budget/future_expenses.h"

namespace fernbook::service {

void FutureExpenses::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
