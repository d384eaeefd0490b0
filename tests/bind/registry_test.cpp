/*
 * Drives the operation registry through two small services: methods registered under a service and
 * method name are called with JSON arguments, and the tests check what comes back. Sample covers
 * the conversion of arguments and results and the wording of refused calls. Ledger covers the
 * change messages that follow a successful write, which reach both a listener and the caller's out
 * parameter. The last test reads the registered operations back by index, so the order of the add
 * calls in both services matters.
 */
#include "bind/registry.h"

#include <gtest/gtest.h>

#include <set>

#include "model/records.h"

namespace fernbook::bind {
namespace {

using model::Json;

// A small service with the parameter and result shapes the real ones use.
class Sample {
 public:
  // Repeats the name in a loop, so "ab" with 2 gives "abab"; a count of zero or less gives an
  // empty string.
  Result<std::string> greet(const std::string& name, int64_t times) {
    std::string out;
    for (int64_t i = 0; i < times; ++i)
      out += name;
    return out;
  }
  Result<void> fail(bool publicly) {
    if (publicly)
      return Error::makePublic("nothing to do");
    return Error("database is locked");
  }
  std::string version() const { return "1.0"; }
  // Writes the note into the color, so the caller can tell a null argument, which comes back as
  // "none", from a given text.
  Result<model::Profile> echo(const model::Profile& p, const std::optional<std::string>& note) {
    model::Profile out = p;
    out.Color = note.value_or("none");
    return out;
  }

  // The listed names pair with the C++ parameters by position. Adding or moving an entry here
  // shifts the indexes the last test uses.
  void registerOperations(Registry& r) {
    r.add("Sample", "Greet", this, &Sample::greet, {"name", "times"}, reads);
    r.add("Sample", "Fail", this, &Sample::fail, {"publicly"}, reads);
    r.add("Sample", "Version", this, &Sample::version, {}, reads);
    r.add("Sample", "Echo", this, &Sample::echo, {"profile", "note"}, reads);
  }
};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { sample_.registerOperations(registry_); }
  // Declared before the registry that is given its address, so it is destroyed after it.
  Sample sample_;
  Registry registry_;
};

TEST_F(RegistryTest, ConvertsArgumentsAndResults) {
  EXPECT_EQ(*registry_.call("Sample", "Greet", Json::array({"ab", 2})), "abab");
  EXPECT_EQ(*registry_.call("Sample", "Version", Json::array()), "1.0");
  // The profile carries just two of its fields, and the null stands for an absent note.
  auto echoed =
      registry_.call("Sample", "Echo", Json::parse(R"([{"id":"ws_1","name":"A"}, null])"));
  ASSERT_TRUE(echoed.ok());
  EXPECT_EQ((*echoed)["name"], "A");
  EXPECT_EQ((*echoed)["color"], "none");
}

TEST_F(RegistryTest, OperationFailuresAreErrorsNotBadRequests) {
  auto failed = registry_.call("Sample", "Fail", Json::array({true}));
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().publicMessage(), "nothing to do");
}

TEST_F(RegistryTest, UndispatchableCallsAreBadRequests) {
  struct Case {
    const char* service;
    const char* method;
    Json args;
    const char* message;
  };
  // Argument positions in the messages count from 1. The string "2" is not converted to an
  // integer, and 2.5 is refused rather than cut to 2.
  const Case cases[] = {
      {"Nope", "Greet", Json::array(), "unknown service \"Nope\""},
      {"Sample", "Nope", Json::array(), "unknown method \"Nope\" of service \"Sample\""},
      {"Sample", "Greet", Json::array({"a"}), "Sample.Greet takes 2 argument(s), got 1"},
      {"Sample", "Greet", Json::array({"a", "2"}),
       "argument 2 of Sample.Greet: expected an integer, got string"},
      {"Sample", "Greet", Json::array({"a", 2.5}),
       "argument 2 of Sample.Greet: expected an integer, got number"},
      {"Sample", "Echo", Json::parse(R"([{"name": 3}, null])"),
       "argument 1 of Sample.Echo: field name: expected a string, got number"},
      {"Sample", "Greet", Json::object(), "the arguments must be a JSON array"},
  };
  for (const auto& c : cases) {
    auto answer = registry_.call(c.service, c.method, c.args);
    // An ASSERT ends the whole test here, because the checks below read an error that a successful
    // answer would not hold.
    ASSERT_FALSE(answer.ok()) << "no BadRequest for " << c.message;
    EXPECT_EQ(answer.error().kind(), apperror::Kind::BadRequest) << c.message;
    EXPECT_EQ(answer.error().text(), c.message);
  }
}

TEST_F(RegistryTest, SecondRegistrationUnderOneNameIsReported) {
  EXPECT_TRUE(registry_.duplicates().empty());
  // SetUp has already registered this name, so this second add is the one reported.
  registry_.add("Sample", "Greet", &sample_, &Sample::greet, {"name", "times"}, reads);
  EXPECT_EQ(registry_.duplicates(), std::vector<std::string>{"Sample.Greet"});
}

// Writes of each way a call can name its profile, and ones that announce nothing.
class Ledger {
 public:
  Result<model::Account> rename(const model::Account& account) { return account; }
  Result<void> clear(const std::string& /*profileId*/, int64_t /*year*/) { return {}; }
  // The argument is a bare id, so the profile can come from the returned record alone: "t_1" gives
  // "ws_3".
  Result<model::Transaction> move(const std::string& id) {
    model::Transaction t;
    t.ID = id;
    t.ProfileId = "ws_3";
    return t;
  }
  // Registered twice, as the write Drop and the read Peek, which shows that announcing depends on
  // the declared access and not on the method.
  Result<void> drop(const std::string& /*id*/) { return {}; }
  Result<void> refuse(const std::string& /*id*/) { return Error::makePublic("not now"); }
  Result<void> repoint(const std::string& /*dir*/) { return {}; }

  void registerOperations(Registry& r) {
    r.add("Ledger", "Rename", this, &Ledger::rename, {"account"}, writes(Family::Accounts));
    r.add("Ledger", "Clear", this, &Ledger::clear, {"profileId", "year"},
          writes(Family::Budgets, Family::Planned));
    r.add("Ledger", "Move", this, &Ledger::move, {"id"}, writes(Family::Transactions));
    r.add("Ledger", "Drop", this, &Ledger::drop, {"id"},
          writes(Family::Transactions, Family::Accounts), "Gone for good.");
    r.add("Ledger", "Refuse", this, &Ledger::refuse, {"id"}, writes(Family::Transactions));
    // A write with no families: it counts as a write but announces nothing.
    r.add("Ledger", "Repoint", this, &Ledger::repoint, {"dir"}, writes());
    r.add("Ledger", "Peek", this, &Ledger::drop, {"id"}, reads);
  }
};

TEST(RegistryChanges, ASuccessfulWriteAnnouncesItsFamiliesAndTheProfileItNames) {
  Ledger ledger;
  Registry registry;
  ledger.registerOperations(registry);
  std::vector<Json> heard;
  registry.announceChangesTo([&](const Json& change) { heard.push_back(change); });

  struct Case {
    const char* method;
    Json args;
    Json families;  // null: nothing announced
    const char* profile;
  };
  // Braces around one string make a JSON array, so {"accounts"} is a list of one family, while
  // nullptr makes a JSON null.
  const Case cases[] = {
      {"Rename", Json::array({{{"id", "a_1"}, {"profile_id", "ws_1"}}}), {"accounts"}, "ws_1"},
      {"Clear", Json::array({"ws_2", 2026}), {"budgets", "planned"}, "ws_2"},
      {"Move", Json::array({"t_1"}), {"transactions"}, "ws_3"},
      {"Drop", Json::array({"t_1"}), {"accounts", "transactions"}, nullptr},
      {"Refuse", Json::array({"t_1"}), nullptr, nullptr},
      {"Repoint", Json::array({"/data"}), nullptr, nullptr},
      {"Peek", Json::array({"t_1"}), nullptr, nullptr},
  };
  // Kept outside the loop so that ids are compared across all the cases.
  std::set<std::string> ids;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Emptied for each case, so that a size of 1 below counts this call's message alone.
    heard.clear();
    Json change;
    (void)registry.call("Ledger", c.method, c.args, &change);
    if (c.families.is_null()) {
      EXPECT_TRUE(heard.empty());
      EXPECT_TRUE(change.is_null());
      continue;
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], change);
    // Drop is registered with Transactions first, yet "accounts" is expected first: the order
    // given to writes() is not kept.
    EXPECT_EQ(change.at("families"), c.families);
    if (c.profile == nullptr) {
      // With no profile to name, the key is left out rather than set to null.
      EXPECT_FALSE(change.contains("profile")) << change.dump();
    } else {
      EXPECT_EQ(change.value("profile", ""), c.profile);
    }
    const std::string id = change.at("id");
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(id.rfind("chg_", 0), 0u) << id;
    EXPECT_TRUE(ids.insert(id).second) << "the id " << id << " was announced before";
  }
}

TEST(RegistryOperations, AreDescribedInTheOrderRegistered) {
  Sample sample;
  Ledger ledger;
  Registry registry;
  sample.registerOperations(registry);
  ledger.registerOperations(registry);
  const auto ops = registry.operations();
  // Four operations from Sample take indexes 0 to 3 and seven from Ledger take 4 to 10, so Drop is
  // 4 + 3 = 7. The ASSERT guards the indexing below.
  ASSERT_EQ(ops.size(), 11u);
  EXPECT_EQ(ops[0].service + "." + ops[0].method, "Sample.Greet");
  EXPECT_EQ(ops[10].service + "." + ops[10].method, "Ledger.Peek");

  const Operation& greet = ops[0];
  EXPECT_EQ(greet.params, (std::vector<std::string>{"name", "times"}));
  EXPECT_FALSE(greet.access.isWrite());
  ASSERT_EQ(greet.signature.params.size(), 2u);
  EXPECT_EQ(greet.signature.params[0].kind, model::Shape::Kind::Text);
  EXPECT_EQ(greet.signature.params[1].kind, model::Shape::Kind::Number);
  EXPECT_EQ(greet.signature.answer.kind, model::Shape::Kind::Text);

  const Operation& echo = ops[3];
  EXPECT_EQ(echo.signature.params[0].record().name, "Profile");
  EXPECT_EQ(echo.signature.params[1].kind, model::Shape::Kind::Optional);
  EXPECT_EQ(echo.signature.answer.record().name, "Profile");
  EXPECT_EQ(ops[1].signature.answer.kind, model::Shape::Kind::Null);  // Result<void>

  const Operation& drop = ops[7];
  EXPECT_EQ(drop.doc, "Gone for good.");
  EXPECT_TRUE(drop.access.isWrite());
  EXPECT_EQ(drop.access.families(), (std::vector<Family>{Family::Accounts, Family::Transactions}));
  EXPECT_TRUE(ops[9].access.isWrite());  // Repoint: a write that changes nothing the page reads
  EXPECT_FALSE(ops[9].access.announces());
}

}  // namespace
}  // namespace fernbook::bind
