/*
 * Turns a finished write into the short text shown for its undo or redo. stepLabel looks up
 * "Service.Method" in a fixed table of functions and calls the match with a Namer, which draws the
 * wording from the call's arguments, its answer, the book and the recorded changes. Labels are
 * made after the write has run, so a deleted row's name has to come from the changeset, while a
 * changed row is read with its new values. Missing or mistyped data yields empty text or zero
 * instead of an error, and the label is built around the gap.
 */
#include "service/history/step_labels.h"

#include <array>
#include <functional>
#include <map>

#include "text/trim.h"

namespace fernbook::service {
namespace {

using model::Json;

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// A name in quotes: “Savings”; nothing for no name.
std::string quoted(const std::string& name) {
  // Empty stays empty, without a bare pair of quotes, so that join can leave the part out.
  return name.empty() ? "" : "\u201c" + name + "\u201d";
}

// The parts that are not empty, with a space between: a label without a name still reads.
std::string join(std::initializer_list<std::string> parts) {
  // {"Mark", "", "reviewed"} gives "Mark reviewed", with a single space where the name would have
  // stood.
  std::string out;
  for (const std::string& part : parts) {
    if (!part.empty()) {
      out += (out.empty() ? "" : " ") + part;
    }
  }
  return out;
}

// `Delete account “Savings”`, or `Delete account` when the name is empty.
std::string named(const std::string& verb, const std::string& name) {
  return join({verb, quoted(name)});
}

// What a label is made of: the write's arguments, the rows it left and the rows it recorded.
class Namer {
 public:
  // Both arguments are kept by reference, so a Namer must not outlive the facts and the book it
  // was given.
  Namer(const StepFacts& facts, db::DBTX& book) : facts_(facts), book_(book) {}

  // Argument i as text ("" when it is neither a text nor a number).
  [[nodiscard]] std::string arg(size_t i) const {
    if (i >= facts_.args.size()) {
      return "";
    }
    const Json& value = facts_.args[i];
    if (value.is_string()) {
      return trimmed(value.get<std::string>());
    }
    // A numeric id such as 42 becomes "42", which stored can then use as a row key.
    return value.is_number() ? value.dump() : "";
  }
  [[nodiscard]] int number(size_t i) const {
    // A missing argument, a text or a fraction such as 3.5 counts as 0.
    return i < facts_.args.size() && facts_.args[i].is_number_integer() ? facts_.args[i].get<int>()
                                                                        : 0;
  }
  // A text field of the first argument (the operation's input record).
  [[nodiscard]] std::string input(const char* field) const { return inner(field, nullptr); }
  // A text field of a record inside the input (Onboarding's profile).
  [[nodiscard]] std::string inner(const char* field, const char* record) const {
    // The input record is argument 0. Without `record` the field is read from it directly; with
    // one, from the object nested under that name. A field that is absent or not a text gives "",
    // and so does a number.
    if (facts_.args.empty() || !facts_.args[0].is_object()) {
      return "";
    }
    const Json* holder = &facts_.args[0];
    if (record != nullptr) {
      const auto found = holder->find(record);
      if (found == holder->end() || !found->is_object()) {
        return "";
      }
      holder = &*found;
    }
    const auto value = holder->find(field);
    return value != holder->end() && value->is_string() ? trimmed(value->get<std::string>()) : "";
  }

  // The value of `column` of the row `id` of `table` (whose key is its first column `id`): as the
  // write left it, else as the changeset recorded it (a row it deleted).
  [[nodiscard]] std::string stored(std::string_view table, std::string_view column,
                                   const std::string& id) const {
    if (id.empty()) {
      return "";
    }
    // Table and column names cannot be bound as parameters, so they are spliced into the statement
    // and must be literals, as they are at each call in this file. The id, which comes from the
    // caller's arguments, is bound.
    const std::string sql =
        "SELECT " + std::string(column) + " FROM " + std::string(table) + " WHERE id = ?";
    // A row that still exists decides the result even when its column is blank; the changeset is
    // consulted only when the query yields no row.
    if (auto row = book_.queryRow(sql, {id})) {
      return trimmed(row->text(0));
    }
    auto changed = facts_.changes.find(table, id);
    // A recorded row holds its values by position and not by name, so the column's place in the
    // table has to be looked up first.
    auto position = db::columnPosition(book_, table, column);
    if (!changed || !*changed || !position || *position < 0) {
      return "";
    }
    // A deleted row has only its values from before the write. Where there are none, as for an
    // inserted row, those from after it are used.
    const auto& values = (*changed)->before.empty() ? (*changed)->after : (*changed)->before;
    const auto at = static_cast<size_t>(*position);
    // The bounds check covers a recorded row with fewer values than the table has columns; a value
    // without text gives "".
    return at < values.size() ? trimmed(db::textOf(values[at]).value_or("")) : "";
  }
  [[nodiscard]] std::string name(std::string_view table, const std::string& id) const {
    return stored(table, "name", id);
  }
  // A transaction by its description, else its party.
  [[nodiscard]] std::string transaction(const std::string& id) const {
    // The party stands in when the description is blank, so a transaction without a description
    // can still be told apart in the label.
    const std::string description = stored("transactions", "description", id);
    return description.empty() ? stored("transactions", "party", id) : description;
  }
  [[nodiscard]] std::string enteredTransaction() const {
    // The same choice as in transaction, but made from the submitted record, so it needs no row
    // id.
    const std::string description = input("description");
    return description.empty() ? input("party") : description;
  }

  // "March", or "March 2027" outside the current year.
  [[nodiscard]] std::string month(int year, int month) const {
    // The range check also guards the array index below: month 3 reads entry 2, "March", while 13
    // in 2027 gives "2027-13".
    if (month < 1 || month > 12) {
      return std::to_string(year) + "-" + std::to_string(month);
    }
    const std::string name = kMonthNames[static_cast<size_t>(month - 1)];
    return year == facts_.todayYear ? name : name + " " + std::to_string(year);
  }
  // The month named by arguments i and i + 1.
  [[nodiscard]] std::string monthAt(size_t i) const { return month(number(i), number(i + 1)); }

  // The rows a statement import inserted, as it answers them (or as it recorded them, when it
  // failed half-way).
  [[nodiscard]] int64_t inserted() const {
    // A failed import has a null answer, which is not an object, so the search is skipped and the
    // count comes from the changeset.
    const auto count =
        facts_.answer.is_object() ? facts_.answer.find("inserted") : facts_.answer.end();
    if (count != facts_.answer.end() && count->is_number_integer()) {
      return count->get<int64_t>();
    }
    // Only inserts into transactions count; other tables the import touched are ignored, and a
    // changeset that cannot be read gives 0.
    auto tables = facts_.changes.tables();
    if (!tables) {
      return 0;
    }
    const auto rows = tables->find("transactions");
    return rows != tables->end() ? rows->second.inserts : 0;
  }
  [[nodiscard]] bool flag(size_t i) const {
    // An argument that is absent or not a boolean reads as false.
    return i < facts_.args.size() && facts_.args[i].is_boolean() && facts_.args[i].get<bool>();
  }

 private:
  // A name made of nothing but spaces becomes empty here and so disappears from the label, quotes
  // included.
  static std::string trimmed(const std::string& text) {
    return std::string(text::trimUnicodeSpace(text));
  }

  const StepFacts& facts_;
  db::DBTX& book_;
};

using Label = std::function<std::string(const Namer&)>;

// Every write the history keeps, by "Service.Method".
const std::map<std::string, Label, std::less<>>& labels() {
  // Built once, on the first call. The keys must match the service and method names of the call
  // exactly, since an operation without an entry gets the generic label from stepLabel.
  static const std::map<std::string, Label, std::less<>> kLabels = {
      {"Onboarding.Complete",
       [](const Namer& n) { return named("Create profile", n.inner("name", "profile")); }},
      {"Profiles.Create", [](const Namer& n) { return named("Add profile", n.input("name")); }},
      {"Profiles.Update", [](const Namer& n) { return named("Edit profile", n.input("name")); }},
      {"Profiles.Delete",
       [](const Namer& n) { return named("Delete profile", n.name("workspaces", n.arg(0))); }},
      {"Accounts.Create", [](const Namer& n) { return named("Add account", n.input("name")); }},
      {"Accounts.Update", [](const Namer& n) { return named("Edit account", n.input("name")); }},
      {"Accounts.SetArchived",
       [](const Namer& n) {
         // Argument 1 is the new state, so the verb names what the write did: true reads "Archive
         // account", false "Unarchive account".
         return named(n.flag(1) ? "Archive account" : "Unarchive account",
                      n.name("accounts", n.arg(0)));
       }},
      {"Accounts.Delete",
       [](const Namer& n) { return named("Delete account", n.name("accounts", n.arg(0))); }},
      {"Assets.Create", [](const Namer& n) { return named("Add asset", n.input("name")); }},
      {"Assets.Update", [](const Namer& n) { return named("Edit asset", n.input("name")); }},
      {"Assets.Delete",
       [](const Namer& n) { return named("Delete asset", n.name("assets", n.arg(0))); }},
      {"Categories.Create", [](const Namer& n) { return named("Add category", n.input("name")); }},
      {"Categories.Update", [](const Namer& n) { return named("Edit category", n.input("name")); }},
      {"Categories.Delete",
       [](const Namer& n) { return named("Delete category", n.name("categories", n.arg(0))); }},
      {"Transactions.Create",
       [](const Namer& n) { return named("Add transaction", n.enteredTransaction()); }},
      {"Transactions.Update",
       [](const Namer& n) { return named("Edit transaction", n.enteredTransaction()); }},
      {"Transactions.Delete",
       [](const Namer& n) { return named("Delete transaction", n.transaction(n.arg(0))); }},
      {"Transactions.MarkReviewed",
       [](const Namer& n) {
         return join({"Mark", quoted(n.transaction(n.arg(0))), "reviewed"});
       }},
      {"Transactions.MarkAllReviewed",
       [](const Namer& n) {
         return join({"Mark", quoted(n.name("accounts", n.arg(0))), "all reviewed"});
       }},
      {"Transactions.CreateBalanceAdjustment",
       [](const Namer& n) {
         // The account is given by id within the input record, so its name has to be looked up in
         // the book.
         return named("Adjust the balance of", n.name("accounts", n.input("account_id")));
       }},
      {"Transactions.CreateTransfer",
       [](const Namer& n) { return named("Add transfer", n.input("description")); }},
      {"Transactions.UpdateTransfer",
       [](const Namer& n) { return named("Edit transfer", n.input("description")); }},
      {"Transactions.ConvertToTransfer",
       [](const Namer& n) {
         // The description is read after the conversion, so if the write changed it, the label
         // shows the new text.
         return join({"Turn", quoted(n.transaction(n.input("id"))), "into a transfer"});
       }},
      {"Transactions.ConvertTransferToRegular",
       [](const Namer& n) {
         return join({"Turn transfer", quoted(n.transaction(n.input("id"))), "into a transaction"});
       }},
      {"Transactions.LinkTransfer",
       [](const Namer& n) {
         return join({"Link", quoted(n.transaction(n.input("id"))), "as a transfer"});
       }},
      {"Transactions.SplitTransaction",
       [](const Namer& n) { return named("Split", n.transaction(n.input("id"))); }},
      {"Transactions.UpdateSplit",
       [](const Namer& n) { return named("Edit split", n.transaction(n.input("id"))); }},
      {"Transactions.Unsplit",
       [](const Namer& n) { return named("Unsplit", n.transaction(n.arg(0))); }},
      {"Budgets.Set",
       [](const Namer& n) {
         // Argument 0 is the category, and arguments 1 and 2 are the year and month, which is why
         // the month is read from index 1.
         return named("Set the " + n.monthAt(1) + " budget of", n.name("categories", n.arg(0)));
       }},
      {"Budgets.ClearAll", [](const Namer& n) { return "Clear the " + n.monthAt(1) + " budget"; }},
      {"Budgets.CopyFromMonth",
       [](const Namer& n) { return "Copy the " + n.monthAt(3) + " budget to " + n.monthAt(1); }},
      {"Budgets.CopyActualsFromMonth",
       [](const Namer& n) {
         // The month being filled is in arguments 1 and 2, its source in 3 and 4. With 2027, 4,
         // 2027, 3 there and a current year of 2027, this reads "Budget April from March
         // spending".
         return "Budget " + n.monthAt(1) + " from " + n.monthAt(3) + " spending";
       }},
      {"Budgets.FillFromAverageSpending",
       [](const Namer& n) { return "Fill " + n.monthAt(1) + " from average spending"; }},
      {"Budgets.AddPlannedExpenses",
       [](const Namer& n) { return "Add planned expenses to " + n.monthAt(1); }},
      {"FutureExpenses.Save",
       [](const Namer& n) {
         // An empty or absent id marks a new expense, since one operation both adds and edits.
         return named(n.input("id").empty() ? "Add planned expense" : "Edit planned expense",
                      n.input("name"));
       }},
      {"FutureExpenses.Delete",
       [](const Namer& n) {
         return named("Delete planned expense", n.name("future_expenses", n.arg(0)));
       }},
      {"CsvImport.SaveConfig",
       [](const Namer& n) {
         return named("Save the import settings of", n.name("accounts", n.input("account_id")));
       }},
      {"CsvImport.Commit",
       [](const Namer& n) {
         // 1 gives "Import 1 row into Savings", 1234 gives "Import 1,234 rows into Savings". The
         // account name goes without quotes here, and the "into" part is left out when there is no
         // name.
         const int64_t rows = n.inserted();
         const std::string account = n.name("accounts", n.arg(0));
         return "Import " + groupedCount(rows) + (rows == 1 ? " row" : " rows") +
                (account.empty() ? "" : " into " + account);
       }},
  };
  return kLabels;
}

}  // namespace

std::string groupedCount(int64_t count) {
  // The sign is taken off first so that it does not count as a digit; otherwise -123 would come
  // out as "-,123".
  std::string digits = std::to_string(count < 0 ? -count : count);
  // Commas go in from the right, so an insertion does not shift the places still to come: 1234567
  // becomes "1234,567" at 4, then "1,234,567" at 1. The position is signed because a number of one
  // or two digits starts below zero and must skip the loop.
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return count < 0 ? "-" + digits : digits;
}

std::string stepLabel(const StepFacts& facts, db::DBTX& book) {
  const std::string key = std::string(facts.service) + "." + std::string(facts.method);
  const auto found = labels().find(key);
  // An operation without an entry still gets a readable step instead of failing a write that has
  // already happened.
  if (found == labels().end()) {
    return "Change";
  }
  // The Namer is a temporary that lasts for this call, so the references it holds stay valid while
  // the label is built.
  return found->second(Namer(facts, book));
}

}  // namespace fernbook::service
