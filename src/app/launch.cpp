/*
 * Turns a started App into bound services and gives the shell hooks over the result. The hooks
 * hold a reference to the Launched object, so they can be made before launch() fills it, but that
 * object must outlive them.
 */
#include "app/launch.h"

#include "app/startup.h"

namespace fernbook::app {

Result<void> launch(Launched& launched, bind::Registry& registry) {
  auto started = newApp();
  if (!started) {
    return started.error();
  }
  Services bound = services(**started);
  bound.registerAll(registry);
  if (!registry.duplicates().empty()) {
    return Error("bind services: operation registered twice: " + registry.duplicates().front());
  }
  // Handed over only once every step has passed. Moving the unique_ptrs leaves the services at
  // their heap addresses, so what was bound to them stays valid.
  launched.app = std::move(*started);
  launched.services = std::move(bound);
  return {};
}

bridge::ShellHooks hooksFor(Launched& launched) {
  return {[&launched](std::shared_ptr<const service::Context> ctx) {
            launched.app->startup(std::move(ctx));
          },
          [&launched] {
            // Shutdown may come after a failed launch, when there is no App to close.
            if (launched.app) {
              launched.app->shutdown();
            }
          }};
}

}  // namespace fernbook::app
