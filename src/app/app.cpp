/*
 * Runs the rate loop on its own thread and hands out the shell's context under mu_. startup()
 * starts the loop at most once at a time. shutdown() joins the loop, then the snapshot, and only
 * then closes the database.
 */
#include "app/app.h"

namespace fernbook::app {

App::~App() {
  stopFxLoop();
}

void App::startup(std::shared_ptr<const service::Context> ctx) {
  {
    std::lock_guard lock(mu_);
    ctx_ = ctx;
  }
  if (!fxSyncer_ || !ctx || fxLoop_.joinable()) {
    return;
  }
  fxLoop_ = std::thread([this, ctx] {
    // Passes the context's stop on to fxStop_, and does so at once if it was requested already.
    std::stop_callback relay(ctx->stop, [this] { fxStop_.request_stop(); });
    fxSyncer_->run(fxStop_.get_token(), [ctx] {
      if (ctx->events != nullptr) {
        ctx->events->emit("fx:updated", nullptr);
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

void App::keepSnapshot(std::jthread copy) {
  std::lock_guard lock(snapshotMu_);
  snapshot_ = std::move(copy);
}

void App::stopSnapshot() {
  std::lock_guard lock(snapshotMu_);
  if (snapshot_.joinable()) {
    snapshot_.request_stop();
    snapshot_.join();
  }
}

void App::shutdown() {
  stopFxLoop();
  // Quitting never waits for a whole copy: a stopped one leaves nothing behind.
  stopSnapshot();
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
