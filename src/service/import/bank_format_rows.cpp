/*
 * Turns statement rows into transactions and settles what an import must know about them: whether
 * the currency fits, which category a path names, and whether an entry is already stored. Paths
 * and bank ids are loaded once and then looked up in memory. The duplicate check changes with each
 * row it is asked about, while the path lookup stays the same.
 */
#include "service/import/bank_format_rows.h"

#include <vector>

#include "repo/categories.h"
#include "service/ledger/transactions/new_transaction.h"
#include "statements/amount_text.h"
#include "text/ascii.h"
#include "text/unicode_case.h"

namespace fernbook::service {
namespace {

std::string upperCode(std::string code) {
  for (char& c : code) {
    c = text::upperAscii(c);
  }
  return code;
}

}  // namespace

Result<void> checkStatementCurrency(const statements::StatementFacts& facts,
                                    const model::Account& account) {
  // A file that names no currency is accepted, and case is ignored, so "eur" fits "EUR".
  if (facts.currency.empty() ||
      text::lowerAscii(facts.currency) == text::lowerAscii(account.Currency)) {
    return {};
  }
  return Error::makePublic("this statement is in " + upperCode(facts.currency) +
                           ", but the account " + account.Name + " is in " +
                           upperCode(account.Currency));
}

model::Transaction transactionOf(const statements::StatementRow& row, const std::string& profileId,
                                 const std::string& accountId, const idgen::IdSource& newId) {
  model::Transaction t = newTransaction(newId, profileId, accountId, row.date,
                                        statements::amountValue(row.amount), row.description);
  t.Party = row.party;
  t.Reviewed = false;
  return t;
}

Result<CategoryPaths> CategoryPaths::load(db::DBTX& q, const std::string& profileId) {
  auto categories = repo::Categories(q).listByProfile(profileId);
  if (!categories) {
    return categories.error();
  }
  std::unordered_map<std::string, const model::Category*> byId;
  for (const auto& c : *categories) {
    byId.emplace(c.ID, &c);
  }
  CategoryPaths paths;
  for (const auto& c : *categories) {
    // Parents first: "Food:Groceries". A broken chain (it cannot be, by the foreign keys)
    // would stop at the tree's size.
    std::vector<const std::string*> names{&c.Name};
    // For Groceries under Food the walk collects Groceries, then Food, and reading that backwards
    // gives "Food:Groceries".
    const model::Category* at = &c;
    while (at->ParentId && names.size() <= categories->size()) {
      const auto parent = byId.find(*at->ParentId);
      if (parent == byId.end()) {
        break;
      }
      at = parent->second;
      names.push_back(&at->Name);
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      path += path.empty() ? "" : ":";
      path += **name;
    }
    // The folded entry goes in first because the next line moves path away. Where two paths differ
    // only in case, the one listed first keeps the folded entry.
    paths.folded_.emplace(text::lowerUnicode(path), c.ID);
    paths.exact_.emplace(std::move(path), c.ID);
  }
  return paths;
}

std::optional<std::string> CategoryPaths::find(std::string_view path) const {
  if (const auto exact = exact_.find(std::string(path)); exact != exact_.end()) {
    return exact->second;
  }
  if (const auto folded = folded_.find(text::lowerUnicode(path)); folded != folded_.end()) {
    return folded->second;
  }
  return std::nullopt;
}

Result<EntryDuplicates> EntryDuplicates::load(repo::Transactions& transactions,
                                              const std::string& accountId) {
  auto ids = transactions.bankIds(accountId);
  if (!ids) {
    return ids.error();
  }
  EntryDuplicates out(transactions, accountId);
  out.ids_.insert(ids->begin(), ids->end());
  return out;
}

bool EntryDuplicates::isDuplicate(const statements::StatementRow& row,
                                  const model::Transaction& t) {
  // Every entry takes its share of the stored rows of its key, so that each stored row stands
  // for one entry of the file at most.
  if (!row.bankId) {
    // Both counters are asked so that the stored row is used up in both. With one stored row
    // without an id, a file entry without an id takes it, and a later entry of the same key with a
    // new id is then no duplicate.
    const bool duplicate = anyRow_.isDuplicate(t);
    (void)unidentified_.isDuplicate(t);
    return duplicate;
  }
  // The insert also remembers the id, so a second entry with it in the same file is a duplicate.
  if (!ids_.insert(*row.bankId).second) {
    (void)anyRow_.isDuplicate(t);
    return true;
  }
  // A stored row with another id is another entry even when the key is equal, so only rows without
  // an id count here.
  const bool duplicate = unidentified_.isDuplicate(t);
  (void)anyRow_.isDuplicate(t);
  return duplicate;
}

}  // namespace fernbook::service
