#include "service/onboarding.h"

namespace fernbook::service {

void Onboarding::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
