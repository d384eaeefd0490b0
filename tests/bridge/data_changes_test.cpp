// The changes the bridge announces after writes, as the page receives them: with the write's
// answer and as the event "data:changed" on every stream, the same change both ways.
#include <gtest/gtest.h>

#include <fstream>

#include "support/bridge_fixture.h"
#include "support/import_form_defaults.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::Json;
using Wait = bridge::EventHub::Subscription::Wait;

// The events a stream received, as named JSON values, until it stays quiet for a moment.
std::vector<std::pair<std::string, Json>> drain(bridge::EventHub::Subscription& events) {
  // Events keep the order of arrival, and the pair holds the name apart from the parsed data
  // because one stream carries several kinds of event.
  std::vector<std::pair<std::string, Json>> out;
  bridge::Event event;
  // Each event starts a new wait of 300 ms, so a long run is read to its end. Any answer other
  // than Event ends the loop, and so every drain costs at least that one last wait.
  while (events.next(300ms, event) == Wait::Event) {
    out.emplace_back(event.name, Json::parse(event.data));
  }
  return out;
}

// Keeps order and repeats, so that a change announced twice shows up as two entries and fails the
// comparisons below.
std::vector<Json> changesIn(const std::vector<std::pair<std::string, Json>>& events) {
  std::vector<Json> out;
  for (const auto& [name, data] : events) {
    if (name == "data:changed") {
      out.push_back(data);
    }
  }
  return out;
}

class DataChanges : public ::testing::Test {
 protected:
  // The stream is opened after onboarding, so the changes of onboarding's own writes are not among
  // the events a test counts.
  void SetUp() override {
    const auto first = testing::onboard(bridge);
    profile = first.profile;
    account = first.account;
    events = bridge.host().hub().subscribe();
  }

  // The account is a parameter so that a test can also name one that does not exist.
  Json spend(const std::string& in) {
    return Json::array({{{"profile_id", profile},
                         {"account_id", in},
                         {"date", "2026-03-02"},
                         {"amount", -12.5},
                         {"description", "Lunch"}}});
  }

  // Members are destroyed in reverse order, so the subscription is let go before the bridge whose
  // hub gave it.
  Bridge bridge;
  std::string profile;
  std::string account;
  std::shared_ptr<bridge::EventHub::Subscription> events;
};

TEST_F(DataChanges, AWriteAnswersWithItsChangeAndEveryStreamHearsTheSame) {
  const auto reply = bridge.call("Transactions", "Create", spend(account));
  ASSERT_EQ(reply.status, 200) << reply.text;
  const Json& changed = reply.body.at("changed");
  EXPECT_EQ(changed.at("families"), Json::array({"transactions"}));
  EXPECT_EQ(changed.at("profile"), profile);
  // Comparing the whole list proves two things at once: there was exactly one change, and its JSON
  // equals the one in the answer.
  EXPECT_EQ(changesIn(drain(*events)), std::vector<Json>{changed});
}

TEST_F(DataChanges, ReadsAndFailedWritesAnnounceNothing) {
  struct Case {
    const char* service;
    const char* method;
    Json args;
  };
  // The last two are the failing writes: an account that does not exist, and a number in place of
  // a string id.
  const Case cases[] = {
      {"Accounts", "ListByProfile", Json::array({profile})},
      // Storing the month's carried-forward budgets changes no answer.
      {"BudgetView", "View", Json::array({profile, 2026, 3})},
      {"Transactions", "Create", spend("a_missing")},
      {"Transactions", "Delete", Json::array({42})},
  };
  for (const auto& c : cases) {
    const auto reply = bridge.call(c.service, c.method, c.args);
    EXPECT_FALSE(reply.body.contains("changed")) << c.service << "." << c.method;
  }
  // One drain after the loop covers all four calls.
  EXPECT_EQ(changesIn(drain(*events)), std::vector<Json>{});
}

TEST_F(DataChanges, AStatementImportAnnouncesOnceWhenAllOfItIsIn) {
  bridge.ok("CsvImport", "SaveConfig",
            Json::array({model::encode(testing::signedAmountMapping(account))}));
  const std::string path = bridge.dir().file("statement.csv");
  {
    // The inner scope closes the stream, so the whole file is written before Commit reads it.
    std::ofstream out(path, std::ios::binary);
    out << "date,description,amount\n";
    for (int i = 0; i < 600; ++i) {
      // Days run from 10 to 27, so they are two digits and valid in April; row 0 is -1.5 and row
      // 599 is -600.5.
      out << "2026-04-" << (10 + i % 18) << ",Row " << i << ",-" << i + 1 << ".5\n";
    }
  }
  (void)drain(*events);  // the mapping's own change

  const auto reply = bridge.call("CsvImport", "Commit", Json::array({account, path}));
  ASSERT_EQ(reply.status, 200) << reply.text;
  const auto heard = drain(*events);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().first, "data:changed");
  EXPECT_EQ(heard.back().second, reply.body.at("changed"));
  EXPECT_EQ(changesIn(heard).size(), 1u);
  EXPECT_GT(heard.size(), 1u) << "no import:progress before the change";
}

}  // namespace
}  // namespace fernbook
