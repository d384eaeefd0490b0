// The check that the structures kept next to `transactions` for speed (month totals, search
// index) answer exactly as the rows do: every figure read through them against the same figure
// summed from the rows, and every search through the index against the plain scan. Callable
// after any sequence of writes, a crash or a failed write included.
#pragma once

#include <string>
#include <vector>

namespace fernbook::db {
class Database;
}

namespace fernbook::testing {

// Words, parts of words, amounts (also grouped, with either decimal mark), accented letters,
// the wildcards, one and two characters, several runs and no match.
const std::vector<std::string>& derivedCheckSearches();

// One line per disagreement; empty when every figure and search agrees. Sums may differ in
// the last bits (they add the same amounts in another order), not more.
std::vector<std::string> checkDerivedStructures(
    db::Database& db, const std::vector<std::string>& searches = derivedCheckSearches());

}  // namespace fernbook::testing
