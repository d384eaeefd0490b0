/*
 * Runs the first-run setup as one chain of steps on a single transaction handle: the profile with
 * its seeded categories, the account, then two settings. Each step hands its failure back at once
 * under its own prefix, so the later steps are not reached. The order matters, because the account
 * and the last setting both need the identifier made for the profile.
 */
#include "service/ledger/onboarding.h"

#include "repo/settings.h"
#include "service/ledger/accounts.h"
#include "service/ledger/profiles.h"

namespace fernbook::service {

void Onboarding::registerOperations(bind::Registry& r) {
  using bind::Family;
  // Categories are listed although complete never touches them itself: createProfile seeds them.
  r.add("Onboarding", "Complete", this, &Onboarding::complete, {"input"},
        bind::writes(Family::Profiles, Family::Categories, Family::Accounts, Family::Settings));
}

Result<OnboardingResult> Onboarding::complete(const OnboardingInput& input) {
  return db::withTransaction(db_, [&](db::Tx& tx) -> Result<OnboardingResult> {
    auto profile = createProfile(
        tx, env_.newId,
        CreateProfileInput{input.Profile.Name, input.Profile.Color, input.Profile.BaseCurrency});
    if (!profile) {
      return profile.error().wrap("create profile");
    }
    auto account =
        createAccount(tx, env_.newId,
                      CreateAccountInput{profile->ID, input.Account.Name, input.Account.Type,
                                         input.Account.Currency, input.Account.StartingBalance});
    if (!account) {
      return account.error().wrap("create account");
    }
    repo::Settings settings(tx);
    if (auto set = settings.set(repo::setting_key::kOnboarded, "true"); !set) {
      return set.error().wrap("set onboarded");
    }
    if (auto set = settings.set(repo::setting_key::kLastActiveProfile, profile->ID); !set) {
      return set.error().wrap("set active profile");
    }
    // The moves come last because profile->ID is still read by the setting just above.
    return OnboardingResult{std::move(*profile), std::move(*account)};
  });
}

}  // namespace fernbook::service
