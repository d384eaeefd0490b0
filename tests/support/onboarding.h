// The first-run onboarding through the bridge, as the page's form sends it: the profile
// "Jane Doe" with its default categories and one checking account named "Checking".
#pragma once

#include <string>

#include "support/bridge_fixture.h"

namespace fernbook::testing {

struct FirstRun {
  std::string baseCurrency = "usd";
  std::string accountCurrency = "usd";
  double startingBalance = 0;
};

struct Onboarded {
  std::string profile;
  std::string account;
};

inline Onboarded onboard(Bridge& bridge, const FirstRun& run = {}) {
  const Json done = bridge.ok(
      "Onboarding", "Complete",
      Json::array(
          {{{"profile",
             {{"name", "Jane Doe"}, {"color", "#7a8aa8"}, {"base_currency", run.baseCurrency}}},
            {"account",
             {{"name", "Checking"},
              {"type", "checking"},
              {"currency", run.accountCurrency},
              {"starting_balance", run.startingBalance}}}}}));
  if (done.is_null()) {
    return {};
  }
  return {done["profile"]["id"], done["account"]["id"]};
}

}  // namespace fernbook::testing
