// Statement dates through the import service, read around the service's own today: a row whose
// date does not exist is marked failing in the preview and counted as failed by the commit,
// with the same message, and two-digit years land in the century within ten years of today.
#include <gtest/gtest.h>

#include <fstream>

#include "service/import/csv_import.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

// Runs a nine-row statement through the import service's preview and commit with the clock held
// still. SetUp creates the account and writes the file into the test database's directory,
// import() builds a service on that database, and mapping() tells it which column holds what. Both
// tests compare with the one table kFailing, so preview and commit have to agree on line and
// message. The commit test must save the mapping first, because commit takes just the account and
// the path.
class StatementDates : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::LedgerRows rows(*db);
    account = rows.account(rows.profile());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test reads it.
    std::ofstream(path, std::ios::binary) << "Date,Text,Amount\n"
                                          << "29/02/24,Leap day,-1\n"
                                          << "31/02/2024,No such day,-2\n"
                                          << "13/25/2024,No such month,-3\n"
                                          << "29/02/25,Not a leap year,-4\n"
                                          << "05.03.25,Other notation,-5\n"
                                          << "05/03/35,Ten years ahead,-6\n"
                                          << "05/03/36,Eleven years ahead,-7\n"
                                          << "05/03/0024,Year 24,-8\n"
                                          << "05/03/2101,Past 2100,-9\n";
  }

  // The service as it runs on 14 June 2025.
  service::CsvImport import() {
    service::Env env;
    // Fixes the century choice: seen from 2025, 35 is ten years ahead and becomes 2035, while 36
    // would be eleven ahead and becomes 1936.
    env.today = [] { return std::string("2025-06-14"); };
    return service::CsvImport(*db, env);
  }

  model::ImportConfig mapping() {
    model::ImportConfig config;
    config.AccountId = account;
    config.FileFormat = "csv";
    config.Delimiter = ",";
    config.DateFormat = "dd/mm/yyyy";
    config.NumberFormat = "COMMA_DOT";
    config.HeaderRow = 1;
    config.StartAtRow = 2;
    config.ColDate = 1;
    config.ColDescription = 2;
    config.ColAmount = 3;
    config.SignConvention = "negative_is_expense";
    return config;
  }

  // Must stay declared before path, whose initializer asks db for its directory; members are
  // initialized in declaration order.
  testing::TestDb db;
  std::string account;
  const std::string path = db.dir().file("statement.csv");
};

// The failing rows, by their line and message.
const std::vector<std::pair<int64_t, std::string>> kFailing = {
    {3, "bad date: 31/02/2024"}, {4, "bad date: 13/25/2024"}, {5, "bad date: 29/02/25"},
    {6, "bad date: 05.03.25"},   {9, "bad date: 05/03/0024"}, {10, "bad date: 05/03/2101"},
};

TEST_F(StatementDates, PreviewMarksRowsWithoutARealDateAsFailing) {
  auto preview = import().preview(account, path, mapping());
  ASSERT_TRUE(preview.ok()) << preview.error().text();
  ASSERT_EQ(preview->RowStatuses.size(), 9U);
  std::vector<std::pair<int64_t, std::string>> failing;
  for (size_t i = 0; i < preview->RowStatuses.size(); ++i) {
    const auto& status = preview->RowStatuses[i];
    EXPECT_EQ(status.Ok, status.Error.empty()) << i;
    if (!status.Ok) {
      failing.emplace_back(static_cast<int64_t>(i) + 2, status.Error);
    }
  }
  EXPECT_EQ(failing, kFailing);
}

TEST_F(StatementDates, CommitCountsThemAsFailedAndStoresOnlyRealDates) {
  auto csv = import();
  ASSERT_TRUE(csv.saveConfig(mapping()).ok());
  auto committed = csv.commit(account, path);
  ASSERT_TRUE(committed.ok()) << committed.error().text();
  EXPECT_EQ(committed->Inserted, 3);
  EXPECT_EQ(committed->Failed, 6);
  std::vector<std::pair<int64_t, std::string>> failing;
  for (const auto& error : committed->Errors) {
    failing.emplace_back(error.Row, error.Reason);
  }
  EXPECT_EQ(failing, kFailing);

  std::vector<std::string> stored;
  // The amounts fall from -1 to -9 down the file, so descending order returns the stored rows in
  // file order: -1, -6, -7.
  auto rows = db->query("SELECT date || ' ' || description FROM transactions ORDER BY amount DESC");
  while (rows && rows->next()) {
    stored.push_back(rows->text(0));
  }
  EXPECT_EQ(stored, (std::vector<std::string>{"2024-02-29 Leap day", "2035-03-05 Ten years ahead",
                                              "1936-03-05 Eleven years ahead"}));
}

}  // namespace
}  // namespace fernbook
