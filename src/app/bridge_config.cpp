/*
 * Gathers what the bridge needs into one value. The registry is held by address, so it must
 * outlive the bridge, and operations bound after this call are still seen.
 */
#include "app/bridge_config.h"

#include "bridge/format_for_frontend.h"
#include "embed/embedded_file.h"

namespace fernbook::app {

bridge::BridgeConfig bridgeConfig(const bind::Registry& registry, std::string token,
                                  std::string storagePath) {
  bridge::BridgeConfig config;
  config.registry = &registry;
  config.formatError = bridge::formatForFrontend;
  config.token = std::move(token);
  config.storagePath = std::move(storagePath);
  config.webFiles = embed::webFiles();
  return config;
}

}  // namespace fernbook::app
