/*
 * Turns profile inputs into records and passes them to repo::Profiles. Creating and updating both
 * go through buildProfile, so a name, its initials and the currency come out the same on either
 * path. createProfile works on the handle it is given, which lets Profiles::create wrap it in a
 * transaction of its own and lets onboarding call it inside a larger one. The other operations use
 * the database handle directly.
 */
#include "service/ledger/profiles.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "repo/profiles.h"
#include "service/ledger/default_categories.h"
#include "text/trim.h"
#include "text/unicode_case.h"

namespace fernbook::service {
namespace {

// The code points of a UTF-8 text; an ill-formed byte reads as U+FFFD.
std::u32string codePoints(std::string_view text) {
  std::u32string out;
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    // U8_NEXT moves i past what it has read, which is what ends the loop, and sets c negative for
    // an ill-formed sequence.
    U8_NEXT(text.data(), i, length, c);
    out.push_back(static_cast<char32_t>(c < 0 ? 0xFFFD : c));
  }
  return out;
}

std::string toUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    uint8_t buf[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool failed = false;
    // U8_APPEND sets failed for a value that UTF-8 cannot encode, such as a surrogate; that code
    // point is then left out of the result.
    U8_APPEND(buf, length, U8_MAX_LENGTH, static_cast<UChar32>(c), failed);
    if (!failed) {
      out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(length));
    }
  }
  return out;
}

bool isSpace(char32_t c) {
  return u_isUWhiteSpace(static_cast<UChar32>(c));
}

model::Profile buildProfile(std::string id, std::string_view name, const std::string& color,
                            std::string_view baseCurrency) {
  model::Profile p;
  p.ID = std::move(id);
  p.Name = std::string(text::trimUnicodeSpace(name));
  // Derived from the trimmed name just stored, never taken from the input, so initials always
  // follow the name.
  p.Initials = deriveInitials(p.Name);
  p.Color = color;
  p.BaseCurrency = text::lowerUnicode(baseCurrency);
  p.SortOrder = 0;
  return p;
}

}  // namespace

std::string deriveInitials(std::string_view name) {
  const std::u32string chars = codePoints(name);
  std::u32string initials;
  // True while inside a word whose first code point has been taken. For "my home budget", m is
  // kept and y skipped, the space resets the flag, h is kept, and the loop stops before budget
  // with "MH".
  bool inWord = false;
  for (char32_t c : chars) {
    if (isSpace(c)) {
      inWord = false;
      continue;
    }
    if (!inWord) {
      // u_toupper maps one code point to exactly one, so a letter whose full upper case is longer
      // stays as it is: "ß" remains "ß". This keeps the result at two code points or fewer.
      initials.push_back(static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))));
      if (initials.size() == 2) {
        break;
      }
      inWord = true;
    }
  }
  return initials.empty() ? "?" : toUtf8(initials);
}

Result<model::Profile> createProfile(db::DBTX& q, const idgen::IdSource& newId,
                                     const CreateProfileInput& input) {
  const model::Profile profile =
      buildProfile(newId("ws"), input.Name, input.Color, input.BaseCurrency);
  // The row goes in before the seeding, since the categories are created for this profile's
  // identifier. A failure in the seeding leaves the row behind on q unless the caller's
  // transaction is rolled back.
  if (auto inserted = repo::Profiles(q).insert(profile); !inserted) {
    return inserted.error().wrap("insert profile");
  }
  if (auto seeded = seedDefaultCategories(q, newId, profile.ID); !seeded) {
    return seeded.error();
  }
  return profile;
}

void Profiles::registerOperations(bind::Registry& r) {
  using bind::Family;
  r.add("Profiles", "List", this, &Profiles::list, {}, bind::reads);
  r.add("Profiles", "Get", this, &Profiles::get, {"id"}, bind::reads);
  // Categories belong here because creating a profile also inserts its default tree.
  r.add("Profiles", "Create", this, &Profiles::create, {"input"},
        bind::writes(Family::Profiles, Family::Categories));
  r.add("Profiles", "Update", this, &Profiles::update, {"input"}, bind::writes(Family::Profiles));
  // Everything of the profile goes with it.
  constexpr auto everything = bind::writes(
      Family::Profiles, Family::Accounts, Family::Assets, Family::Categories, Family::Transactions,
      Family::Budgets, Family::Planned, Family::ImportConfigs, Family::Imports);
  r.add("Profiles", "Delete", this, &Profiles::remove, {"id"}, everything);
}

Result<std::vector<model::Profile>> Profiles::list() {
  return repo::Profiles(db_).list();
}

Result<model::Profile> Profiles::get(const std::string& id) {
  return repo::Profiles(db_).get(id);
}

Result<model::Profile> Profiles::create(const CreateProfileInput& input) {
  return db::withTransaction(db_, [&](db::Tx& tx) { return createProfile(tx, env_.newId, input); });
}

Result<model::Profile> Profiles::update(const UpdateProfileInput& input) {
  repo::Profiles profiles(db_);
  // The initials are worked out again on each update, so renaming "Home" to "Home Office" changes
  // them from "H" to "HO".
  const model::Profile profile =
      buildProfile(input.ID, input.Name, input.Color, input.BaseCurrency);
  if (auto updated = profiles.update(profile); !updated) {
    return updated.error().wrap("update profile " + input.ID);
  }
  // Reads the row back, so the caller gets what is stored and not the record built above.
  return profiles.get(input.ID);
}

Result<void> Profiles::remove(const std::string& id) {
  return repo::Profiles(db_).remove(id);
}

}  // namespace fernbook::service
