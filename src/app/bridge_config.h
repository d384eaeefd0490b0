// The bridge as the program serves it: the bound operations, failures in the page's form and
// the embedded interface. Shared by the program, the test fixture and the benchmarks.
#pragma once

#include <string>

#include "bind/registry.h"
#include "bridge/bridge_host.h"

namespace fernbook::app {

// An empty storage path keeps the page's storage in memory.
bridge::BridgeConfig bridgeConfig(const bind::Registry& registry, std::string token,
                                  std::string storagePath);

}  // namespace fernbook::app
