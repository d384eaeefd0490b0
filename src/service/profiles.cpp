#include "service/profiles.h"

namespace fernbook::service {

void Profiles::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
