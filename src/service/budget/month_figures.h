// A profile's month by category, in its base currency: the budgets (carried forward and stored
// where the month has none), the spending and the planned amounts. The budget operations, the
// budget view and the dashboard all read their month through these.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "figures/rate_table.h"
#include "model/records.h"
#include "repo/budgets.h"

namespace fernbook::service {

using figures::buildValueMap;
using figures::convert;
using figures::Converted;
using figures::ValueMap;

using CategoryAmounts = repo::CategoryAmounts;

// The value map of the current rates; empty when they cannot be read, so only amounts already
// in the target currency count.
ValueMap currentValues(db::Database& db);

// Every category's budget for the month. Months read for the first time store their
// carried-forward rows, all in one database transaction.
Result<CategoryAmounts> monthBudgets(db::Database& db, const std::string& profileId, int year,
                                     int month);

// What the profile spent per category in the month: outgoing, categorised rows other than
// adjustments, as positive amounts. An account currency without a rate counts 0 (its category
// still has an entry); a failed read counts as no spending.
CategoryAmounts monthSpending(db::DBTX& db, const model::Profile& profile, const ValueMap& values,
                              int year, int month);

// What the profile spent in the month without a category, positive; transfers between its own
// accounts are not spending. A failed read counts as none.
double monthUncategorizedSpending(db::DBTX& db, const model::Profile& profile,
                                  const ValueMap& values, int year, int month);

// The spending of the `months` months before (year, month), summed per category; the month
// itself is not included.
CategoryAmounts spendingOfMonthsBefore(db::DBTX& db, const model::Profile& profile,
                                       const ValueMap& values, int year, int month, int months);

// The planned expenses that fall into the month, per category. Only expenses with an amount in
// the month have an entry; one in a currency without a rate counts 0.
CategoryAmounts monthPlanned(const std::vector<model::FutureExpense>& expenses,
                             const model::Profile& profile, const ValueMap& values, int year,
                             int month);

}  // namespace fernbook::service
