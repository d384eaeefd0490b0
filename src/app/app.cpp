#include "app/app.h"

namespace fernbook::app {

void App::Startup(std::shared_ptr<const service::Context> ctx) {
  std::lock_guard lock(mu_);
  ctx_ = std::move(ctx);
}

void App::Shutdown() {
  if (dbh_) {
    dbh_->close();
  }
}

service::CtxFn App::ctxFn() {
  return [this] {
    std::lock_guard lock(mu_);
    return ctx_;
  };
}

}  // namespace fernbook::app
