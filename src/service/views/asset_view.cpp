#include "service/views/asset_view.h"

namespace fernbook::service {

void AssetView::registerOperations(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
