/*
 * Pins the JSON form of the model records in both directions. Encoding writes every key and uses
 * null for what is absent, while decoding fills in defaults for missing keys but throws on a value
 * of the wrong type.
 */
#include <gtest/gtest.h>

#include "model/records.h"

namespace fernbook::model {
namespace {

TEST(RecordsJson, AbsentOptionalsAreNullAndEveryKeyIsPresent) {
  Category top{"c_1", "ws_1", std::nullopt, "Food", "#7aa89a", false};
  EXPECT_EQ(
      encode(top).dump(),
      R"({"color":"#7aa89a","id":"c_1","name":"Food","parent_id":null,"profile_id":"ws_1","system_other":false})");

  Transaction t;
  t.ID = "t_1";
  t.Kind = "regular";
  const Json j = encode(t);
  for (const char* key : {"category_id", "party", "transfer_id", "parent_transaction_id"}) {
    EXPECT_TRUE(j.at(key).is_null()) << key;
  }
  // The exact count catches a key that is added or dropped; reviewed was never set above, so true
  // is its default.
  EXPECT_EQ(j.size(), 12u);
  EXPECT_EQ(j.at("reviewed"), true);
}

TEST(RecordsJson, EmptyListsAreNull) {
  // A list of records turns into null when empty, whereas encodeList keeps an empty array.
  EXPECT_TRUE(encode(std::vector<Profile>{}).is_null());
  EXPECT_EQ(encodeList(std::vector<std::string>{}).dump(), "[]");
}

TEST(RecordsJson, DecodingIsStrictAboutTypesButLenientAboutMissingKeys) {
  const auto parsed = decode<Account>(Json::parse(R"({"name":"Cash","starting_balance":12})"));
  EXPECT_EQ(parsed.Name, "Cash");
  EXPECT_DOUBLE_EQ(parsed.StartingBalance, 12);
  EXPECT_EQ(parsed.Currency, "");

  struct Case {
    const char* json;
  };
  // No value is converted: 1 is not a boolean, 1.5 is not an integer and a quoted number stays a
  // string.
  const Case bad[] = {
      {R"({"name": 5})"},
      {R"({"starting_balance": "12"})"},
      {R"({"archived": 1})"},
      {R"({"sort_order": 1.5})"},
      {R"([])"},
  };
  for (const auto& c : bad) {
    EXPECT_THROW(decode<Account>(Json::parse(c.json)), JsonTypeError) << c.json;
  }
}

TEST(RecordsJson, NonFiniteNumbersAreSentAsNull) {
  Asset a;
  // JSON has no notation for infinity.
  a.Value = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(encode(a).at("value").is_null());
}

}  // namespace
}  // namespace fernbook::model
