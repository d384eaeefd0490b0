/*
 * Tests how profiles are named, created, listed, changed and deleted. The first test feeds
 * deriveInitials directly; the others go through service::Profiles on a fresh database and check
 * both the returned value and the stored rows. Creating a profile also seeds its default
 * categories, so several tests look at that table too. Triggers, timestamps and dependent rows are
 * written around the service with plain SQL or LedgerRows.
 */
#include "service/ledger/profiles.h"

#include <gtest/gtest.h>

#include "service/ledger/default_categories.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;

TEST(ProfileInitials, FirstCodePointOfTheFirstTwoWordsUpperCasedOneToOne) {
  struct Case {
    const char* name;
    const char* initials;
  };
  // Words are separated by runs of whitespace, so "  anna   maria  lopez " gives three words, of
  // which the first two supply "A" and "M". A name without a single word gives "?". The escapes
  // and non-ASCII names check that characters are handled as code points and not as bytes.
  const Case cases[] = {
      {"Jane Doe", "JD"},
      {"household", "H"},
      {"  anna   maria  lopez ", "AM"},
      {"élodie", "É"},
      {"", "?"},
      {" \t\n ", "?"},
      {"\u00a0\u2003", "?"},          // Unicode spaces only
      {"jo\u00a0ann", "JA"},          // a no-break space separates words
      {"ßen straße", "ßS"},           // ß has no one-to-one upper case
      {"\u01f3emal bey", "\u01f1B"},  // dz digraph: upper case, not title case
      {"łukasz ørsted", "ŁØ"},
      {"😀 smile", "😀S"},  // outside the basic plane: one code point, not a byte
      {"123 main", "1M"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(service::deriveInitials(c.name), c.initials) << c.name;
  }
}

class ProfilesService : public ::testing::Test {
 protected:
  TestDb db;
  // Declared after db because it is built on it. The empty Env leaves identifiers to their default
  // source, so the tests check only the prefix.
  service::Profiles profiles{*db, {}};

  model::Profile create(const std::string& name, const std::string& currency = "usd") {
    auto p = profiles.create({name, "#7a8aa8", currency});
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
    // and an empty profile is returned in place of reading a result that is not there.
    EXPECT_TRUE(p.ok()) << p.error().text();
    return p.ok() ? *p : model::Profile{};
  }
};

TEST_F(ProfilesService, CreateTrimsDerivesLowerCasesAndSeedsTheDefaultTree) {
  const auto p = create("  Jane Doe  ", "EUR");
  EXPECT_EQ(p.Name, "Jane Doe");
  EXPECT_EQ(p.Initials, "JD");
  EXPECT_EQ(p.BaseCurrency, "eur");
  EXPECT_EQ(p.SortOrder, 0);
  EXPECT_EQ(p.ID.rfind("ws_", 0), 0u);
  auto stored = profiles.get(p.ID);
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->Name, "Jane Doe");
  EXPECT_EQ(stored->BaseCurrency, "eur");

  // The default tree, name for name and colour for colour, children under their parents.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories WHERE workspace_id = ?", {p.ID}), 16);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories WHERE workspace_id = ? AND parent_id IS "
                     "NULL",
                     {p.ID}),
            7);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories WHERE system_other = 1"), 0);
  for (const auto& entry : service::defaultCategoryTree()) {
    // A comparison with NULL is never true in SQL, so top-level entries need IS NULL. That form
    // has no placeholder, which is why the parent's name is added to the arguments only for
    // children.
    const std::string parentTest = entry.parent == nullptr
                                       ? "c.parent_id IS NULL"
                                       : "(SELECT name FROM categories WHERE id = c.parent_id) = ?";
    db::Args args{p.ID, entry.name, entry.color};
    if (entry.parent != nullptr) {
      args.emplace_back(entry.parent);
    }
    // Exactly one match per entry, together with the total of 16 above, rules out duplicates as
    // well as gaps.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories c WHERE c.workspace_id = ? AND c.name = ? "
                       "AND c.color = ? AND " +
                           parentTest,
                       args),
              1)
        << entry.name;
  }
}

TEST_F(ProfilesService, BlankNamesAreStoredEmptyWithAQuestionMark) {
  for (const char* name : {"", "   "}) {
    const auto p = create(name);
    EXPECT_EQ(p.Name, "");
    EXPECT_EQ(p.Initials, "?");
  }
}

TEST_F(ProfilesService, ListFollowsCreationOrder) {
  LedgerRows rows(*db);
  const auto c = create("C");
  const auto a = create("A");
  const auto b = create("B");
  // The profiles were created in the order C, A, B but are given times in the order A, B, C, so a
  // list that followed insertion order would fail.
  rows.createdAt("workspaces", a.ID, "2024-01-01 00:00:01");
  rows.createdAt("workspaces", b.ID, "2024-01-01 00:00:02");
  rows.createdAt("workspaces", c.ID, "2024-01-01 00:00:03");
  auto list = profiles.list();
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].ID, a.ID);
  EXPECT_EQ((*list)[1].ID, b.ID);
  EXPECT_EQ((*list)[2].ID, c.ID);
}

TEST_F(ProfilesService, UpdateRederivesAndReadsBack) {
  const auto p = create("Jane Doe");
  auto updated = profiles.update({p.ID, " Smith ", "#111111", "GBP"});
  ASSERT_TRUE(updated.ok());
  EXPECT_EQ(updated->Name, "Smith");
  // The initials follow the new name: "JD" gives way to a single letter, as "Smith" is one word.
  EXPECT_EQ(updated->Initials, "S");
  EXPECT_EQ(updated->Color, "#111111");
  EXPECT_EQ(updated->BaseCurrency, "gbp");
  EXPECT_EQ(updated->SortOrder, 0);

  auto unknown = profiles.update({"ws_missing", "X", "#000", "usd"});
  ASSERT_FALSE(unknown.ok());
  EXPECT_TRUE(unknown.error().holds(apperror::Kind::NotFound));
  // Updating an unknown id must not insert a profile.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM workspaces"), 1);
}

TEST_F(ProfilesService, DeleteLeavesNoRowOfTheProfileAndSparesTheOthers) {
  LedgerRows rows(*db);
  const auto gone = create("Gone");
  const auto kept = create("Kept");
  // Both profiles get the same set of rows, so after the delete each table can be checked for what
  // went and what stayed.
  for (const auto& p : {gone, kept}) {
    const auto account = rows.account(p.ID);
    const auto category = rows.category(p.ID, "Extra");
    rows.tx({.account = account, .amount = -1, .category = category});
    rows.budget(category, 2024, 1, 10);
    rows.plannedExpense(p.ID, category);
    ASSERT_TRUE(db->exec("INSERT INTO import_configs (account_id, col_date, col_description) "
                         "VALUES (?, 1, 2)",
                         {account})
                    .ok());
    ASSERT_TRUE(db->exec("INSERT INTO assets (id, workspace_id, name, currency) "
                         "VALUES (?, ?, 'Car', 'usd')",
                         {"as_" + p.Name, p.ID})
                    .ok());
  }
  ASSERT_TRUE(profiles.remove(gone.ID).ok());
  ASSERT_TRUE(profiles.remove("ws_unknown").ok());

  for (const char* table :
       {"accounts", "assets", "categories", "transactions", "future_expenses"}) {
    EXPECT_EQ(db.count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE workspace_id = ?",
                       {gone.ID}),
              0)
        << table;
    EXPECT_GT(db.count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE workspace_id = ?",
                       {kept.ID}),
              0)
        << table;
  }
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM category_budgets"), 1);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM import_configs"), 1);
}

TEST_F(ProfilesService, AFailedCreateLeavesNoProfileBehind) {
  // The seeding fails half-way: the profile row goes with the categories already written.
  ASSERT_TRUE(db->exec("CREATE TRIGGER no_income BEFORE INSERT ON categories "
                       "WHEN NEW.name = 'Income' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .ok());
  EXPECT_FALSE(profiles.create({"Jane", "#000", "usd"}).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM workspaces"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories"), 0);
}

}  // namespace
}  // namespace fernbook
