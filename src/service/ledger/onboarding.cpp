#include "service/ledger/onboarding.h"

#include "repo/settings.h"
#include "service/ledger/accounts.h"
#include "service/ledger/profiles.h"

namespace fernbook::service {

void Onboarding::registerOperations(bind::Registry& r) {
  r.add("Onboarding", "Complete", this, &Onboarding::complete);
}

Result<OnboardingResult> Onboarding::complete(const OnboardingInput& input) {
  return db::withTransaction(db_, [&](db::Tx& tx) -> Result<OnboardingResult> {
    auto profile = createProfile(tx, CreateProfileInput{input.Profile.Name, input.Profile.Color,
                                                        input.Profile.BaseCurrency});
    if (!profile) {
      return profile.error().wrap("create profile");
    }
    auto account = createAccount(
        tx, CreateAccountInput{profile->ID, input.Account.Name, input.Account.Type,
                               input.Account.Currency, input.Account.StartingBalance});
    if (!account) {
      return account.error().wrap("create account");
    }
    repo::Settings settings(tx);
    if (auto set = settings.set("onboarded", "true"); !set) {
      return set.error().wrap("set onboarded");
    }
    if (auto set = settings.set("last_active_workspace", profile->ID); !set) {
      return set.error().wrap("set active profile");
    }
    return OnboardingResult{std::move(*profile), std::move(*account)};
  });
}

}  // namespace fernbook::service
