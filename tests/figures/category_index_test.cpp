/*
 * Builds one index from a flat list of categories and runs a table of ids through its lookup,
 * top-level, path and nearest-selected answers.
 */
#include "figures/category_index.h"

#include <gtest/gtest.h>

namespace fernbook::figures {
namespace {

// The name is the id with an N in front, so a path built from ids instead of names fails.
model::Category category(const char* id, std::optional<std::string> parent) {
  return {id, "ws", std::move(parent), std::string("N") + id, "", false};
}

// One index over a tree, a loop (l1 → l2 → l1) and a category whose parent is gone: every
// answer of the views comes from the same line.
TEST(CategoryIndex, TopLevelPathAndSelectionFollowOneLine) {
  // From l1 the walk must end at l2, whose parent l1 was already passed.
  const CategoryIndex index({category("food", std::nullopt), category("groceries", "food"),
                             category("fruit", "groceries"), category("l1", "l2"),
                             category("l2", "l1"), category("orphan", "gone")});
  const struct Case {
    const char* id;
    const char* top;
    const char* path;
    std::set<std::string> selected;
    // The closest selected category going upwards, itself included: fruit goes to groceries before
    // food, but food never goes to a selected fruit below it.
    std::optional<std::string> credited;
  } cases[] = {
      {"fruit", "food", "Nfood / Ngroceries / Nfruit", {"groceries", "food"}, "groceries"},
      {"fruit", "food", "Nfood / Ngroceries / Nfruit", {"food"}, "food"},
      {"food", "food", "Nfood", {"fruit"}, std::nullopt},
      {"l1", "l2", "Nl2 / Nl1", {"l2"}, "l2"},
      {"l1", "l2", "Nl2 / Nl1", {"x"}, std::nullopt},
      {"orphan", "orphan", "Norphan", {"orphan"}, "orphan"},
  };
  for (const auto& c : cases) {
    const model::Category* found = index.find(c.id);
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(index.topLevel(*found).ID, c.top) << c.id;
    EXPECT_EQ(index.path(*found), c.path) << c.id;
    EXPECT_EQ(index.nearestSelected(c.selected, c.id), c.credited) << c.id;
  }
  EXPECT_EQ(index.find("gone"), nullptr);
  // An id the index lacks gets no credit, even when it is itself selected.
  EXPECT_EQ(index.nearestSelected({"gone"}, "gone"), std::nullopt);
}

}  // namespace
}  // namespace fernbook::figures
