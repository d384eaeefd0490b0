// The classes of transaction rows the figures count: which rows move a balance, which count in
// a month's spending and income, which the category figures keep and which the category report
// counts. Each class is written once, as a condition on a row named "R." for the statements
// (the derived-data triggers, the sums, the bulk rebuild) and as a predicate for code that
// holds the row itself, so the two cannot drift apart. The classes travel as a value: the
// figures take kRowClasses, and a test can hand another set to the triggers and the sums alike.
#pragma once

#include <string>
#include <string_view>

#include "model/enums.h"
#include "model/records.h"

namespace fernbook::model {

// What the classes read of a row.
struct RowFacts {
  std::string_view kind;
  double amount = 0;
  bool transfer = false;     // a transfer leg
  bool categorised = false;  // carries a category
};

inline RowFacts factsOf(const Transaction& t) {
  return {t.Kind, t.Amount, t.TransferId.has_value(), t.CategoryId.has_value()};
}

// `text` with every "R." replaced by `row`: "new." or "old." in a trigger, "t." for an alias,
// "" for the bare columns of a single-table statement.
inline std::string forRow(std::string text, std::string_view row) {
  for (size_t at = text.find("R."); at != std::string::npos; at = text.find("R.", at)) {
    text.replace(at, 2, row);
    at += row.size();
  }
  return text;
}

struct RowClass {
  std::string_view sql;  // the condition, for a row named "R."
  bool (*holds)(const RowFacts&) = nullptr;

  // The condition for a row named `row` (see forRow).
  [[nodiscard]] std::string on(std::string_view row) const { return forRow(std::string(sql), row); }
  [[nodiscard]] bool operator()(const Transaction& t) const { return holds(factsOf(t)); }
};

struct RowClasses {
  // Moves its account's balance: every row but a split parent (its parts count instead).
  RowClass movesBalance;
  // Counts in a month's spending and income: neither an adjustment nor a split parent, and a
  // transfer leg only when it carries a category and goes out.
  RowClass monthFlow;
  // Kept by the category figures: neither an adjustment nor a split parent. Transfer legs are
  // kept apart there (the report leaves them out, the budget's spending counts them).
  RowClass categoryFigure;
  // Counted by the category report: a category figure that is no transfer leg.
  RowClass reported;
};

inline bool isCountedKind(std::string_view kind) {
  return kind != tx_kind::kAdjustment && kind != tx_kind::kSplitParent;
}

inline const RowClasses kRowClasses{
    .movesBalance = {"R.kind != 'split_parent'",
                     [](const RowFacts& r) { return r.kind != tx_kind::kSplitParent; }},
    .monthFlow = {"R.kind NOT IN ('adjustment', 'split_parent') AND (R.transfer_id IS NULL "
                  "OR (R.category_id IS NOT NULL AND R.amount < 0))",
                  [](const RowFacts& r) {
                    return isCountedKind(r.kind) &&
                           (!r.transfer || (r.categorised && r.amount < 0));
                  }},
    .categoryFigure = {"R.kind NOT IN ('adjustment', 'split_parent')",
                       [](const RowFacts& r) { return isCountedKind(r.kind); }},
    .reported = {"R.transfer_id IS NULL AND R.kind NOT IN ('adjustment', 'split_parent')",
                 [](const RowFacts& r) { return !r.transfer && isCountedKind(r.kind); }},
};

}  // namespace fernbook::model
