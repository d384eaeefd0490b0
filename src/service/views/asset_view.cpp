#include "service/views/asset_view.h"

namespace fernbook::service {

void AssetView::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
