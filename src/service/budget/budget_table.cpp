/*
 * Turns a flat category list and the month's direct figures into the rows and totals of the budget
 * table. The builder's constructor groups the categories by parent and sorts each group; build
 * then walks down from the top-level ones, and emit appends a row before those of its children.
 * Each row takes its figures from rolledUp, which adds up the subtree and remembers the result, so
 * the deeper rows reuse sums already made for their ancestors. The builder keeps pointers and
 * references to its arguments, so both must outlive it.
 */
#include "service/budget/budget_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "model/money.h"
#include "text/unicode_case.h"

namespace fernbook::service {
namespace {

struct Figures {
  double budget = 0;
  double planned = 0;
  double spent = 0;
};

double direct(const CategoryAmounts& amounts, const std::string& id) {
  const auto it = amounts.find(id);
  return it == amounts.end() ? 0 : it->second;
}

class TableBuilder {
 public:
  TableBuilder(const std::vector<model::Category>& categories, const MonthByCategory& month)
      : month_(month) {
    // Names are folded once here rather than in every comparison. The keys are addresses of
    // elements in `categories`, which stay valid because the vector is not changed.
    std::map<const model::Category*, std::string> lowered;
    for (const auto& c : categories) {
      lowered[&c] = text::lowerUnicode(c.Name);
      (c.ParentId ? children_[*c.ParentId] : top_).push_back(&c);
    }
    const auto byName = [&](const model::Category* a, const model::Category* b) {
      return lowered[a] < lowered[b];
    };
    // A stable sort keeps siblings whose names differ only in case in the order of the input.
    std::stable_sort(top_.begin(), top_.end(), byName);
    for (auto& [parent, list] : children_) {
      std::stable_sort(list.begin(), list.end(), byName);
    }
  }

  BudgetTable build() {
    BudgetTable table;
    for (const auto* c : top_) {
      const size_t at = table.rows.size();
      emit(*c, 0, table.rows);
      // The reference is taken only after emit returns, because emit appends rows and may move the
      // vector's storage. Index `at` is the top-level row itself, which already includes its
      // subtree, so adding the deeper rows would count them twice.
      const BudgetRow& row = table.rows[at];
      table.totalBudget += row.Budget;
      table.totalRecurring += row.Recurring;
      table.totalSpent += row.Spent;
    }
    // Sums of rounded doubles can still carry a binary remainder: 0.1 + 0.2 gives
    // 0.30000000000000004, which becomes 0.3 here.
    table.totalBudget = model::roundCents(table.totalBudget);
    table.totalRecurring = model::roundCents(table.totalRecurring);
    table.totalSpent = model::roundCents(table.totalSpent);
    return table;
  }

 private:
  const std::vector<const model::Category*>& childrenOf(const std::string& id) {
    static const std::vector<const model::Category*> kNone;
    const auto it = children_.find(id);
    return it == children_.end() ? kNone : it->second;
  }

  // The category's figures with its whole subtree, each computed once; a category met again
  // while it is being computed (a loop in a damaged tree) adds nothing.
  Figures rolledUp(const model::Category& c) {
    if (const auto done = rolled_.find(c.ID); done != rolled_.end()) {
      return done->second;
    }
    if (!inProgress_.insert(c.ID).second) {
      return {};
    }
    // Starts from the category's own amounts, so a folder's direct budget or spending counts along
    // with its children's.
    Figures sum{direct(month_.budget, c.ID), direct(month_.planned, c.ID),
                direct(month_.spent, c.ID)};
    for (const auto* child : childrenOf(c.ID)) {
      const Figures f = rolledUp(*child);
      sum.budget += f.budget;
      sum.planned += f.planned;
      sum.spent += f.spent;
    }
    inProgress_.erase(c.ID);
    // Stored unrounded; emit rounds for display, so rounding errors do not pile up from level to
    // level.
    rolled_[c.ID] = sum;
    return sum;
  }

  void emit(const model::Category& c, int64_t depth, std::vector<BudgetRow>& rows) {
    const Figures f = rolledUp(c);
    const auto& children = childrenOf(c.ID);
    BudgetRow row;
    row.RowId = c.ID;
    row.CategoryId = c.ID;
    row.Name = c.Name;
    row.Color = c.Color;
    row.Depth = depth;
    row.ParentId = c.ParentId;
    row.Kind = children.empty() ? "category" : "summary";
    row.Editable = children.empty();
    row.Budget = model::roundCents(f.budget);
    row.Recurring = model::roundCents(f.planned);
    row.Spent = model::roundCents(f.spent);
    // Uses the rounded figures so that the row adds up on screen. With 10.004 budgeted and 3.336
    // spent it shows 10.00, 3.34 and 6.66; the raw difference, 6.668, would show as 6.67.
    row.Remaining = model::roundCents(row.Budget - row.Spent);
    rows.push_back(std::move(row));
    for (const auto* child : children) {
      emit(*child, depth + 1, rows);
    }
  }

  const MonthByCategory& month_;
  std::vector<const model::Category*> top_;
  std::map<std::string, std::vector<const model::Category*>> children_;
  std::map<std::string, Figures> rolled_;
  std::set<std::string> inProgress_;
};

}  // namespace

BudgetTable budgetTable(const std::vector<model::Category>& categories,
                        const MonthByCategory& month) {
  return TableBuilder(categories, month).build();
}

}  // namespace fernbook::service
