// The bound service `Onboarding`: the first run creates the first profile with its default
// categories and its first account, and records that onboarding is done. Everything runs in
// one database transaction, so a failure leaves nothing and a retry from the still-filled form
// cannot create a second profile.
#pragma once

#include <string>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"

namespace fernbook::service {

struct ProfilePart {
  std::string Name;
  std::string Color;
  std::string BaseCurrency;
};
inline auto recordFields(std::type_identity<ProfilePart>) {
  return std::tuple{model::Field{"name", &ProfilePart::Name},
                    model::Field{"color", &ProfilePart::Color},
                    model::Field{"base_currency", &ProfilePart::BaseCurrency}};
}

struct AccountPart {
  std::string Name;
  std::string Type;
  std::string Currency;
  double StartingBalance = 0;
};
inline auto recordFields(std::type_identity<AccountPart>) {
  return std::tuple{model::Field{"name", &AccountPart::Name},
                    model::Field{"type", &AccountPart::Type},
                    model::Field{"currency", &AccountPart::Currency},
                    model::Field{"starting_balance", &AccountPart::StartingBalance}};
}

struct OnboardingInput {
  ProfilePart Profile;
  AccountPart Account;
};
inline auto recordFields(std::type_identity<OnboardingInput>) {
  return std::tuple{model::Field{"profile", &OnboardingInput::Profile},
                    model::Field{"account", &OnboardingInput::Account}};
}

// What `Complete` created; the page only looks at success or failure.
struct OnboardingResult {
  model::Profile Profile;
  model::Account Account;
};
inline auto recordFields(std::type_identity<OnboardingResult>) {
  return std::tuple{model::Doc{"What `Onboarding.Complete` created."},
                    model::Field{"profile", &OnboardingResult::Profile},
                    model::Field{"account", &OnboardingResult::Account}};
}

class Onboarding {
 public:
  Onboarding(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<OnboardingResult> complete(const OnboardingInput& input);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
