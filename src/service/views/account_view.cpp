#include "service/views/account_view.h"

namespace fernbook::service {

void AccountView::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
