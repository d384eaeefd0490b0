/*
 * Registers the methods of a small service by name and calls them through the registry with JSON
 * arguments. The registry converts the arguments to the parameters of the C++ method and its
 * result back to JSON. A call that cannot be dispatched is answered with a BadRequest, whereas an
 * error returned by the method itself reaches the caller with its own message.
 */
#include "bind/registry.h"

#include <gtest/gtest.h>

#include "model/records.h"

namespace fernbook::bind {
namespace {

using model::Json;

// A small service with the parameter and result shapes the real ones use.
class Sample {
 public:
  Result<std::string> greet(const std::string& name, int64_t times) {
    std::string out;
    for (int64_t i = 0; i < times; ++i)
      out += name;
    return out;
  }
  // Fails either way; the flag only chooses between an error with a public message and a plain
  // one.
  Result<void> fail(bool publicly) {
    if (publicly)
      return Error::makePublic("nothing to do");
    return Error("database is locked");
  }
  std::string version() const { return "1.0"; }
  Result<model::Profile> echo(const model::Profile& p, const std::optional<std::string>& note) {
    model::Profile out = p;
    // Makes the optional visible in the result: "none" proves that no note arrived.
    out.Color = note.value_or("none");
    return out;
  }

  // The registry is given a pointer to this object, which must therefore outlive the calls. The
  // fixture declares sample_ before registry_, so it is destroyed after it.
  void registerOperations(Registry& r) {
    r.add("Sample", "Greet", this, &Sample::greet);
    r.add("Sample", "Fail", this, &Sample::fail);
    r.add("Sample", "Version", this, &Sample::version);
    r.add("Sample", "Echo", this, &Sample::echo);
  }
};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { sample_.registerOperations(registry_); }
  Sample sample_;
  Registry registry_;
};

TEST_F(RegistryTest, ConvertsArgumentsAndResults) {
  EXPECT_EQ(*registry_.call("Sample", "Greet", Json::array({"ab", 2})), "abab");
  EXPECT_EQ(*registry_.call("Sample", "Version", Json::array()), "1.0");
  // The profile leaves out its color and the note is null. Both are accepted, and null arrives as
  // an empty optional.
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
  // Arguments are numbered from 1 in the messages. Nothing is coerced: the text "2" is not read as
  // a number and 2.5 is not cut to 2. For a record the message also names the field.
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
    ASSERT_FALSE(answer.ok()) << "no BadRequest for " << c.message;
    EXPECT_EQ(answer.error().kind(), apperror::Kind::BadRequest) << c.message;
    EXPECT_EQ(answer.error().text(), c.message);
  }
}

TEST_F(RegistryTest, SecondRegistrationUnderOneNameIsReported) {
  EXPECT_TRUE(registry_.duplicates().empty());
  // SetUp has already registered this name once. The second add does not fail; it is recorded for
  // the caller to look up.
  registry_.add("Sample", "Greet", &sample_, &Sample::greet);
  EXPECT_EQ(registry_.duplicates(), std::vector<std::string>{"Sample.Greet"});
}

}  // namespace
}  // namespace fernbook::bind
