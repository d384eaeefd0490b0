#include "service/budget/budget_view.h"

namespace fernbook::service {

void BudgetView::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
