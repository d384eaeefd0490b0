/*
 * Checks that transactions, budgets and planned expenses stay on the leaves of the category tree
 * while categories are created, moved, renamed and deleted. A leaf that holds data passes it to an
 * automatic "Other" when it gets its first child, and takes it back once that "Other" is the only
 * child left. The tests place rows straight into the database, change the tree through the service
 * and then count the rows that point at a category. A change that fails part of the way must leave
 * tree and data as they were.
 */
#include "service/ledger/categories.h"

#include <gtest/gtest.h>

#include "repo/categories.h"
#include "service/ledger/category_tree.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using service::AddChildPreview;
using service::CreateCategoryInput;
using service::UpdateCategoryInput;
using testing::LedgerRows;
using testing::TestDb;

// The members depend on their order of declaration: the database comes first because the row
// helper and the service refer to it, and the account needs the profile.
class CategoryTreeTest : public ::testing::Test {
 protected:
  TestDb db;
  LedgerRows rows{*db};
  service::Categories categories{*db, {}};
  std::string profile = rows.profile();
  std::string account = rows.account(profile);

  // A failure is recorded and an empty category returned, so the test goes on to its own checks
  // without dereferencing an error.
  model::Category create(const std::string& name, const std::optional<std::string>& parent) {
    auto created = categories.create({profile, parent, name, "#00aa00"});
    EXPECT_TRUE(created.ok()) << created.error().text();
    return created.ok() ? *created : model::Category{};
  }

  // An update carries the parent along with the name. To rename in place a test must pass the
  // current parent, since nullopt moves the category to the top level.
  model::Category update(const std::string& id, const std::optional<std::string>& parent,
                         const std::string& name) {
    auto updated = categories.update({id, parent, name, "#00aa00"});
    EXPECT_TRUE(updated.ok()) << updated.error().text();
    return updated.ok() ? *updated : model::Category{};
  }

  // Reads through the repository, so the check does not rest on the service under test.
  std::vector<model::Category> children(const std::string& id) {
    auto list = repo::Categories(*db).listChildren(id);
    EXPECT_TRUE(list.ok());
    return list.ok() ? *list : std::vector<model::Category>{};
  }

  // Transactions, budget rows and planned expenses that point at the category.
  struct Held {
    int64_t transactions;
    int64_t budgets;
    int64_t expenses;
    // Lets a test compare the three counts at once; Held{3, 1, 2} means three transactions, one
    // budget row and two planned expenses.
    bool operator==(const Held&) const = default;
  };
  Held held(const std::string& id) {
    return {db.count("SELECT COUNT(*) FROM transactions WHERE category_id = ?", {id}),
            db.count("SELECT COUNT(*) FROM category_budgets WHERE category_id = ?", {id}),
            db.count("SELECT COUNT(*) FROM future_expenses WHERE category_id = ?", {id})};
  }

  // Asks what adding a child would move, without adding it.
  AddChildPreview preview(const std::string& id) {
    auto p = categories.previewAddChild(id);
    EXPECT_TRUE(p.ok()) << p.error().text();
    return p.ok() ? *p : AddChildPreview{};
  }

  // A leaf with 3 transactions, a budget row and 2 planned expenses.
  std::string leafWithData(const std::string& name = "Groceries") {
    // The colour differs from the one create() uses, so a test can tell that "Other" took it from
    // its parent.
    const auto id = rows.category(profile, name, std::nullopt, "#a1b2c3");
    for (int i = 0; i < 3; ++i) {
      rows.tx({.account = account, .amount = -10, .category = id});
    }
    rows.budget(id, 2024, 3, 250);
    rows.plannedExpense(profile, id);
    rows.plannedExpense(profile, id);
    return id;
  }
};

// Without data there is nothing to confirm and no "Other" appears: the new child is the only one.
TEST_F(CategoryTreeTest, FirstChildUnderAnEmptyLeafMovesNothing) {
  const auto leaf = create("Hobbies", std::nullopt);
  const AddChildPreview before = preview(leaf.ID);
  EXPECT_FALSE(before.NeedsConfirm);
  EXPECT_EQ(before.ParentName, "Hobbies");
  EXPECT_EQ(before.TransactionCount, 0);

  const auto child = create("Books", leaf.ID);
  EXPECT_EQ(child.ParentId, leaf.ID);
  EXPECT_FALSE(child.SystemOther);
  ASSERT_EQ(children(leaf.ID).size(), 1u);
}

// The preview announces what will move, and the create that follows moves exactly those rows.
TEST_F(CategoryTreeTest, FirstChildUnderALeafWithDataHandsItToAnAutomaticOther) {
  const auto leaf = leafWithData();
  const AddChildPreview p = preview(leaf);
  EXPECT_TRUE(p.NeedsConfirm);
  EXPECT_EQ(p.TransactionCount, 3);
  EXPECT_TRUE(p.HasBudget);
  EXPECT_EQ(p.FutureExpenseCount, 2);

  const auto organic = create("Organic", leaf);
  const auto kids = children(leaf);
  ASSERT_EQ(kids.size(), 2u);
  // The position of "Other" among the children is not relied on; with two of them, the one that
  // does not match must be the other.
  const model::Category& other = kids[0].Name == "Other" ? kids[0] : kids[1];
  EXPECT_TRUE(other.SystemOther);
  EXPECT_EQ(other.Color, "#a1b2c3");
  EXPECT_EQ(other.ProfileId, profile);
  // The rows have changed owner completely: "Other" has them, while the former leaf and the
  // requested child have none.
  EXPECT_EQ(held(other.ID), (Held{3, 1, 2}));
  EXPECT_EQ(held(leaf), (Held{0, 0, 0}));
  EXPECT_EQ(held(organic.ID), (Held{0, 0, 0}));

  // A folder never asks again, and a second child moves nothing.
  EXPECT_FALSE(preview(leaf).NeedsConfirm);
  EXPECT_EQ(preview(leaf).TransactionCount, 0);
  create("Bulk", leaf);
  EXPECT_EQ(children(leaf).size(), 3u);
  EXPECT_EQ(held(other.ID), (Held{3, 1, 2}));
}

// One row of one kind is enough to require confirmation and an "Other", even where its amount is
// zero.
TEST_F(CategoryTreeTest, EachKindOfDataAloneMakesALeafHoldData) {
  struct Case {
    const char* name;
    void (*add)(LedgerRows&, const std::string& profile, const std::string& account,
                const std::string& category);
  };
  const Case cases[] = {
      {"zero budget", [](LedgerRows& r, const std::string&, const std::string&,
                         const std::string& c) { r.budget(c, 2024, 1, 0); }},
      {"planned expense", [](LedgerRows& r, const std::string& p, const std::string&,
                             const std::string& c) { r.plannedExpense(p, c); }},
      {"split part",
       [](LedgerRows& r, const std::string&, const std::string& a, const std::string& c) {
         // The split parent has no category; only its part points at the leaf, and that part must
         // count as data.
         const auto parent = r.tx({.account = a, .kind = "split_parent"});
         r.tx({.account = a, .category = c, .parent = parent});
       }},
  };
  for (const auto& c : cases) {
    const auto leaf = rows.category(profile, c.name);
    c.add(rows, profile, account, leaf);
    EXPECT_TRUE(preview(leaf).NeedsConfirm) << c.name;
    create("Child", leaf);
    // Two children are the requested one and the automatic "Other"; a single one would mean that
    // the data was overlooked.
    EXPECT_EQ(children(leaf).size(), 2u) << c.name;
  }
}

// Deleting the last ordinary child and moving it away must have the same effect: the folder
// becomes a leaf again and "Other" is gone.
TEST_F(CategoryTreeTest, MovingOrDeletingTheLastOrdinaryChildCollapsesTheFolder) {
  for (const bool byDelete : {false, true}) {
    SCOPED_TRACE(byDelete ? "delete" : "move");
    const auto leaf = leafWithData(byDelete ? "Food" : "Fuel");
    const auto child = create("Child", leaf);
    const auto other = children(leaf)[0].Name == "Other" ? children(leaf)[0] : children(leaf)[1];
    // Both hold a budget for March: the amounts add up when the data returns.
    rows.budget(child.ID, 2024, 3, 0);
    // Replaces the 250 from leafWithData with an amount that is easy to recognise in the merged
    // row.
    ASSERT_TRUE(
        db->exec("UPDATE category_budgets SET amount = 40 WHERE category_id = ?", {other.ID}).ok());
    // The folder now has a March budget of its own, so the returning row meets one for the same
    // month.
    rows.budget(leaf, 2024, 3, 0);  // stray row of the folder itself (as a budget read stores)

    if (byDelete) {
      ASSERT_TRUE(categories.remove(child.ID).ok());
    } else {
      update(child.ID, std::nullopt, "Child");
    }
    EXPECT_TRUE(children(leaf).empty());
    EXPECT_FALSE(categories.get(other.ID).ok());
    // One budget row, not two: the folder's 0 and the 40 from "Other" were merged into a single
    // row of 40.
    EXPECT_EQ(held(leaf), (Held{3, 1, 2}));
    EXPECT_EQ(db.count("SELECT CAST(amount AS INTEGER) FROM category_budgets WHERE category_id = ?",
                       {leaf}),
              40);
  }
}

// The name is compared exactly: saving "Other" unchanged keeps the mark, while "other" with a
// small letter already counts as the user's own name and clears it.
TEST_F(CategoryTreeTest, RenamingTheAutomaticOtherDecidesWhetherItStaysAutomatic) {
  struct Case {
    const char* name;
    bool staysAutomatic;
  };
  const Case cases[] = {{"Other", true}, {"other", false}, {"Misc", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto leaf = leafWithData(std::string("Leaf ") + c.name);
    const auto child = create("Child", leaf);
    const auto kids = children(leaf);
    const auto other = kids[0].Name == "Other" ? kids[0] : kids[1];
    const auto renamed = update(other.ID, leaf, c.name);
    EXPECT_EQ(renamed.SystemOther, c.staysAutomatic);
    // Read again from the database, since the returned value alone would not prove that the mark
    // was stored.
    EXPECT_EQ(categories.get(other.ID)->SystemOther, c.staysAutomatic);

    // Only a still-automatic child folds back into its parent.
    ASSERT_TRUE(categories.remove(child.ID).ok());
    // After the ordinary child is gone, a still automatic "Other" has been folded in and no longer
    // exists; a renamed one remains as a normal child.
    EXPECT_EQ(categories.get(other.ID).ok(), !c.staysAutomatic);
  }
}

// The automatic "Other" is itself a leaf with data, so giving it a child applies the same rule one
// level down.
TEST_F(CategoryTreeTest, AChildUnderTheAutomaticOtherMakesItAnOrdinaryFolder) {
  const auto leaf = leafWithData();
  create("Child", leaf);
  const auto kids = children(leaf);
  const auto other = kids[0].Name == "Other" ? kids[0] : kids[1];
  create("Deeper", other.ID);
  EXPECT_FALSE(categories.get(other.ID)->SystemOther);
  // Its data moved on into its own automatic child.
  const auto deeper = children(other.ID);
  // "Deeper" and a new automatic child that received the data.
  ASSERT_EQ(deeper.size(), 2u);
  EXPECT_EQ(held(other.ID), (Held{0, 0, 0}));
}

TEST_F(CategoryTreeTest, MovesUnderItselfOrADescendantAreRefused) {
  const auto top = create("Top", std::nullopt);
  const auto middle = create("Middle", top.ID);
  const auto bottom = create("Bottom", middle.ID);
  // Covers the category itself, its child and its grandchild; any of these as parent would close a
  // loop and cut the branch off from the top level.
  for (const auto& target : {top.ID, middle.ID, bottom.ID}) {
    auto moved = categories.update({top.ID, target, "Top", "#00aa00"});
    ASSERT_FALSE(moved.ok());
    EXPECT_EQ(moved.error().publicMessage(), service::kCycleMessage);
  }
  // The refused moves have left the category at the top level.
  EXPECT_EQ(categories.get(top.ID)->ParentId, std::nullopt);
  // Moving to the top level is always allowed, and so is a move sideways.
  EXPECT_EQ(update(bottom.ID, std::nullopt, "Bottom").ParentId, std::nullopt);
  EXPECT_EQ(update(bottom.ID, top.ID, "Bottom").ParentId, top.ID);
}

// Conversion and collapse depend on a change of parent, so an update that keeps the parent must
// trigger neither.
TEST_F(CategoryTreeTest, AnUnchangedParentNeitherConvertsNorCollapses) {
  const auto leaf = leafWithData();
  const auto child = create("Child", leaf);
  const auto kids = children(leaf);
  const auto other = kids[0].Name == "Other" ? kids[0] : kids[1];
  // The child stays under the folder with the automatic "Other": nothing collapses.
  const auto renamed = update(child.ID, leaf, "Renamed child");
  EXPECT_EQ(renamed.Name, "Renamed child");
  EXPECT_EQ(children(leaf).size(), 2u);
  EXPECT_EQ(held(other.ID), (Held{3, 1, 2}));

  // A top-level leaf with data renamed in place keeps its data.
  const auto top = leafWithData("Top leaf");
  // Here the unchanged parent is nullopt, which must count as equal and not as a move.
  update(top, std::nullopt, "Top leaf renamed");
  EXPECT_EQ(held(top), (Held{3, 1, 2}));
}

// Transactions outlive their category and lose the reference, while budget rows and planned
// expenses are deleted with it. The data hangs two levels down, so the whole subtree has to be
// covered.
TEST_F(CategoryTreeTest, DeletingAFolderTakesItsSubtreeAndUncategorisesTransactions) {
  const auto top = create("Top", std::nullopt);
  const auto middle = create("Middle", top.ID);
  const auto bottom = create("Bottom", middle.ID);
  const auto t = rows.tx({.account = account, .amount = -1, .category = bottom.ID});
  rows.budget(bottom.ID, 2024, 1, 5);
  rows.plannedExpense(profile, bottom.ID);
  const auto keep = create("Sibling", std::nullopt);

  ASSERT_TRUE(categories.remove(top.ID).ok());
  // The profile's id is stored in the workspace_id column; the one category left is the sibling.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories WHERE workspace_id = ?", {profile}), 1);
  EXPECT_TRUE(categories.get(keep.ID).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM category_budgets"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM future_expenses"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions WHERE id = ? AND category_id IS NULL", {t}),
            1);
}

// Comparing bytes would put capitals first: Apple, Cherry, apricot, banana. The names are also
// created out of order, so insertion order cannot pass either.
TEST_F(CategoryTreeTest, ListsIgnoreAsciiCase) {
  create("banana", std::nullopt);
  create("Apple", std::nullopt);
  create("apricot", std::nullopt);
  create("Cherry", std::nullopt);
  auto list = categories.listByProfile(profile);
  ASSERT_TRUE(list.ok());
  std::vector<std::string> names;
  for (const auto& c : *list) {
    names.push_back(c.Name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Apple", "apricot", "banana", "Cherry"}));
}

// The missing id is tried as new parent, as the category to change, as the target of a move, for
// deletion and for the preview; the counts at the end prove that none of these wrote anything.
TEST_F(CategoryTreeTest, UnknownIdsFailWithTheNoRowsErrorAndWriteNothing) {
  const auto leaf = leafWithData();
  const int64_t before = db.count("SELECT COUNT(*) FROM categories");
  EXPECT_TRUE(categories.create({profile, "c_missing", "X", "#000"})
                  .error()
                  .holds(apperror::Kind::NotFound));
  EXPECT_TRUE(categories.update({"c_missing", std::nullopt, "X", "#000"})
                  .error()
                  .holds(apperror::Kind::NotFound));
  // A missing new parent ends the move before anything is written.
  EXPECT_TRUE(
      categories.update({leaf, "c_missing", "X", "#000"}).error().holds(apperror::Kind::NotFound));
  EXPECT_TRUE(categories.remove("c_missing").error().holds(apperror::Kind::NotFound));
  EXPECT_TRUE(categories.previewAddChild("c_missing").error().holds(apperror::Kind::NotFound));
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories"), before);
  EXPECT_EQ(held(leaf), (Held{3, 1, 2}));
}

TEST_F(CategoryTreeTest, AFailureHalfWayLeavesTheTreeAsItWas) {
  const auto leaf = leafWithData();
  // An unknown profile fails the insert after the leaf's data moved into a new "Other".
  auto created = categories.create({"ws_missing", leaf, "Child", "#000"});
  ASSERT_FALSE(created.ok());
  // The automatic "Other" made during the failed create is gone and the data is back on the leaf,
  // so these steps share one transaction with the insert.
  EXPECT_TRUE(children(leaf).empty());
  EXPECT_EQ(held(leaf), (Held{3, 1, 2}));

  // A collapse that cannot delete the "Other" leaves the move undone as well.
  const auto child = create("Child", leaf);
  // Collapsing deletes "Other" after the child has moved away, so refusing deletes makes the
  // update fail at its last part.
  ASSERT_TRUE(db->exec("CREATE TRIGGER keep_categories BEFORE DELETE ON categories "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .ok());
  auto moved = categories.update({child.ID, std::nullopt, "Child", "#000"});
  ASSERT_FALSE(moved.ok());
  EXPECT_EQ(categories.get(child.ID)->ParentId, leaf);
  EXPECT_EQ(children(leaf).size(), 2u);
  // The leaf is still a folder: its data stays with "Other", where the successful create above had
  // put it.
  EXPECT_EQ(held(leaf), (Held{0, 0, 0}));
}

}  // namespace
}  // namespace fernbook
