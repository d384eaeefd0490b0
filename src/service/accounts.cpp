#include "service/accounts.h"

namespace fernbook::service {

void Accounts::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
