#include "service/transactions.h"

namespace fernbook::service {

void Transactions::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
