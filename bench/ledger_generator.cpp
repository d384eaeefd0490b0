/*
 * Fills a database with a synthetic ledger whose random choices come from one seeded engine.
 * generateLedger hands its database transaction to a Writer, which inserts profiles with their
 * accounts and categories, plans the transactions in memory, sorts them by date and inserts them,
 * then adds budgets and planned expenses. Planning relies on the ids recorded while the profiles
 * are written, so that step comes first. Identifiers and row contents draw from the same engine,
 * so adding, removing or moving a draw changes the values that follow it. A failed insert ends the
 * run and its error travels back to the caller.
 */
#include "ledger_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "dates/dates.h"
#include "db/search_index.h"
#include "idgen/idgen.h"
#include "repo/accounts.h"
#include "repo/categories.h"
#include "repo/profiles.h"
#include "repo/transactions.h"
#include "service/ledger/default_categories.h"
#include "service/ledger/profiles.h"

namespace fernbook::bench {
namespace {

// ---- deterministic sources --------------------------------------------------------------------

class Rng {
 public:
  explicit Rng(uint64_t seed) : engine_(seed) {}
  uint64_t next() { return engine_(); }
  // 0 <= result < n
  size_t below(size_t n) { return static_cast<size_t>(next() % n); }
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The result
  // is at least 0 and below 1, so chance(0) never holds and chance(1) always does.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Works for negative ranges too: low -180 and high -12 with a unit of 0.5 give -96.
  double between(double low, double high) { return low + (high - low) * unit(); }
  bool chance(double p) { return unit() < p; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    // The list must not be empty, since below(0) would divide by zero.
    return items[below(items.size())];
  }

 private:
  // The C++ standard fixes this engine's sequence for a seed. The helpers above scale the raw
  // draws themselves; the standard distributions may give different numbers in different
  // libraries.
  std::mt19937_64 engine_;
};

// Identifiers in the product's format whose time and random parts come from the seed.
class Ids {
 public:
  // Shares the caller's engine by reference, so the engine must outlive this object and each
  // identifier moves the common sequence on by ten draws.
  explicit Ids(Rng& rng) : rng_(rng) {}
  std::string make(const char* prefix) {
    std::array<uint8_t, 10> entropy{};
    for (auto& b : entropy) {
      // A whole 64-bit draw is spent on each byte, of which the low eight bits are kept.
      b = static_cast<uint8_t>(rng_.next());
    }
    // The counter gives each identifier its own millisecond, 1700000000000 for the first and
    // 1700000000001 for the second, so identifiers of one run differ in their time part whatever
    // the random bytes are.
    return std::string(prefix) + "_" + idgen::encodeUlid(kBaseMillis + counter_++, entropy);
  }

 private:
  static constexpr uint64_t kBaseMillis = 1700000000000;
  Rng& rng_;
  uint64_t counter_ = 0;
};

// Rounds to two decimals, halves away from zero: 12.3456 becomes 1234.56, then 1235, then 12.35.
double cents(double amount) {
  return std::round(amount * 100.0) / 100.0;
}

// ---- the shape of the books -------------------------------------------------------------------

struct AccountPlan {
  const char* name;
  const char* type;
  const char* currency;
  double startingBalance;
  // Share of the profile's entries, relative to the sum of the weights in the same profile.
  int weight;
  bool archived = false;  // closed later; its history stays
};

struct ProfilePlan {
  const char* name;
  const char* color;
  const char* currency;
  // Relative, not a percentage: the five weights add up to 113, so a weight of 70 draws about 62%
  // of the entries.
  int weight;
  std::vector<AccountPlan> accounts;
};

// Built once, on the first call. The order matters: run() reports the categories of the first
// profile, and profiles and accounts are returned in the order listed here.
const std::vector<ProfilePlan>& profilePlans() {
  static const std::vector<ProfilePlan> plans = {
      {"Household",
       "#7a8aa8",
       "usd",
       70,
       {{"Everyday Checking", "checking", "usd", 2500, 50},
        {"Rewards Card", "credit_card", "usd", 0, 25},
        {"Savings", "savings", "usd", 10000, 4},
        {"Cash Wallet", "cash", "usd", 200, 10},
        {"Euro Travel", "checking", "eur", 500, 8},
        {"Bitcoin", "crypto", "btc", 0.25, 3}}},
      {"Freelance Studio",
       "#a87a8a",
       "eur",
       20,
       {{"Business Account", "checking", "eur", 8000, 60},
        {"Business Card", "credit_card", "eur", 0, 30},
        {"Tax Reserve", "savings", "eur", 3000, 10}}},
      {"Holiday Flat",
       "#5fae8a",
       "gbp",
       10,
       {{"Rental Account", "checking", "gbp", 1500, 80},
        {"Repairs Fund", "savings", "gbp", 4000, 20}}},
      {"Parents' Care",
       "#8a7aa8",
       "chf",
       8,
       {{"Care Account", "checking", "chf", 5000, 60},
        {"Pharmacy Card", "credit_card", "chf", 0, 25},
        {"Care Savings", "savings", "chf", 12000, 10},
        {"Old Store Card", "credit_card", "chf", 0, 5, true}}},
      {"Student Budget",
       "#a8a07a",
       "pln",
       5,
       {{"Student Checking", "checking", "pln", 800, 55},
        {"Student Card", "credit_card", "pln", 0, 20},
        {"Cash Jar", "cash", "pln", 100, 15},
        {"Study Loan", "loan", "pln", -20000, 5},
        {"Ether Wallet", "crypto", "eth", 0.5, 5}}},
  };
  return plans;
}

// Levels below the default tree; only leaves receive transactions.
struct ExtraCategory {
  const char* name;
  // Name of a category that is already inserted when this one is added.
  const char* parent;
};
// Inserted from top to bottom after the default tree, with the parent looked up by name. A parent
// must therefore stand before its children, as Restaurants does before Lunch and Dinner.
constexpr ExtraCategory kExtraCategories[] = {
    {"Supermarket", "Groceries"},   {"Farmers market", "Groceries"},
    {"Restaurants", "Dining out"},  {"Lunch", "Restaurants"},
    {"Dinner", "Restaurants"},      {"Takeaway", "Dining out"},
    {"Electricity", "Utilities"},   {"Water", "Utilities"},
    {"Streaming", "Entertainment"}, {"Concerts", "Entertainment"},
    {"Games", "Entertainment"},     {"Salary", "Income"},
    {"Freelance", "Income"},        {"Interest", "Income"},
    {"Gym", "Health & Fitness"},    {"Pharmacy", "Health & Fitness"},
    {"Software", "Subscriptions"},  {"News", "Subscriptions"},
};

}  // namespace

// Each category named here must exist in each profile, because the lookups use map::at, which
// throws on an unknown name. The weights add up to 88, so Supermarket with 20 gets about 23% of
// the draws. The sign of the range separates spending from income, and writeBudgetsAndPlans relies
// on that.
const std::vector<Spending>& spendingPlans() {
  static const std::vector<Spending> plans = {
      {"Supermarket",
       20,
       {"Weekly shop", "Groceries", "Top-up shop", "Big shop"},
       {"FreshMart", "Green Basket", "Corner Market", "Valley Foods"},
       -180,
       -12},
      {"Farmers market",
       3,
       {"Market stall", "Fresh produce", "Bread and cheese"},
       {"Saturday Market", "Organic Farm Co"},
       -45,
       -5},
      {"Coffee",
       14,
       {"Flat white", "Cappuccino", "Coffee & cake", "Espresso", "Iced latte"},
       {"Bean There", "Café Nord", "Roastery 17", "Daily Grind"},
       -9,
       -2.5},
      {"Lunch",
       8,
       {"Lunch", "Team lunch", "Lunch special"},
       {"Noodle Bar", "Green Bowl", "Sandwich Club", "Bäckerei Müller"},
       -25,
       -7},
      {"Dinner",
       4,
       {"Dinner", "Dinner with friends", "Anniversary dinner"},
       {"Trattoria Roma", "The Oak Room", "Sushi Go"},
       -140,
       -25},
      {"Takeaway",
       5,
       {"Pizza delivery", "Takeaway curry", "Burger night"},
       {"PizzaNow", "Spice Route", "Burger Barn"},
       -45,
       -12},
      {"Fuel",
       6,
       {"Fuel", "Petrol", "Diesel top-up"},
       {"Shell Station", "Fuel Express", "Autogrill"},
       -95,
       -30},
      {"Transit",
       7,
       {"Metro ticket", "Monthly pass", "Bus fare", "Train ticket"},
       {"City Transit", "National Rail"},
       -120,
       -2},
      {"Rideshare",
       3,
       {"Ride home", "Airport ride", "Late ride"},
       {"QuickRide", "CityCab"},
       -60,
       -8},
      {"Rent", 1, {"Monthly rent"}, {"Parkside Lettings"}, -1800, -1200},
      {"Internet", 1, {"Broadband"}, {"FibreNet"}, -60, -35},
      {"Electricity", 1, {"Electricity bill"}, {"PowerCo"}, -140, -40},
      {"Water", 1, {"Water bill"}, {"AquaServe"}, -60, -20},
      {"Streaming",
       2,
       {"Streaming subscription", "Music subscription"},
       {"StreamFlix", "Tunely"},
       -18,
       -6},
      {"Concerts", 1, {"Concert tickets", "Festival pass"}, {"TicketHub"}, -220, -35},
      {"Games", 1, {"Game purchase", "In-game credits"}, {"PlayStore", "GameVault"}, -70, -5},
      {"Salary", 1, {"Monthly salary", "Salary"}, {"Acme Corp", "Northwind Ltd"}, 2800, 4800},
      {"Freelance",
       2,
       {"Invoice payment", "Consulting fee"},
       {"Client GmbH", "Studio Nine", "Blue Ocean Ltd"},
       300,
       2500},
      {"Interest", 1, {"Interest"}, {"Savings Bank"}, 0.5, 25},
      {"Gym", 2, {"Gym membership", "Climbing session"}, {"FitHub", "Boulder Hall"}, -60, -12},
      {"Pharmacy", 2, {"Pharmacy", "Vitamins"}, {"City Pharmacy", "MediMart"}, -40, -4},
      {"Software", 1, {"Software licence", "Cloud storage"}, {"CloudBox", "DevTools Inc"}, -30, -3},
      {"News", 1, {"Newspaper subscription"}, {"Daily Ledger"}, -15, -5},
  };
  return plans;
}

namespace {

// Picks an item with a probability proportional to its weight. The roll lies between 0 and total -
// 1, and weights are subtracted until it turns negative: with weights 70, 20, 10, a roll of 75
// goes to 5, then -15, and picks the second item. The weights must add up to more than zero, or
// below() would divide by zero. The result refers into items and lives no longer than they do.
template <typename T, typename Weight>
const T& weighted(Rng& rng, const std::vector<T>& items, Weight weightOf) {
  int total = 0;
  for (const auto& item : items) {
    total += weightOf(item);
  }
  int roll = static_cast<int>(rng.below(static_cast<size_t>(total)));
  for (const auto& item : items) {
    roll -= weightOf(item);
    if (roll < 0) {
      return item;
    }
  }
  // Not reached while the weights are non-negative, as the roll is smaller than their sum.
  return items.back();
}

// ---- writing ----------------------------------------------------------------------------------

// Rows that go in together: one transaction, the two legs of a transfer, or a split parent
// followed by its parts.
struct Entry {
  // Sort key, compared as text. This matches calendar order because the year comes first and the
  // fields have a fixed width.
  std::string date;
  // Inserted in this order, so a split parent is in the table before the parts that name its id.
  std::vector<model::Transaction> rows;
  // Chooses insertImported over insert for all rows of the entry.
  bool imported = false;
};

// What planning needs to know of a profile already in the database, so that no ids have to be read
// back.
struct ProfileBooks {
  std::string id;
  int weight = 0;
  std::vector<GeneratedAccount> accounts;
  // Runs parallel to accounts: index i in both describes the same account.
  std::vector<int> accountWeights;
  std::map<std::string, std::string> categories;  // by name
};

// Meant for a single run(), as the books, the entries and both counters are never reset. The
// connection and the shape are held by reference and must outlive the object. ids_ refers to this
// object's own rng_, so a copied Writer would go on drawing identifiers from the original's
// engine.
class Writer {
 public:
  Writer(db::DBTX& q, const LedgerShape& shape)
      : q_(q), shape_(shape), rng_(shape.seed), ids_(rng_) {}

  Result<GeneratedLedger> run() {
    for (const auto& plan : profilePlans()) {
      auto books = writeProfile(plan);
      if (!books) {
        return books.error();
      }
      // books_ grows only in this loop. The references that pickBooks hands out during planning
      // stay valid for that reason.
      books_.push_back(std::move(*books));
    }
    // Counts rows, not entries, so the last entry may pass the target. With 199,999 rows planned,
    // a split with three parts ends at 200,003. A target of zero or less plans nothing.
    while (planned_ < shape_.transactions) {
      planOne();
    }
    // A real ledger grows over the years: rows go in in the order of their dates.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.date < b.date; });
    for (const Entry& entry : entries_) {
      if (auto written = write(entry); !written) {
        return written.error();
      }
    }
    if (auto budgets = writeBudgetsAndPlans(); !budgets) {
      return budgets.error();
    }
    // ...and each row was entered around its own date.
    if (auto stamped = q_.exec("UPDATE transactions SET created_at = date || ' 12:00:00'");
        !stamped) {
      return stamped.error();
    }
    GeneratedLedger out;
    for (const auto& b : books_) {
      out.profiles.push_back(b.id);
      out.accounts.insert(out.accounts.end(), b.accounts.begin(), b.accounts.end());
    }
    out.categories = books_.front().categories;
    // Counts the rows really inserted, which can exceed the requested number by the rest of the
    // last entry.
    out.transactions = written_;
    return out;
  }

 private:
  // Inserts the profile before the accounts and categories that carry its id, and records their
  // ids for the planning step.
  Result<ProfileBooks> writeProfile(const ProfilePlan& plan) {
    ProfileBooks books;
    books.id = ids_.make("ws");
    books.weight = plan.weight;
    const model::Profile profile{books.id,   plan.name,     service::deriveInitials(plan.name),
                                 plan.color, plan.currency, 0};
    if (auto r = repo::Profiles(q_).insert(profile); !r) {
      return r.error();
    }
    for (const auto& a : plan.accounts) {
      model::Account account;
      account.ID = ids_.make("a");
      account.ProfileId = books.id;
      account.Name = a.name;
      account.Type = a.type;
      account.Currency = a.currency;
      account.StartingBalance = a.startingBalance;
      if (auto r = repo::Accounts(q_).insert(account); !r) {
        return r.error();
      }
      // Archived by a separate update after the insert. The account still goes into books.accounts
      // below, so it receives transactions according to its weight.
      if (a.archived) {
        if (auto r = repo::Accounts(q_).setArchived(account.ID, true); !r) {
          return r.error();
        }
      }
      books.accounts.push_back({account.ID, books.id, a.name, a.currency});
      books.accountWeights.push_back(a.weight);
    }
    repo::Categories categories(q_);
    // Adds one category and remembers its id by name, which lets later calls use it as a parent.
    // An unknown parent name makes at() throw.
    auto addCategory = [&](const std::string& name, const char* color,
                           const char* parent) -> Result<void> {
      model::Category c{ids_.make("c"), books.id, std::nullopt, name, color, false};
      // A null parent leaves ParentId empty and the category at the top level.
      if (parent != nullptr) {
        c.ParentId = books.categories.at(parent);
      }
      // Names act as keys within a profile: a second category of the same name would replace the
      // first one's id here.
      books.categories[name] = c.ID;
      return categories.insert(c);
    };
    for (const auto& entry : service::defaultCategoryTree()) {
      if (auto r = addCategory(entry.name, entry.color, entry.parent); !r) {
        return r.error();
      }
    }
    for (const auto& extra : kExtraCategories) {
      if (auto r = addCategory(extra.name, "#8a8a8a", extra.parent); !r) {
        return r.error();
      }
    }
    return books;
  }

  // The reference points into books_, which no longer changes once planning has begun.
  const ProfileBooks& pickBooks() {
    return weighted(rng_, books_, [](const ProfileBooks& b) { return b.weight; });
  }

  // The same draw as weighted(), done by index because the weights sit in a vector of their own
  // beside the accounts.
  const GeneratedAccount& pickAccount(const ProfileBooks& books) {
    int total = 0;
    for (int w : books.accountWeights) {
      total += w;
    }
    int roll = static_cast<int>(rng_.below(static_cast<size_t>(total)));
    for (size_t i = 0; i < books.accounts.size(); ++i) {
      roll -= books.accountWeights[i];
      if (roll < 0) {
        return books.accounts[i];
      }
    }
    return books.accounts.back();
  }

  // Draws the year, then the month, then a day that exists in that month, so February 29 comes up
  // in leap years only.
  std::string pickDate() {
    // Both years count: 2016 to 2025 gives 10. lastYear must not lie before firstYear, or the
    // range is empty or negative.
    const auto years = static_cast<size_t>(shape_.lastYear - shape_.firstYear + 1);
    const int year = shape_.firstYear + static_cast<int>(rng_.below(years));
    const int month = 1 + static_cast<int>(rng_.below(12));
    const auto last = dates::monthBounds(year, month).second;
    // Reads the day from the month's last date: 2024-02-29 gives 29, and the drawn day then lies
    // between 1 and 29.
    const auto days = static_cast<size_t>(std::stoi(last.substr(8, 2)));
    return dates::formatDate(year, month, 1 + static_cast<int>(rng_.below(days)));
  }

  // Builds an ordinary row without queueing or inserting it, so planSplit can use it for its parts
  // as well.
  model::Transaction spend(const ProfileBooks& books, const GeneratedAccount& account,
                           const std::string& date) {
    const Spending& plan =
        weighted(rng_, spendingPlans(), [](const Spending& s) { return s.weight; });
    model::Transaction t;
    t.ID = ids_.make("t");
    t.ProfileId = books.id;
    t.AccountId = account.id;
    t.Date = date;
    t.Amount = cents(rng_.between(plan.low, plan.high));
    t.Description = rng_.pick(plan.descriptions);
    // About one row in ten stays without a party.
    if (!rng_.chance(0.1)) {
      t.Party = rng_.pick(plan.parties);
    }
    // About two rows in a hundred stay without a category.
    if (!rng_.chance(0.02)) {
      t.CategoryId = books.categories.at(plan.category);
      // Now and then a row of the party is filed elsewhere (the supermarket run booked as
      // dining out), so a party's history holds more than one category.
      if (rng_.chance(0.05)) {
        // This draw can land on the same category again, so slightly fewer than 5% of the rows
        // really move. Amount, description and party stay those of the first plan.
        const Spending& other =
            weighted(rng_, spendingPlans(), [](const Spending& s) { return s.weight; });
        t.CategoryId = books.categories.at(other.category);
      }
    }
    return t;
  }

  // Queues an entry in memory; nothing reaches the database before run() has sorted them all.
  void plan(const std::string& date, std::vector<model::Transaction> rows, bool imported = false) {
    // Taken before the move below empties rows.
    planned_ += static_cast<int64_t>(rows.size());
    entries_.push_back(Entry{date, std::move(rows), imported});
  }

  // A single roll decides the kind of entry, and the limits are cumulative: 2% transfers, 1.5%
  // splits, 0.1% adjustments and the rest single rows. These are shares of entries; in rows,
  // transfers and splits weigh more.
  void planOne() {
    const ProfileBooks& books = pickBooks();
    const GeneratedAccount& account = pickAccount(books);
    const std::string date = pickDate();
    const double roll = rng_.unit();
    // A transfer needs a second account, or the search for a target in planTransfer would never
    // end. With one account such a roll falls through to a split.
    if (roll < 0.02 && books.accounts.size() > 1) {
      planTransfer(books, account, date);
    } else if (roll < 0.035) {
      planSplit(books, account, date);
    } else if (roll < 0.036) {
      planAdjustment(books, account, date);
    } else {
      // Imports of the last year wait for review more often than old ones.
      const bool recent = date >= std::to_string(shape_.lastYear);
      // A date of the last year counts as recent because the longer text sorts after its own
      // prefix: "2025-01-01" is greater than "2025".
      plan(date, {spend(books, account, date)}, rng_.chance(recent ? 0.15 : 0.01));
    }
  }

  void planTransfer(const ProfileBooks& books, const GeneratedAccount& from,
                    const std::string& date) {
    const GeneratedAccount* to = &from;
    // Draws again until the target differs from the source. The targets are equally likely;
    // account weights apply to the source alone.
    while (to->id == from.id) {
      to = &rng_.pick(books.accounts);
    }
    const double amount = cents(rng_.between(50, 2000));
    // The rate is drawn anew for each transfer between currencies: 100 at a rate of 0.9 arrives as
    // 90. Within one currency both legs have the same size.
    const double rate = from.currency == to->currency ? 1.0 : rng_.between(0.8, 1.25);
    model::Transaction out;
    out.ID = ids_.make("t");
    out.ProfileId = books.id;
    out.AccountId = from.id;
    out.Date = date;
    out.Amount = -amount;
    out.Description = "Transfer to " + to->name;
    // Both legs carry this id, which ties them together.
    out.TransferId = ids_.make("xfer");
    // Some transfers are filed as spending (rent paid from the joint account), which is what
    // the transfer category suggestion learns from.
    if (rng_.chance(0.3)) {
      const Spending& filed =
          weighted(rng_, spendingPlans(), [](const Spending& s) { return s.weight; });
      out.CategoryId = books.categories.at(filed.category);
    }
    // Copied after the category is set, so profile, date and transfer id match. The category is
    // then cleared and stays on the outgoing leg alone.
    model::Transaction in = out;
    in.CategoryId.reset();
    in.ID = ids_.make("t");
    in.AccountId = to->id;
    in.Amount = cents(amount * rate);
    in.Description = "Transfer from " + from.name;
    plan(date, {std::move(out), std::move(in)});
  }

  void planSplit(const ProfileBooks& books, const GeneratedAccount& account,
                 const std::string& date) {
    model::Transaction parent;
    parent.ID = ids_.make("t");
    parent.ProfileId = books.id;
    parent.AccountId = account.id;
    parent.Date = date;
    parent.Description = "Department store";
    parent.Party = "Grand Bazaar";
    parent.Kind = "split_parent";
    // The parent goes in first as a copy with its amount still open. The local object remains the
    // source of the id for the parts.
    std::vector<model::Transaction> rows{parent};
    // Two or three parts, as below(2) yields 0 or 1.
    const size_t parts = 2 + rng_.below(2);
    double total = 0;
    for (size_t i = 0; i < parts; ++i) {
      model::Transaction part = spend(books, account, date);
      // Forces each part to be an outflow: a drawn salary of 3000 becomes -3000, so parts never
      // cancel each other out.
      part.Amount = -std::fabs(part.Amount);
      part.Party.reset();  // parts carry no party of their own
      part.ParentTransactionId = parent.ID;
      total += part.Amount;
      rows.push_back(std::move(part));
    }
    // Rounding the sum again removes the binary residue of adding cents, so the parent matches its
    // parts: -12.10 and -7.35 give -19.45.
    rows.front().Amount = cents(total);
    plan(date, std::move(rows));
  }

  // A correction of up to 50 in either direction, with neither party nor category.
  void planAdjustment(const ProfileBooks& books, const GeneratedAccount& account,
                      const std::string& date) {
    model::Transaction t;
    t.ID = ids_.make("t");
    t.ProfileId = books.id;
    t.AccountId = account.id;
    t.Date = date;
    t.Amount = cents(rng_.between(-50, 50));
    t.Description = "Balance correction";
    t.Kind = "adjustment";
    plan(date, {std::move(t)});
  }

  // Inserts the rows in their stored order and stops at the first failure.
  Result<void> write(const Entry& entry) {
    repo::Transactions r(q_);
    for (const auto& t : entry.rows) {
      auto inserted = entry.imported ? r.insertImported(t) : r.insert(t);
      if (!inserted) {
        return inserted;
      }
      ++written_;
    }
    return {};
  }

  Result<void> writeBudgetsAndPlans() {
    for (const auto& books : books_) {
      for (const auto& plan : spendingPlans()) {
        // Skips Salary, Freelance and Interest, whose ranges are positive.
        if (plan.high > 0) {
          continue;  // budgets for spending only
        }
        const std::string& category = books.categories.at(plan.category);
        // Covers the last three years whatever firstYear is: 2023 to 2025 by default, 36 rows for
        // each spending category of a profile.
        for (int year = shape_.lastYear - 2; year <= shape_.lastYear; ++year) {
          for (int month = 1; month <= 12; ++month) {
            // Budgets are positive, so the negative lower bound is turned round: Supermarket gives
            // 180 * 20 * 0.8 = 2880 a month.
            const double amount = cents(-plan.low * plan.weight * 0.8);
            auto r = q_.exec(
                "INSERT INTO category_budgets (category_id, year, month, amount) "
                "VALUES (?, ?, ?, ?)",
                {category, year, month, amount});
            if (!r) {
              return r.error();
            }
          }
        }
      }
      // These names must be keys of books.categories, like those of the spending plans.
      for (const char* name : {"Rent", "Internet", "Streaming", "Gym", "Concerts"}) {
        auto r = q_.exec(
            "INSERT INTO future_expenses (id, workspace_id, kind, name, category_id, amount, "
            "currency, cadence, starts_on, estimated, interval) "
            "VALUES (?, ?, 'recurring', ?, ?, ?, 'usd', 'monthly', ?, 0, 1)",
            {ids_.make("fe"), books.id, std::string(name) + " (planned)", books.categories.at(name),
             50.0, std::to_string(shape_.lastYear) + "-01-01"});
        if (!r) {
          return r.error();
        }
      }
    }
    return {};
  }

  db::DBTX& q_;
  const LedgerShape& shape_;
  Rng rng_;
  Ids ids_;
  std::vector<ProfileBooks> books_;
  std::vector<Entry> entries_;
  // Rows queued so far; ends the planning loop in run(). written_ counts those inserted.
  int64_t planned_ = 0;
  int64_t written_ = 0;
};

}  // namespace

Result<GeneratedLedger> generateLedger(db::Database& db, const LedgerShape& shape) {
  return db::withTransaction(db, [&](db::Tx& tx) -> Result<GeneratedLedger> {
    auto ledger = Writer(tx, shape).run();
    // Leaves before the search index is touched, handing the error to withTransaction.
    if (!ledger) {
      return ledger;
    }
    // Indexed for search as the program leaves a ledger it has opened, not left to the batches.
    if (auto indexed = db::catchUpSearchIndex(tx, std::numeric_limits<int64_t>::max()); !indexed) {
      return indexed.error();
    }
    return ledger;
  });
}

}  // namespace fernbook::bench
