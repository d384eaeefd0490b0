// A planned expense saved through the bridge, as the page's dialog sends it.
#pragma once

#include <string>

#include "support/bridge_fixture.h"

namespace fernbook::testing {

// Every member has an initializer, so designated initializers may name any subset.
struct PlanSpec {
  std::string profile{};
  std::string category{};
  std::string name = "Plan";
  std::string kind = "recurring";
  Json cadence = "monthly";  // null for none
  double amount = 10;
  std::string currency = "usd";
  int64_t interval = 1;
  std::string startsOn = "2025-01-01";
};

// The stored planned expense as Save answers it.
inline Json savePlan(Bridge& bridge, const PlanSpec& p) {
  return bridge.ok("FutureExpenses", "Save",
                   Json::array({{{"id", ""},
                                 {"profile_id", p.profile},
                                 {"kind", p.kind},
                                 {"name", p.name},
                                 {"category_id", p.category},
                                 {"amount", p.amount},
                                 {"currency", p.currency},
                                 {"cadence", p.cadence},
                                 {"interval", p.interval},
                                 {"starts_on", p.startsOn},
                                 {"estimated", false}}}));
}

}  // namespace fernbook::testing
