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
model::Json encodeRecord(const ProfilePart& v);
void decodeRecord(const model::Json& j, ProfilePart& v);

struct AccountPart {
  std::string Name;
  std::string Type;
  std::string Currency;
  double StartingBalance = 0;
};
model::Json encodeRecord(const AccountPart& v);
void decodeRecord(const model::Json& j, AccountPart& v);

struct OnboardingInput {
  ProfilePart Profile;
  AccountPart Account;
};
model::Json encodeRecord(const OnboardingInput& v);
void decodeRecord(const model::Json& j, OnboardingInput& v);

// What `Complete` created; the page only looks at success or failure.
struct OnboardingResult {
  model::Profile Profile;
  model::Account Account;
};
model::Json encodeRecord(const OnboardingResult& v);
void decodeRecord(const model::Json& j, OnboardingResult& v);

class Onboarding {
 public:
  Onboarding(db::Database& db, CtxFn ctx) : db_(db), ctx_(std::move(ctx)) {}

  void Register(bind::Registry& registry);

  Result<OnboardingResult> Complete(const OnboardingInput& input);

 private:
  db::Database& db_;
  CtxFn ctx_;
};

}  // namespace fernbook::service
