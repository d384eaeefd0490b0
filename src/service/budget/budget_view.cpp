#include "service/budget/budget_view.h"

namespace fernbook::service {

void BudgetView::registerOperations(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
