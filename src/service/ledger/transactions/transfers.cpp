// The transfer operations of `Transactions`: two regular legs that share a transfer id, the
// from leg (negative, the only one that may carry a category) and the to leg.
#include "idgen/idgen.h"
#include "model/enums.h"
#include "service/ledger/transactions/new_transaction.h"
#include "service/ledger/transactions/removal.h"
#include "service/ledger/transactions/transactions.h"

namespace fernbook::service {
namespace {

// Lets creation and conversion share `insertTransfer`. Callers fill it by position, so reordering
// members of the same type would swap accounts or amounts without a compile error.
struct NewTransfer {
  std::string profileId;
  std::string fromAccountId;
  std::string toAccountId;
  std::string date;
  double fromAmount = 0;  // stored as it stands
  double toAmount = 0;
  std::string description;
  std::optional<std::string> categoryId;
};

struct TransferLegs {
  std::string fromId;
  std::string toId;
};

Result<TransferLegs> insertTransfer(repo::Transactions& r, const idgen::IdSource& newId,
                                    const NewTransfer& n) {
  const std::string transferId = newId("xfer");
  model::Transaction from =
      newTransaction(newId, n.profileId, n.fromAccountId, n.date, n.fromAmount, n.description);
  from.CategoryId = n.categoryId;
  from.TransferId = transferId;
  model::Transaction to =
      newTransaction(newId, n.profileId, n.toAccountId, n.date, n.toAmount, n.description);
  to.TransferId = transferId;
  if (auto inserted = r.insert(from); !inserted) {
    return inserted.error().wrap("insert from leg");
  }
  if (auto inserted = r.insert(to); !inserted) {
    return inserted.error().wrap("insert to leg");
  }
  return TransferLegs{from.ID, to.ID};
}

// The index of the from leg: the leg with the negative amount. When the signs do not tell the
// legs apart (a transfer of 0, or two outgoing rows linked by hand), the lower amount and then
// the first listed leg decide, so that one leg stays on each side.
size_t fromLegIndex(const std::vector<model::Transaction>& legs) {
  // Amounts of 50 and -50 give 1, and 0 and 0 give 0 because the comparison is strict. Both
  // elements are read without a size check, so the caller must have made sure there are two legs.
  return legs[1].Amount < legs[0].Amount ? 1 : 0;
}

// Joins two standalone rows of different accounts into a transfer; amounts, dates and
// currencies stay as they are.
Result<void> linkPair(repo::Transactions& r, const idgen::IdSource& newId, const std::string& id,
                      const std::string& counterpartId) {
  auto t = r.get(id);
  if (!t) {
    return t.error().wrap("get transaction " + id);
  }
  auto counterpart = r.get(counterpartId);
  if (!counterpart) {
    return counterpart.error().wrap("get transaction " + counterpartId);
  }
  if (t->TransferId || counterpart->TransferId) {
    return Error::makePublic(kLinkNeedsStandaloneMessage);
  }
  if (t->AccountId == counterpart->AccountId) {
    return Error::makePublic(kTransferSameAccountMessage);
  }
  const std::string transferId = newId("xfer");
  for (const auto* leg : {&*t, &*counterpart}) {
    if (auto set = r.setTransferId(leg->ID, transferId); !set) {
      return set.error().wrap("link " + leg->ID);
    }
  }
  const bool counterpartIsFrom = counterpart->Amount < 0;
  model::Transaction& from = counterpartIsFrom ? *counterpart : *t;
  model::Transaction& to = counterpartIsFrom ? *t : *counterpart;
  // Only the from leg carries a category; an incoming row's category moves over to it.
  if (!from.CategoryId) {
    from.CategoryId = to.CategoryId;
  }
  to.CategoryId.reset();
  for (const auto* leg : {&from, &to}) {
    if (auto updated = r.update(*leg); !updated) {
      return updated.error().wrap("update leg " + leg->ID);
    }
  }
  return r.markEdited({from.ID, to.ID});
}

}  // namespace

Result<void> Transactions::createTransfer(const CreateTransferInput& input) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto legs =
        insertTransfer(r, env_.newId,
                       {input.ProfileId, input.FromAccountId, input.ToAccountId, input.Date,
                        input.FromAmount, input.ToAmount, input.Description, input.CategoryId});
    if (!legs) {
      return legs.error();
    }
    return {};
  });
}

Result<void> Transactions::updateTransfer(const UpdateTransferInput& input) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto legs = r.listByTransferId(input.TransferId);
    if (!legs) {
      return legs.error().wrap("list transfer " + input.TransferId);
    }
    if (legs->size() != 2) {
      return Error::makePublic(transferLegCountMessage(input.TransferId));
    }
    const size_t from = fromLegIndex(*legs);
    for (size_t i = 0; i < legs->size(); ++i) {
      model::Transaction leg = (*legs)[i];
      if (i == from) {
        leg.AccountId = input.FromAccountId;
        leg.Amount = -input.FromAmount;
        leg.CategoryId = input.CategoryId;
      } else {
        leg.AccountId = input.ToAccountId;
        leg.Amount = input.ToAmount;
        leg.CategoryId.reset();
      }
      leg.Date = input.Date;
      leg.Description = input.Description;
      if (auto updated = r.update(leg); !updated) {
        return updated.error().wrap("update leg " + leg.ID);
      }
    }
    return r.markEdited({(*legs)[0].ID, (*legs)[1].ID});
  });
}

Result<void> Transactions::convertToTransfer(const ConvertToTransferInput& input) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto t = r.get(input.ID);
    if (!t) {
      return t.error().wrap("get transaction " + input.ID);
    }
    // Replacing a leg would take the transfer's other legs, in other accounts, with it. A leg
    // left alone (its counterpart went with its account) is a standalone row to the page; a
    // split part is refused as a part below.
    if (t->TransferId && !t->ParentTransactionId) {
      auto legs = r.listByTransferId(*t->TransferId);
      if (!legs) {
        return legs.error().wrap("list transfer " + *t->TransferId);
      }
      if (legs->size() > 1) {
        return Error::makePublic(kAlreadyATransferMessage);
      }
    }
    auto importId = r.importOf(t->ID);
    if (!importId) {
      return importId.error().wrap("read the import of " + input.ID);
    }
    if (auto removed = removeTransaction(r, *t); !removed) {
      return removed;
    }
    auto legs =
        insertTransfer(r, env_.newId,
                       {input.ProfileId, input.FromAccountId, input.ToAccountId, input.Date,
                        -input.FromAmount, input.ToAmount, input.Description, input.CategoryId});
    if (!legs) {
      return legs.error();
    }
    // The leg that takes the row's place in its account stays part of the row's import, as a
    // row the user edited: taking the import back offers it, and keeps the other leg.
    const std::string& replacing = input.FromAccountId == t->AccountId ? legs->fromId
                                   : input.ToAccountId == t->AccountId ? legs->toId
                                                                       : std::string();
    if (replacing.empty()) {
      return {};
    }
    if (auto tagged = r.setImport(replacing, *importId); !tagged) {
      return tagged.error().wrap("keep the import of " + input.ID);
    }
    return r.markEdited({replacing});
  });
}

Result<void> Transactions::convertTransferToRegular(const ConvertTransferToRegularInput& input) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto t = r.get(input.ID);
    if (!t) {
      return t.error().wrap("get transaction " + input.ID);
    }
    if (!t->TransferId) {
      return Error::makePublic(notATransferMessage(input.ID));
    }
    auto others = r.listByTransferId(*t->TransferId);
    if (!others) {
      return others.error().wrap("list transfer " + *t->TransferId);
    }
    if (auto released = releaseOtherLegs(r, *t, input.DropCounterpart); !released) {
      return released;
    }
    t->AccountId = input.AccountId;
    t->Date = input.Date;
    t->Amount = input.Amount;
    t->Description = input.Description;
    t->CategoryId = input.CategoryId;
    t->Party = input.Party;
    if (auto updated = r.update(*t); !updated) {
      return updated.error().wrap("update transaction " + input.ID);
    }
    if (auto cleared = r.clearTransferId(input.ID); !cleared) {
      return cleared;
    }
    // This row and the legs left standalone (a dropped leg is gone, so marking it is a no-op).
    std::vector<std::string> changed;
    for (const auto& leg : *others) {
      changed.push_back(leg.ID);
    }
    return r.markEdited(changed);
  });
}

Result<std::vector<model::Transaction>> Transactions::transferCandidates(const std::string& id) {
  auto t = repo_.get(id);
  if (!t) {
    return t.error().wrap("get transaction " + id);
  }
  // A row that already belongs to a transfer gets an empty list, not an error.
  if (t->TransferId) {
    return std::vector<model::Transaction>{};
  }
  // Looks for the opposite amount: for a row of -45 the search is for 45.
  return repo_.findTransferCandidates(t->ProfileId, t->AccountId, t->Date, -t->Amount);
}

Result<void> Transactions::linkTransfer(const LinkTransferInput& input) {
  return inTx([&](repo::Transactions& r) {
    return linkPair(r, env_.newId, input.ID, input.CounterpartId);
  });
}

Result<void> Transactions::linkTransfers(const std::vector<LinkTransferInput>& links) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    for (const auto& link : links) {
      if (auto linked = linkPair(r, env_.newId, link.ID, link.CounterpartId); !linked) {
        return linked;
      }
    }
    return {};
  });
}

}  // namespace fernbook::service
