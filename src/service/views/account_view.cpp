#include "service/views/account_view.h"

namespace fernbook::service {

void AccountView::registerOperations(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
