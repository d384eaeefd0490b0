// The register search by amount: the amounts a typed text reads as under each number format,
// and the rows the account's listing finds with them, whatever their sign, through the search
// index and by the scan alike.
#include "service/ledger/transactions/register_search.h"

#include <gtest/gtest.h>

#include <set>

#include "model/enums.h"
#include "repo/settings.h"
#include "service/ledger/transactions/transactions.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

namespace nf = model::number_format;

TEST(RegisterSearchTerms, ReadsTheAmountsATextCanMean) {
  struct Case {
    const char* text;
    std::string_view format;
    std::vector<double> amounts;
  };
  const Case cases[] = {
      {"47.80", nf::kCommaDot, {47.8}},
      {"47,80", nf::kDotComma, {47.8}},
      {"47,80", nf::kSpaceComma, {47.8}},
      {"47,80", nf::kCommaDot, {}},      // a comma groups three digits there
      {"47.80", nf::kDotComma, {47.8}},  // plainly, as the database writes it
      {"3,200", nf::kCommaDot, {3200}},
      {"3,200", nf::kDotComma, {3.2}},
      {"3.200", nf::kDotComma, {3200, 3.2}},  // grouped, or plainly a decimal
      {"3 200,50", nf::kSpaceComma, {3200.5}},
      {"1,234,567.89", nf::kCommaDot, {1234567.89}},
      {"-12.5", nf::kCommaDot, {12.5}},  // the sign does not matter
      {"  12  ", nf::kCommaDot, {12}},
      {"0.00", nf::kCommaDot, {0}},
      {"12.5.1", nf::kCommaDot, {}},
      {"$12", nf::kCommaDot, {12}},  // read as statements write amounts
      {"12 EUR", nf::kSpaceComma, {12}},
      {"coffee", nf::kCommaDot, {}},
      {"", nf::kCommaDot, {}},
  };
  for (const auto& c : cases) {
    const repo::SearchTerms terms = service::searchTerms(c.text, c.format);
    EXPECT_EQ(terms.text, c.text);
    EXPECT_EQ(terms.amounts, c.amounts) << "\"" << c.text << "\" under " << c.format;
  }
}

// One account with amounts of both signs, a split with a part of the searched size and an
// amount left with a trace of binary rounding; another account with the same amount.
class RegisterSearchByAmount : public ::testing::Test {
 protected:
  testing::TestDb db;
  testing::LedgerRows rows{*db};
  service::Transactions transactions{*db, {}};
  repo::Transactions repo{*db};
  std::string profile = rows.profile();
  std::string account = rows.account(profile, "Checking");
  std::string other = rows.account(profile, "Savings");
  std::string spent = rows.tx({.account = account, .amount = -47.8, .description = "Groceries"});
  std::string refund = rows.tx({.account = account, .amount = 47.8, .description = "Refund"});
  std::string near = rows.tx({.account = account, .amount = -147.8, .description = "Near"});
  std::string rent = rows.tx({.account = account, .amount = -3200, .description = "Rent"});
  std::string summed =
      rows.tx({.account = account, .amount = -(0.1 + 0.2) * 100, .description = "Summed"});
  std::string split =
      rows.tx({.account = account, .amount = -60, .description = "Shop", .kind = "split_parent"});

  void SetUp() override {
    rows.tx({.account = account, .amount = -47.8, .description = "part", .parent = split});
    rows.tx({.account = account, .amount = -12.2, .description = "part", .parent = split});
    rows.tx({.account = other, .amount = -47.8, .description = "Elsewhere"});
  }

  std::set<std::string> found(const std::string& text) {
    auto list = transactions.listByAccount(account, text, 0, 0);
    EXPECT_TRUE(list.ok()) << list.error().text();
    std::set<std::string> ids;
    for (const auto& t : list.ok() ? *list : std::vector<model::Transaction>{}) {
      ids.insert(t.ID);
    }
    // The index and the scan agree.
    auto scanned =
        repo.listByAccountScanning(account, service::searchTerms(*db, text), "", 1000, 0);
    EXPECT_TRUE(scanned.ok());
    std::set<std::string> scannedIds;
    for (const auto& t : scanned.ok() ? *scanned : std::vector<model::Transaction>{}) {
      scannedIds.insert(t.ID);
    }
    EXPECT_EQ(ids, scannedIds) << text;
    return ids;
  }
};

TEST_F(RegisterSearchByAmount, FindsTheRowsOfThatAmountWhateverTheSign) {
  struct Case {
    const char* format;
    const char* text;
    std::set<std::string> expected;
  };
  const Case cases[] = {
      // 47.8 as text also finds -147.8, as before; 47.80 finds the size only.
      {"COMMA_DOT", "47.8", {spent, refund, near, split}},
      {"COMMA_DOT", "47.80", {spent, refund, split}},
      {"COMMA_DOT", "-47.80", {spent, refund, split}},
      {"DOT_COMMA", "47,80", {spent, refund, split}},
      {"COMMA_DOT", "47,80", {}},
      {"COMMA_DOT", "3,200", {rent}},
      {"COMMA_DOT", "3,200.00", {rent}},
      {"SPACE_DOT", "3 200", {rent}},
      {"DOT_COMMA", "3.200,00", {rent}},
      {"COMMA_DOT", "30.00", {summed}},  // stored as 30.000000000000004
      {"COMMA_DOT", "60.00", {split}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(repo::Settings(*db).set(repo::setting_key::kNumberFormat, c.format).ok());
    EXPECT_EQ(found(c.text), c.expected) << "\"" << c.text << "\" under " << c.format;
  }
}

}  // namespace
}  // namespace fernbook
