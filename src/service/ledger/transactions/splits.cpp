// The split operations of `Transactions`: a transaction divided into parts, each a regular
// row of the same account pointing at it. The parent stays as kind "split_parent" without a
// category; balances and reports count the parts instead.
#include <vector>

#include "model/enums.h"
#include "service/ledger/transactions/new_transaction.h"
#include "service/ledger/transactions/removal.h"
#include "service/ledger/transactions/split_rule.h"
#include "service/ledger/transactions/transactions.h"
#include "text/trim.h"

namespace fernbook::service {
namespace {

// Copies the amounts into a plain array of doubles, which is the form splitPartsAddUp takes,
// keeping the order because the sum is built in that order.
bool partsAddUp(const std::vector<SplitPart>& parts, double amount) {
  std::vector<double> amounts;
  amounts.reserve(parts.size());
  for (const auto& part : parts) {
    amounts.push_back(part.Amount);
  }
  return splitPartsAddUp(amounts, amount);
}

// Only the count and the sum are checked, so parts may differ in sign: -40 and 10 make up -30. For
// the same -30, parts of -10 and -19.99 are refused, being 0.01 off.
Result<void> checkParts(const std::vector<SplitPart>& parts, double amount) {
  if (parts.size() < 2) {
    return Error::makePublic(kSplitTooFewPartsMessage);
  }
  if (!partsAddUp(parts, amount)) {
    return Error::makePublic(kSplitSumMessage);
  }
  return {};
}

// Stops at the first insert that fails and leaves the rows already written, so it must run inside
// the caller's database transaction, which rolls them back.
Result<void> writeParts(repo::Transactions& r, const idgen::IdSource& newId,
                        const model::Transaction& parent, const std::vector<SplitPart>& parts) {
  for (const auto& part : parts) {
    model::Transaction t =
        newTransaction(newId, parent.ProfileId, parent.AccountId, parent.Date, part.Amount,
                       text::isBlank(part.Description) ? parent.Description : part.Description);
    t.CategoryId = part.CategoryId;
    t.ParentTransactionId = parent.ID;
    if (auto inserted = r.insert(t); !inserted) {
      return inserted.error().wrap("insert split part");
    }
  }
  return {};
}

// Turns away split parents and adjustments by their kind, and transfer legs and split parts by
// their links. A part therefore cannot be split again, which keeps splits one level deep.
bool isStandaloneRegular(const model::Transaction& t) {
  return t.Kind == model::tx_kind::kRegular && !t.TransferId && !t.ParentTransactionId;
}

}  // namespace

Result<void> Transactions::splitTransaction(const SplitTransactionInput& input) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto t = r.get(input.ID);
    if (!t) {
      return t.error().wrap("get transaction " + input.ID);
    }
    if (!isStandaloneRegular(*t)) {
      return Error::makePublic(kSplitNeedsStandaloneMessage);
    }
    // The checks come before the first write. The copy in t also supplies the account, date and
    // description of the parts after makeSplitParent has changed the stored row.
    if (auto checked = checkParts(input.Parts, t->Amount); !checked) {
      return checked;
    }
    if (auto made = r.makeSplitParent(t->ID); !made) {
      return made.error().wrap("make split parent " + t->ID);
    }
    if (auto written = writeParts(r, env_.newId, *t, input.Parts); !written) {
      return written;
    }
    return r.markEdited({t->ID});
  });
}

Result<void> Transactions::updateSplit(const SplitTransactionInput& input) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto t = r.get(input.ID);
    if (!t) {
      return t.error().wrap("get transaction " + input.ID);
    }
    if (t->Kind != model::tx_kind::kSplitParent) {
      return Error::makePublic(notASplitMessage(input.ID));
    }
    auto parts = r.listChildren(t->ID);
    if (!parts) {
      return parts.error().wrap("list parts of " + t->ID);
    }
    // Replacing the parts deletes them, which would leave a transfer with one leg in another
    // account. Such a split is refused here, while unsplit unlinks those legs first.
    for (const auto& part : *parts) {
      if (part.TransferId) {
        return Error::makePublic(kSplitHasTransferPartMessage);
      }
    }
    if (auto checked = checkParts(input.Parts, t->Amount); !checked) {
      return checked;
    }
    // The old parts are removed before the new ones are written, since deleteChildren works by
    // parent and would take the new rows too. Each update therefore gives the parts new ids.
    if (auto deleted = r.deleteChildren(t->ID); !deleted) {
      return deleted.error().wrap("delete parts of " + t->ID);
    }
    if (auto written = writeParts(r, env_.newId, *t, input.Parts); !written) {
      return written;
    }
    return r.markEdited({t->ID});
  });
}

Result<void> Transactions::unsplit(const std::string& id) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto t = r.get(id);
    if (!t) {
      return t.error().wrap("get transaction " + id);
    }
    // Whichever row was named, the steps below work on the parent: a part leads to it through its
    // ParentTransactionId.
    std::string parentId;
    if (t->Kind == model::tx_kind::kSplitParent) {
      parentId = t->ID;
    } else if (t->ParentTransactionId) {
      parentId = *t->ParentTransactionId;
    } else {
      return Error::makePublic(notASplitMessage(id));
    }
    // A part that was a transfer leg leaves its counterpart behind as a standalone row.
    if (auto unlinked = unlinkPartTransfers(r, parentId); !unlinked) {
      return unlinked;
    }
    // Comes after the unlinking, which finds the transfers through the parts and would find none
    // once they are deleted.
    if (auto deleted = r.deleteChildren(parentId); !deleted) {
      return deleted.error().wrap("delete parts of " + parentId);
    }
    if (auto restored = r.restoreToRegular(parentId); !restored) {
      return restored;
    }
    return r.markEdited({parentId});
  });
}

}  // namespace fernbook::service
