#include "service/assets.h"

namespace fernbook::service {

void Assets::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
