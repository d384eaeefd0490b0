// Removing transactions without leaving a split short of a part or a transfer with one leg.
// A split part never goes on its own: where a transfer's other legs are removed, a leg that is
// a split part is unlinked instead and stays in its split; a split parent that goes first frees
// the transfers its parts belong to.
#pragma once

#include <string>

#include "model/records.h"
#include "repo/transactions.h"

namespace fernbook::service {

// Clears the transfer id of every other row of each transfer a part of the split belongs to,
// so that the legs in other accounts stay behind as standalone transactions.
Result<void> unlinkPartTransfers(repo::Transactions& r, const std::string& parentId);

// Removes `t` as `Delete` does: a split part is refused with the public message, a split
// parent takes its parts, a transfer leg takes the other legs of its transfer.
Result<void> removeTransaction(repo::Transactions& r, const model::Transaction& t);

// Detaches the other legs of `leg`'s transfer: deleted when `drop` is set, else left as
// standalone transactions. `leg` itself keeps its transfer id.
Result<void> releaseOtherLegs(repo::Transactions& r, const model::Transaction& leg, bool drop);

}  // namespace fernbook::service
