/*
 * Checks that the figures and searches the ledger answers from its derived structures match what
 * its transaction rows give. checkDerivedStructures runs the start checks once, then takes each
 * workspace in turn: balances, sums by month and category, and searches in single accounts and
 * across the workspace. Most comparisons ask the same question twice, the fast way and straight
 * from the rows or by a scan, and treat the second answer as the reference. Differences do not
 * stop the run: they collect as texts in one list, and an empty list means that no check reported
 * any.
 */
#include "support/derived_structures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "dates/dates.h"
#include "db/database.h"
#include "db/month_totals.h"
#include "db/search_index.h"
#include "model/enums.h"
#include "repo/accounts.h"
#include "repo/transaction_sums.h"
#include "repo/transactions.h"
#include "service/ledger/transactions/register_search.h"

namespace fernbook::testing {
namespace {

using Sums = repo::TransactionSums;

constexpr double kTolerance = 1e-6;

// The tolerance is absolute for small figures and relative for large ones: 0.000001 around 0.5,
// but 1 around 1,000,000. Sums of doubles added in another order can differ in their last bits, so
// plain equality would be too strict.
bool near(double a, double b) {
  return std::abs(a - b) <= kTolerance * std::max(1.0, std::abs(b));
}

std::vector<std::string> column(db::Database& db, const std::string& sql,
                                const db::Args& args = {}) {
  std::vector<std::string> out;
  auto rows = db.query(sql, args);
  while (rows && rows->next()) {
    out.push_back(rows->isNull(0) ? std::string() : rows->text(0));
  }
  return out;
}

class Checker {
 public:
  explicit Checker(db::Database& db) : db_(db) {}

  void tables() {
    // A check that cannot be completed counts as a disagreement too.
    auto totals = db::monthTotalsAgree(db_);
    if (!totals || !*totals) {
      fail("month totals: the start check disagrees");
    }
    auto index = db::searchIndexAgrees(db_);
    if (!index || !*index) {
      fail("search index: the start check disagrees");
    }
  }

  void balances(const std::string& profile) {
    auto listed = repo::Accounts(db_).listByProfile(profile);
    if (!listed) {
      return fail("list accounts: " + listed.error().text());
    }
    for (const auto& account : *listed) {
      // An account starting at 100 with rows of -30 and 5 must show 75. Rows of kind split_parent
      // stay out of the sum, and COALESCE turns the NULL sum of an account without rows into 0,
      // which leaves the starting balance.
      auto plain = db_.queryRow(
          "SELECT starting_balance + COALESCE((SELECT SUM(amount) FROM transactions "
          "WHERE account_id = ?1 AND kind != 'split_parent'), 0) FROM accounts WHERE id = ?1",
          {account.ID});
      if (!plain || !near(account.Balance, plain->real(0))) {
        fail("balance of " + account.ID + ": " + std::to_string(account.Balance));
      }
    }
  }

  void monthFigures(const std::string& profile, const std::vector<std::string>& accounts,
                    const std::vector<dates::YearMonth>& months) {
    std::vector<std::string> ends;
    std::vector<repo::DateRange> wholeMonths;
    std::vector<repo::DateRange> halfMonths;
    for (const auto& m : months) {
      // With a first day of 2025-02-01, mid is 2025-02-15 and after is 2025-02-16. Totals kept per
      // month can answer for a whole month but not for half of one, so the halves test ranges that
      // begin or end inside a month.
      auto [first, last] = dates::monthBounds(m.year, m.month);
      const std::string mid = first.substr(0, 8) + "15";
      const std::string after = first.substr(0, 8) + "16";
      ends.push_back(mid);
      ends.push_back(last);
      wholeMonths.push_back({first, last});
      halfMonths.push_back({first, mid});
      halfMonths.push_back({after, last});
    }
    Sums fast(db_);
    Sums rows(db_, Sums::Source::kRows);
    compare("balances through", fast.balancesThrough(accounts, ends),
            rows.balancesThrough(accounts, ends), [](double a, double b) { return near(a, b); });
    for (const auto& ranges : {wholeMonths, halfMonths}) {
      compare("month flows", fast.monthFlows(profile, accounts, ranges),
              rows.monthFlows(profile, accounts, ranges),
              [](const repo::Flows& a, const repo::Flows& b) {
                return near(a.outflow, b.outflow) && near(a.inflow, b.inflow);
              });
    }
    if (months.empty()) {
      return;
    }
    const repo::DateRange all{wholeMonths.front().first, wholeMonths.back().last};
    // Runs from the 15th of the first month to the 16th of the last, so both end months are
    // partial: January to March gives 01-15..03-16. With a single month it is just the two days in
    // its middle.
    const repo::DateRange inner{halfMonths.front().last, halfMonths.back().first};
    for (const auto& range : {all, inner}) {
      categoryTotals(profile, range, fast, rows);
    }
  }

  // Each text as typed under a point and a comma decimal, and a few of the account's own
  // amounts as the register shows them (of those in cents: a search finds an amount by its
  // size, not by its rounding), which the scan must also find.
  void searches(const std::string& account, const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
      search(account, service::searchTerms(text, model::number_format::kCommaDot));
      // The formats read a text differently only by its marks.
      if (text.find_first_of(",.") != std::string::npos) {
        search(account, service::searchTerms(text, model::number_format::kDotComma));
      }
    }
    // Collected first and searched after the block has closed the query, so no search runs while
    // it is still being read.
    std::vector<std::pair<std::string, std::string>> amounts;  // the row, its amount shown
    {
      // Picks the two largest amounts, with ties settled by rowid so that the choice is stable. A
      // split part is looked for under its parent's id, the row expected in the search result.
      auto shown = db_.query(
          "SELECT COALESCE(parent_transaction_id, id), amount FROM transactions WHERE "
          "account_id = ? AND kind != 'split_parent' AND amount = round(amount, 2) "
          "ORDER BY abs(amount) DESC, rowid LIMIT 2",
          {account});
      while (shown && shown->next()) {
        amounts.emplace_back(shown->text(0), registerAmount(shown->real(1)));
      }
    }
    for (const auto& [owner, text] : amounts) {
      // The text must be read with the comma grouping that registerAmount writes. False means that
      // the scan's own list lacks the row; a difference between index and scan is reported inside
      // search.
      if (!search(account, service::searchTerms(text, model::number_format::kCommaDot), owner)) {
        fail("search \"" + text + "\" in " + account + " misses its row " + owner);
      }
    }
  }

  // Each text searched in every account of the profile at once, through the index against the
  // scan.
  void profileSearches(const std::string& profile, const std::vector<std::string>& texts) {
    repo::Transactions transactions(db_);
    for (const auto& text : texts) {
      const auto terms = service::searchTerms(text, model::number_format::kCommaDot);
      sameRows("search \"" + text + "\" in profile " + profile,
               transactions.searchProfile(profile, terms, kEverything, 0),
               transactions.searchProfileScanning(profile, terms, kEverything, 0));
    }
  }

  std::vector<std::string> mismatches;

 private:
  static constexpr int64_t kEverything = 1'000'000;

  // The scan's rows, after checking that the index found the same ones in the same order.
  std::vector<std::string> sameRows(const std::string& what,
                                    const Result<std::vector<model::Transaction>>& fast,
                                    const Result<std::vector<model::Transaction>>& plain) {
    if (!fast || !plain) {
      fail(what + " failed: " + (fast ? plain.error().text() : fast.error().text()));
      return {};
    }
    std::vector<std::string> a;
    std::vector<std::string> b;
    for (const auto& t : *fast) {
      a.push_back(t.ID);
    }
    for (const auto& t : *plain) {
      b.push_back(t.ID);
    }
    // Compares ids in order, so the same rows sorted differently are a mismatch even though both
    // counts in the text are then equal.
    if (a != b) {
      fail(what + ": " + std::to_string(a.size()) + " rows, the scan finds " +
           std::to_string(b.size()));
    }
    // The scan's ids, so the caller's test for a row does not depend on the index.
    return b;
  }

  void fail(std::string what) { mismatches.push_back(std::move(what)); }

  template <typename T, typename Same>
  void compare(const std::string& what, const Result<std::map<std::string, std::vector<T>>>& fast,
               const Result<std::map<std::string, std::vector<T>>>& rows, Same same) {
    if (!fast || !rows) {
      return fail(what + ": a read failed");
    }
    // An account without rows may be absent from one and all zero in the other.
    std::map<std::string, std::vector<T>> a = *fast;
    std::map<std::string, std::vector<T>> b = *rows;
    // operator[] adds the accounts one side lacks and resize fills them with zeros; after both
    // loops the maps hold the same accounts at equal lengths, so b[account][i] is in range. An
    // account missing from one side thus equals {0, 0} on the other, while {0, -5} is reported at
    // 1.
    for (auto& [account, values] : a) {
      b[account].resize(values.size());
    }
    for (auto& [account, values] : b) {
      a[account].resize(values.size());
    }
    for (const auto& [account, values] : a) {
      for (size_t i = 0; i < values.size(); ++i) {
        if (!same(values[i], b[account][i])) {
          fail(what + " of " + account + " at " + std::to_string(i));
        }
      }
    }
  }

  void categoryTotals(const std::string& profile, const repo::DateRange& range, Sums& fast,
                      Sums& rows) {
    auto a = fast.categoryTotals(profile, range);
    auto b = rows.categoryTotals(profile, range);
    if (!a || !b) {
      return fail("category totals: a read failed");
    }
    const std::string what = "category totals " + range.first + ".." + range.last;
    // Groups are compared by position, so both sources must list them in the same order; with
    // unequal counts the positions no longer match and only the counts are reported.
    if (a->size() != b->size()) {
      return fail(what + ": " + std::to_string(a->size()) + " groups, the rows give " +
                  std::to_string(b->size()));
    }
    for (size_t i = 0; i < a->size(); ++i) {
      const auto& x = (*a)[i];
      const auto& y = (*b)[i];
      // Ids and counts must match exactly; only the sums get the tolerance.
      if (x.CategoryId != y.CategoryId || x.AccountId != y.AccountId || x.Count != y.Count ||
          !near(x.Income, y.Income) || !near(x.Spend, y.Spend)) {
        fail(what + ": " + y.CategoryId + " in " + y.AccountId);
      }
    }
  }

  // Whether the search through the index lists what the scan lists; with `row`, also whether
  // the scan lists that row.
  bool search(const std::string& account, const repo::SearchTerms& terms,
              const std::string& row = "") {
    repo::Transactions transactions(db_);
    const std::string what = "search \"" + terms.text + "\" (" +
                             std::to_string(terms.amounts.size()) + " amounts) in " + account;
    const auto found =
        sameRows(what, transactions.listByAccount(account, terms, "", kEverything, 0),
                 transactions.listByAccountScanning(account, terms, "", kEverything, 0));
    return row.empty() || std::find(found.begin(), found.end(), row) != found.end();
  }

  // 1,234.50 for -1234.5: two decimals, grouped, no sign.
  static std::string registerAmount(double amount) {
    // Works on whole cents: 1234.5 becomes 123450, split into 1234 and 50. Padding to three digits
    // keeps a digit before the point, so 0.05 goes from 5 to 005 and ends as 0.05.
    std::string digits = std::to_string(std::llround(std::abs(amount) * 100));
    digits.insert(0, std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0'));
    std::string whole = digits.substr(0, digits.size() - 2);
    // Inserts from the right, so the positions still to come stay valid: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (size_t at = whole.size(); at > 3; at -= 3) {
      whole.insert(at - 3, ",");
    }
    return whole + "." + digits.substr(digits.size() - 2);
  }

  db::Database& db_;
};

std::vector<dates::YearMonth> monthsOfLedger(db::Database& db) {
  std::vector<dates::YearMonth> months;
  // The GLOB keeps dates of another form out of MIN and MAX, which compare texts. With no row left
  // the aggregates are NULL, and the list of months stays empty.
  auto span = db.queryRow(
      "SELECT CAST(substr(MIN(date), 1, 4) AS INTEGER), CAST(substr(MIN(date), 6, 2) AS INTEGER), "
      "CAST(substr(MAX(date), 1, 4) AS INTEGER), CAST(substr(MAX(date), 6, 2) AS INTEGER) "
      "FROM transactions WHERE date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]*'");
  if (!span || span->isNull(0)) {
    return months;
  }
  dates::YearMonth at{static_cast<int>(span->integer(0)), static_cast<int>(span->integer(1))};
  const dates::YearMonth last{static_cast<int>(span->integer(2)),
                              static_cast<int>(span->integer(3))};
  // Lists months without transactions too: 2024-11 to 2025-02 gives four, with December stepping
  // to January of the next year.
  while (at.year < last.year || (at.year == last.year && at.month <= last.month)) {
    months.push_back(at);
    at =
        at.month == 12 ? dates::YearMonth{at.year + 1, 1} : dates::YearMonth{at.year, at.month + 1};
  }
  return months;
}

}  // namespace

const std::vector<std::string>& derivedCheckSearches() {
  // Marks with a meaning in SQL LIKE or in full-text queries (%, _ and quotes) stand beside plain
  // words. The last three texts give their length, as a const char* would end at the NUL: coffee
  // and its NUL are 7 bytes.
  static const std::vector<std::string> texts = {
      "coffee", "COFFEE", "off", "market", "12.5", "-4", ".5", "café", "CAFÉ", "é", "%", "_", "a_c",
      "e%e", "caf%ord", "5_0", "x", "ab", "zzqx", "  rent ", "o'b", "\"q", "bonus",
      // Amounts as the register writes them, under either decimal mark.
      "12.50", "12,50", "1,000", "1.000,00", "-20.00", "0.00",
      // A NUL byte, which the full-text query cannot hold.
      std::string("coffee\0", 7), std::string("cof\0fee", 7), std::string("\0", 1)};
  return texts;
}

std::vector<std::string> checkDerivedStructures(db::Database& db,
                                                const std::vector<std::string>& searches) {
  Checker check(db);
  check.tables();
  // Spans the whole database, so a workspace is also checked in months where it has no rows.
  const auto months = monthsOfLedger(db);
  for (const auto& profile : column(db, "SELECT id FROM workspaces ORDER BY id")) {
    const auto accounts =
        column(db, "SELECT id FROM accounts WHERE workspace_id = ? ORDER BY id", {profile});
    check.balances(profile);
    check.monthFigures(profile, accounts, months);
    for (const auto& account : accounts) {
      check.searches(account, searches);
    }
    check.profileSearches(profile, searches);
  }
  return check.mismatches;
}

}  // namespace fernbook::testing
