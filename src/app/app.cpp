#include "app/app.h"

namespace fernbook::app {

App::~App() {
  stopFxLoop();
}

void App::Startup(std::shared_ptr<const service::Context> ctx) {
  {
    std::lock_guard lock(mu_);
    ctx_ = ctx;
  }
  if (!fxSyncer_ || !ctx || fxLoop_.joinable()) {
    return;
  }
  fxLoop_ = std::thread([this, ctx] {
    std::stop_callback relay(ctx->stop, [this] { fxStop_.request_stop(); });
    fxSyncer_->Run(fxStop_.get_token(), [ctx] {
      if (ctx->events != nullptr) {
        ctx->events->Emit("fx:updated", nullptr);
      }
    });
  });
}

void App::stopFxLoop() {
  fxStop_.request_stop();
  if (fxLoop_.joinable()) {
    fxLoop_.join();
  }
}

void App::Shutdown() {
  stopFxLoop();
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
