/*
 * Deletes transactions or detaches them from their transfers while keeping splits whole. The
 * functions first list the related rows, then clear the transfer ids of those that must stay, and
 * only then delete. They stop at the first failure without undoing earlier changes, so the
 * caller's database transaction has to do that.
 */
#include "service/ledger/transactions/removal.h"

#include "model/enums.h"
#include "service/ledger/transactions/messages.h"

namespace fernbook::service {
namespace {

bool isSplitParent(const model::Transaction& t) {
  return t.Kind == model::tx_kind::kSplitParent;
}

// The leg must have a transfer id, as it is dereferenced unchecked. The leg itself is filtered out
// by id.
Result<std::vector<model::Transaction>> otherLegs(repo::Transactions& r,
                                                  const model::Transaction& leg) {
  auto legs = r.listByTransferId(*leg.TransferId);
  if (!legs) {
    return legs.error().wrap("list transfer " + *leg.TransferId);
  }
  std::erase_if(*legs, [&](const model::Transaction& t) { return t.ID == leg.ID; });
  return legs;
}

// Deletes a row that is not a split part; a split parent first frees its parts' transfers.
Result<void> deleteWhole(repo::Transactions& r, const model::Transaction& t) {
  // Has to come before the removal, while the parts can still be listed through their parent.
  if (isSplitParent(t)) {
    if (auto unlinked = unlinkPartTransfers(r, t.ID); !unlinked) {
      return unlinked;
    }
  }
  return r.remove(t.ID);
}

}  // namespace

// The parts keep their own transfer ids. Parts without a transfer are skipped.
Result<void> unlinkPartTransfers(repo::Transactions& r, const std::string& parentId) {
  auto parts = r.listChildren(parentId);
  if (!parts) {
    return parts.error().wrap("list parts of " + parentId);
  }
  for (const auto& part : *parts) {
    if (!part.TransferId) {
      continue;
    }
    auto others = otherLegs(r, part);
    if (!others) {
      return others.error();
    }
    for (const auto& other : *others) {
      if (auto cleared = r.clearTransferId(other.ID); !cleared) {
        return cleared;
      }
    }
  }
  return {};
}

Result<void> removeTransaction(repo::Transactions& r, const model::Transaction& t) {
  if (t.ParentTransactionId) {
    return Error::makePublic(kDeleteSplitPartMessage);
  }
  if (!t.TransferId) {
    return deleteWhole(r, t);
  }
  // A split parent can itself be a transfer leg; its parts may belong to further transfers, which
  // are freed first.
  if (isSplitParent(t)) {
    if (auto unlinked = unlinkPartTransfers(r, t.ID); !unlinked) {
      return unlinked;
    }
  }
  // The other legs go with this one, except split parts, which stay in their split.
  auto others = otherLegs(r, t);
  if (!others) {
    return others.error();
  }
  // Prepares each other leg for the bulk delete below. A split part loses its transfer id, a split
  // parent frees its parts' transfers, and a plain row needs nothing.
  for (const auto& other : *others) {
    auto kept = other.ParentTransactionId ? r.clearTransferId(other.ID)
                : isSplitParent(other)    ? unlinkPartTransfers(r, other.ID)
                                          : Result<void>();
    if (!kept) {
      return kept;
    }
  }
  // Deletes by transfer id, so it misses the split parts cleared above. With this leg, a plain leg
  // and a split part, the first two go and the part stays.
  return r.deleteByTransferId(*t.TransferId);
}

Result<void> releaseOtherLegs(repo::Transactions& r, const model::Transaction& leg, bool drop) {
  auto others = otherLegs(r, leg);
  if (!others) {
    return others.error();
  }
  for (const auto& other : *others) {
    // A split part is only unlinked, even when dropping is asked for, so its split keeps adding
    // up.
    const bool deletable = drop && !other.ParentTransactionId;
    auto released = deletable ? deleteWhole(r, other) : r.clearTransferId(other.ID);
    if (!released) {
      return released;
    }
  }
  return {};
}

}  // namespace fernbook::service
