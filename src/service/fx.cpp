#include "service/fx.h"

namespace fernbook::service {

void Fx::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
