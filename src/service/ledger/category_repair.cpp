/*
 * For every profile, one snapshot of its categories tells folders from leaves, and each folder
 * that still holds data has it moved into a leaf below it. The first error ends the whole run, and
 * what was moved by then stays. Running it again is harmless to finished folders, since they no
 * longer hold data and are passed over.
 */
#include "service/ledger/category_repair.h"

#include <set>
#include <vector>

#include "repo/categories.h"
#include "repo/profiles.h"
#include "service/ledger/category_tree.h"

namespace fernbook::service {
namespace {

// The first "Other" leaf of the snapshot under the folder (by name, case-sensitive, whatever
// its flag), or a new automatic one. New categories do not join the snapshot.
Result<std::string> findOrCreateOther(db::Database& db, const idgen::IdSource& newId,
                                      const std::vector<model::Category>& snapshot,
                                      const std::set<std::string>& folders,
                                      const model::Category& folder) {
  // An "Other" that has children is skipped, because data moved there would again sit on a folder.
  for (const auto& c : snapshot) {
    if (c.ParentId == folder.ID && c.Name == kOtherName && !folders.contains(c.ID)) {
      return c.ID;
    }
  }
  // The leaf is stored before any data moves, so the target exists. If the run breaks off after
  // this insert, the next one finds the leaf by name and reuses it.
  const model::Category other = automaticOther(folder, newId);
  if (auto inserted = repo::Categories(db).insert(other); !inserted) {
    return inserted.error().wrap("insert \"Other\" under " + folder.ID);
  }
  return other.ID;
}

Result<void> repairProfile(db::Database& db, const idgen::IdSource& newId,
                           const std::string& profileId) {
  auto snapshot = repo::Categories(db).listByProfile(profileId);
  if (!snapshot) {
    return snapshot.error();
  }
  // A category is a folder exactly when another one names it as parent. With "Food" at the top and
  // "Lunch" below it, the set holds only the id of "Food".
  std::set<std::string> folders;
  for (const auto& c : *snapshot) {
    if (c.ParentId) {
      folders.insert(*c.ParentId);
    }
  }
  for (const auto& c : *snapshot) {
    if (!folders.contains(c.ID)) {
      continue;
    }
    auto holdsData = hasDirectData(db, c.ID);
    if (!holdsData) {
      return holdsData.error();
    }
    if (!*holdsData) {
      continue;
    }
    // Each folder comes up once in the loop, so a new leaf that is absent from the snapshot cannot
    // be created twice.
    auto other = findOrCreateOther(db, newId, *snapshot, folders, c);
    if (!other) {
      return other.error();
    }
    if (auto moved = moveCategoryData(db, c.ID, *other); !moved) {
      return moved.error().wrap("repair folder " + c.ID);
    }
  }
  return {};
}

}  // namespace

Result<void> normalizeCategories(db::Database& db, const idgen::IdSource& newId) {
  auto profiles = repo::Profiles(db).list();
  if (!profiles) {
    return profiles.error();
  }
  for (const auto& profile : *profiles) {
    if (auto repaired = repairProfile(db, newId, profile.ID); !repaired) {
      return repaired;
    }
  }
  return {};
}

}  // namespace fernbook::service
