// Paths the page may name that are no statement (the in-page file browser lists every file):
// a device without end, a FIFO without a writer, a folder, a file too large to read whole, and
// a statement thousands of columns wide. Each is answered at once, by detection, preview and
// commit alike, and nothing is imported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>

#include "support/bridge_fixture.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::HttpReply;
using testing::Json;

// Generous: a refusal answers in milliseconds, the faults it guards against never.
constexpr auto kAnswerWithin = 60s;

class ImportRefusals : public ::testing::Test {
 protected:
  Bridge bridge;
  std::string account;

  void SetUp() override {
    account = testing::onboard(bridge).account;
    bridge.ok("CsvImport", "SaveConfig", Json::array({mapping()}));
  }

  Json mapping() const {
    return {{"account_id", account},
            {"file_format", "csv"},
            {"delimiter", ","},
            {"date_format", "yyyy-mm-dd"},
            {"number_format", "COMMA_DOT"},
            {"header_row", 1},
            {"start_at_row", 2},
            {"col_date", 1},
            {"col_description", 2},
            {"col_amount", 3},
            {"sign_convention", "negative_is_expense"}};
  }

  // The call's reply, or a failure when it does not answer in time (the call is then left to
  // finish on its own thread, which ends the test process only once it does).
  std::optional<HttpReply> callInTime(const std::string& method, const Json& args) {
    auto reply = std::make_shared<std::future<HttpReply>>(
        std::async(std::launch::async,
                   [this, method, args] { return bridge.call("CsvImport", method, args); }));
    if (reply->wait_for(kAnswerWithin) != std::future_status::ready) {
      ADD_FAILURE() << "CsvImport." << method << " " << args.dump() << " did not answer";
      static std::vector<std::shared_ptr<std::future<HttpReply>>> abandoned;
      abandoned.push_back(reply);
      return std::nullopt;
    }
    return reply->get();
  }

  int64_t transactions() {
    return *db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transactions WHERE kind = 'regular'");
  }
};

TEST_F(ImportRefusals, WhatIsNoStatementFileIsRefusedAtOnceWithItsMessage) {
  const std::string fifo = bridge.dir().file("statement.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = bridge.dir().file("March");
  std::filesystem::create_directory(folder);
  // Sparse: its size is read, never its bytes.
  const std::string huge = bridge.dir().file("huge.csv");
  {
    const int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{257} * 1024 * 1024), 0);
    ::close(fd);
  }
  const std::string notAFile = "this is not a file that can be imported";
  const std::string tooLarge = "this file is larger than 256 MiB and cannot be imported";
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"a device that never ends", "/dev/zero", notAFile},
      {"a FIFO without a writer", fifo, notAFile},
      {"a folder", folder, notAFile},
      {"a 257 MiB file", huge, tooLarge},
  };
  const int64_t before = transactions();
  for (const auto& c : cases) {
    const std::pair<std::string, Json> calls[] = {
        {"FileFormat", Json::array({c.path})},
        {"Autodetect", Json::array({c.path, mapping()})},
        {"Preview", Json::array({account, c.path, mapping()})},
        {"Commit", Json::array({account, c.path})},
    };
    for (const auto& [method, args] : calls) {
      const auto reply = callInTime(method, args);
      ASSERT_TRUE(reply) << c.name;
      EXPECT_EQ(reply->status, 200) << c.name << " " << method;
      EXPECT_EQ(reply->body, (Json{{"ok", false}, {"error", c.message}, {"kind", "public"}}))
          << c.name << " " << method;
    }
  }
  EXPECT_EQ(transactions(), before);
}

// A statement `columns` cells wide: a header, then one row a day whose cells are `fill(column,
// day)`.
template <typename Fill>
std::string wideStatement(int columns, int days, Fill fill) {
  std::string text;
  for (int day = 0; day <= days; ++day) {
    for (int column = 1; column <= columns; ++column) {
      text +=
          (column > 1 ? "," : "") + (day == 0 ? "C" + std::to_string(column) : fill(column, day));
    }
    text += "\n";
  }
  return text;
}

std::string dateOf(int day) {
  return "2024-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
}

TEST_F(ImportRefusals, AStatementThousandsOfColumnsWideIsDetectedFromItsFirstColumns) {
  constexpr int kColumns = 5000;
  // Thousands of numeric columns after the statement's own three, which the amount-pair search
  // would otherwise compare with each other.
  const std::string wide = bridge.dir().file("wide.csv");
  std::ofstream(wide, std::ios::binary) << wideStatement(kColumns, 40, [](int column, int day) {
    switch (column) {
      case 1:
        return dateOf(day % 28 + 1);
      case 2:
        return "Shop " + std::to_string(day);
      case 3:
        return "-" + std::to_string(day) + ".50";
      default:
        return std::string(day % 2 == 0 ? "1.25" : "0");
    }
  });
  Json given = mapping();
  given["col_date"] = 0;
  given["col_amount"] = nullptr;
  const auto detected = callInTime("Autodetect", Json::array({wide, given}));
  ASSERT_TRUE(detected);
  ASSERT_EQ(detected->body.value("ok", false), true) << detected->text.substr(0, 300);
  const Json& found = detected->body["result"];
  EXPECT_EQ(found["col_date"], 1);
  EXPECT_EQ(found["col_description"], 2);
  EXPECT_EQ(found["col_amount"], 3);
  const auto preview = callInTime("Preview", Json::array({account, wide, mapping()}));
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->body.value("ok", false), true) << preview->text.substr(0, 300);

  // Dates that only the 100th column holds are not looked for.
  const std::string late = bridge.dir().file("late.csv");
  std::ofstream(late, std::ios::binary) << wideStatement(kColumns, 20, [](int column, int day) {
    return column == 100 ? dateOf(day) : column == 3 ? std::string("-1.50") : std::string("x");
  });
  const auto lateDate = callInTime("Autodetect", Json::array({late, given}));
  ASSERT_TRUE(lateDate);
  EXPECT_EQ(lateDate->body.value("ok", false), true) << lateDate->text.substr(0, 300);
  EXPECT_EQ(lateDate->body["result"]["col_date"], 0);
}

}  // namespace
}  // namespace fernbook
