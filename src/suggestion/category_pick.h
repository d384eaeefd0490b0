// Choosing a category from history: the past transactions of a party, or the past transfers
// between two accounts, most recent first. A history that always used one category gives it;
// otherwise the entry whose description shares the most words with the new description wins,
// and without any shared word the most used category does. Ties go to the most recent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace fernbook::suggestion {

using model::HistoryEntry;

// `entries` most recent first; nothing to suggest without entries.
std::optional<std::string> pickCategory(const std::vector<HistoryEntry>& entries,
                                        std::string_view description);

}  // namespace fernbook::suggestion
