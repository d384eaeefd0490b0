// The public messages of the transaction operations, shown to the user as they stand.
#pragma once

#include <string>

namespace fernbook::service {

// Names both ways out, since a part cannot be deleted alone.
inline constexpr const char* kDeleteSplitPartMessage =
    "cannot delete a single split part; edit or unsplit the transaction instead";

// A function and not a constant because the identifier is known only at run time. One wording
// serves for too few legs and too many: "t1" gives "transfer t1 does not have exactly two
// transactions".
inline std::string transferLegCountMessage(const std::string& transferId) {
  return "transfer " + transferId + " does not have exactly two transactions";
}
inline std::string notATransferMessage(const std::string& id) {
  return "transaction " + id + " is not part of a transfer";
}
// Speaks of both sides, so it fits whichever of the two is not standalone.
inline constexpr const char* kLinkNeedsStandaloneMessage =
    "both transactions must be standalone to link them as a transfer";
inline constexpr const char* kAlreadyATransferMessage = "this transaction is already a transfer";
inline constexpr const char* kTransferSameAccountMessage =
    "a transfer must connect two different accounts";

inline constexpr const char* kSplitNeedsStandaloneMessage =
    "only a standalone transaction can be split";
inline constexpr const char* kSplitTooFewPartsMessage = "a split needs at least two parts";
// In numbers, parts of -30 and -20 fit an amount of -50, while -30 and -15 do not.
inline constexpr const char* kSplitSumMessage = "split parts must add up to the transaction amount";
inline std::string notASplitMessage(const std::string& id) {
  return "transaction " + id + " is not a split";
}
// Gives the order to follow: unlink first, then edit.
inline constexpr const char* kSplitHasTransferPartMessage =
    "unlink the transfer part before editing the split";

}  // namespace fernbook::service
