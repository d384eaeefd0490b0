/*
 * Translates the onboarding records to and from JSON and carries out the first run. `Complete`
 * creates the profile, then the account that belongs to it, then writes two settings, all on the
 * same database transaction. An error from any of these steps is returned from the callback,
 * wrapped with the step's name.
 */
#include "service/onboarding.h"

#include "repo/settings.h"
#include "service/accounts.h"
#include "service/profiles.h"

namespace fernbook::service {

// The keys here must match those in the `decodeRecord` below, or a value would not survive the
// round trip; the same holds for the other pairs.
model::Json encodeRecord(const ProfilePart& v) {
  return {{"name", v.Name}, {"color", v.Color}, {"base_currency", v.BaseCurrency}};
}

void decodeRecord(const model::Json& j, ProfilePart& v) {
  model::field(j, "name", v.Name);
  model::field(j, "color", v.Color);
  model::field(j, "base_currency", v.BaseCurrency);
}

model::Json encodeRecord(const AccountPart& v) {
  return {{"name", v.Name},
          {"type", v.Type},
          {"currency", v.Currency},
          {"starting_balance", model::encode(v.StartingBalance)}};
}

void decodeRecord(const model::Json& j, AccountPart& v) {
  model::field(j, "name", v.Name);
  model::field(j, "type", v.Type);
  model::field(j, "currency", v.Currency);
  model::field(j, "starting_balance", v.StartingBalance);
}

// Nests the two parts under their own keys, so equal names such as "name" do not collide.
model::Json encodeRecord(const OnboardingInput& v) {
  return {{"profile", model::encode(v.Profile)}, {"account", model::encode(v.Account)}};
}

void decodeRecord(const model::Json& j, OnboardingInput& v) {
  model::field(j, "profile", v.Profile);
  model::field(j, "account", v.Account);
}

model::Json encodeRecord(const OnboardingResult& v) {
  return {{"profile", model::encode(v.Profile)}, {"account", model::encode(v.Account)}};
}

void decodeRecord(const model::Json& j, OnboardingResult& v) {
  model::field(j, "profile", v.Profile);
  model::field(j, "account", v.Account);
}

void Onboarding::Register(bind::Registry& r) {
  r.add("Onboarding", "Complete", this, &Onboarding::Complete);
}

Result<OnboardingResult> Onboarding::Complete(const OnboardingInput& input) {
  // Every step must use `tx`, not `db_`, to share the one commit or rollback.
  return db::withTransaction(db_, [&](db::Tx& tx) -> Result<OnboardingResult> {
    auto profile = createProfile(tx, CreateProfileInput{input.Profile.Name, input.Profile.Color,
                                                        input.Profile.BaseCurrency});
    if (!profile) {
      return profile.error().wrap("create profile");
    }
    // Comes after the profile because the account needs its new id.
    auto account = createAccount(
        tx, CreateAccountInput{profile->ID, input.Account.Name, input.Account.Type,
                               input.Account.Currency, input.Account.StartingBalance});
    if (!account) {
      return account.error().wrap("create account");
    }
    repo::Settings settings(tx);
    // Written after both records exist, so the flag is not set for a run that failed earlier.
    if (auto set = settings.Set("onboarded", "true"); !set) {
      return set.error().wrap("set onboarded");
    }
    if (auto set = settings.Set("last_active_workspace", profile->ID); !set) {
      return set.error().wrap("set active profile");
    }
    // The records are moved out last, since `profile->ID` is still read above.
    return OnboardingResult{std::move(*profile), std::move(*account)};
  });
}

}  // namespace fernbook::service
