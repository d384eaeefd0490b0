// A profile's figures per month in its base currency: the net worth at each month's end and
// the month's spending and income. Each list comes from one read over all months, not one
// per account and month; a test holds them equal to the month-by-month computation.
#pragma once

#include <string>
#include <vector>

#include "dates/dates.h"
#include "db/dbtx.h"
#include "figures/rate_table.h"
#include "model/records.h"
#include "model/row_classes.h"

namespace fernbook::figures {

// What the figures read of a profile: its stored accounts (archived ones included) and its
// assets, and the value map for converting into the base currency.
struct ProfileBooks {
  model::Profile profile;
  std::vector<model::Account> accounts;
  std::vector<model::Asset> assets;
  ValueMap values;
};

struct NetWorth {
  double net = 0;
  double assets = 0;       // accounts that are not liabilities, and the assets
  double liabilities = 0;  // liability accounts, with their sign
};

struct MonthFlow {
  double spend = 0;  // positive
  double income = 0;
};

// The month's amount in the base currency: converted, 0 without a rate.
double toBase(const ProfileBooks& books, double amount, const std::string& currency);

// Whether a month flow counts the transaction at all (its account still to be checked): the
// month-flow row class (model/row_classes.h).
bool countsAsFlow(const model::Transaction& t);

// The net worth at the end of each month (ascending): the balances at that day of the
// accounts that are not archived, and the assets at today's values.
Result<std::vector<NetWorth>> netWorthAtMonthEnds(db::DBTX& db, const ProfileBooks& books,
                                                  const std::vector<dates::YearMonth>& months);

// The spending and income of each month (ascending) from the accounts that are not archived;
// `classes` are those the month totals were kept with.
Result<std::vector<MonthFlow>> monthFlows(db::DBTX& db, const ProfileBooks& books,
                                          const std::vector<dates::YearMonth>& months,
                                          const model::RowClasses& classes = model::kRowClasses);

// The `count` months that end with (year, month), oldest first.
std::vector<dates::YearMonth> monthsEndingWith(int year, int month, int count);

}  // namespace fernbook::figures
