/*
 * Pins down which rate documents the parser accepts and what it makes of them. Many cases take the
 * stub's valid document and swap one piece of its text, so that the outcome can be put down to
 * that piece. Accepted and rejected cases meet at the limits, such as 150 rates against 149. The
 * last test checks the seed table by its date, its size and a few rates.
 */
#include "fxsync/parse.h"

#include <gtest/gtest.h>

#include "fxsync/seed.h"
#include "support/vendor_stub.h"

namespace fernbook::fxsync {
namespace {

using testing::VendorStub;

// A valid document with one piece replaced: `from` must occur in the valid text.
std::string withReplaced(const std::string& from, const std::string& to) {
  std::string doc = VendorStub::ratesBody("2026-09-30");
  const auto at = doc.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // Replaces the first occurrence only. The check above does not stop the test, but with a missing
  // piece replace throws std::out_of_range, so no unchanged document is returned.
  return doc.replace(at, from.size(), to);
}

TEST(ParseRates, AcceptsAValidDocumentWithLowerCasedCodes) {
  // One code is wholly and one partly in upper case; both must come out in lower case.
  auto parsed = parse(withReplaced(R"("eur":0.9,"gbp")", R"("EUR":0.9,"Gbp")"));
  ASSERT_TRUE(parsed.ok()) << parsed.error().text();
  EXPECT_EQ(parsed->Date, "2026-09-30");
  EXPECT_EQ(parsed->Rates.size(), 150u);
  EXPECT_EQ(parsed->Rates.at("eur"), 0.9);
  EXPECT_EQ(parsed->Rates.at("gbp"), 0.75);
  EXPECT_FALSE(parsed->Rates.contains("EUR"));
  // The parser leaves the fetch time empty; a refresh fills it from its clock.
  EXPECT_EQ(parsed->FetchedAt, "");
}

TEST(ParseRates, AcceptsTheEdgesOfEachRule) {
  // 4.9e-324 is read as the smallest positive double and 1.7e308 lies just below the largest,
  // about 1.8e308, so both are finite and above zero. 2026-13-45 passes because the date is held
  // to its shape, not to the calendar.
  const struct Case {
    const char* name;
    std::string doc;
  } cases[] = {
      {"exactly 150 rates", VendorStub::ratesBody("2026-09-30", 150)},
      {"a date the calendar lacks", VendorStub::ratesBody("2026-13-45")},
      {"unknown keys beside the known ones", withReplaced(R"("base")", R"("fetchedAt":1,"base")")},
      {"a very small rate", withReplaced(R"("eur":0.9)", R"("eur":4.9e-324)")},
      {"a very large rate", withReplaced(R"("eur":0.9)", R"("eur":1.7e308)")},
      {"white space around the object", " \n" + VendorStub::ratesBody("2026-09-30") + "\n "},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(parse(c.doc).ok()) << c.name;
  }
}

TEST(ParseRates, RejectsEveryBrokenRule) {
  // 1e400 is beyond the range of a double, and -0.0 compares equal to 0, so it is not above zero.
  // The non-ASCII date starts with a full-width 2, which takes three bytes in UTF-8.
  const struct Case {
    const char* name;
    std::string doc;
  } cases[] = {
      {"not JSON", "<html>rates</html>"},
      {"empty body", ""},
      {"an array", "[" + VendorStub::ratesBody("2026-09-30") + "]"},
      {"a second value after the object", VendorStub::ratesBody("2026-09-30") + " {}"},
      {"base in upper case", withReplaced(R"("base":"usd")", R"("base":"USD")")},
      {"another base", withReplaced(R"("base":"usd")", R"("base":"eur")")},
      {"no base", withReplaced(R"("base":"usd",)", "")},
      {"base not a text", withReplaced(R"("base":"usd")", R"("base":1)")},
      {"date without zero fill", VendorStub::ratesBody("2026-1-5")},
      {"date with slashes", VendorStub::ratesBody("2026/09/30")},
      {"date with a time", VendorStub::ratesBody("2026-09-30T00:00")},
      {"date with non-ASCII digits", VendorStub::ratesBody("２026-09-30")},
      {"date not a text", withReplaced(R"("date":"2026-09-30")", R"("date":20260930)")},
      {"no date", withReplaced(R"("date":"2026-09-30",)", "")},
      {"149 rates", VendorStub::ratesBody("2026-09-30", 149)},
      {"rates not an object", R"({"date":"2026-09-30","base":"usd","rates":[1,2,3]})"},
      {"no rates", R"({"date":"2026-09-30","base":"usd"})"},
      {"a rate of 0", withReplaced(R"("eur":0.9)", R"("eur":0)")},
      {"a negative rate", withReplaced(R"("eur":0.9)", R"("eur":-0.9)")},
      {"a rate of -0", withReplaced(R"("eur":0.9)", R"("eur":-0.0)")},
      {"a rate as text", withReplaced(R"("eur":0.9)", R"("eur":"0.9")")},
      {"a null rate", withReplaced(R"("eur":0.9)", R"("eur":null)")},
      {"a rate out of range", withReplaced(R"("eur":0.9)", R"("eur":1e400)")},
      {"a NaN rate", withReplaced(R"("eur":0.9)", R"("eur":NaN)")},
  };
  for (const auto& c : cases) {
    auto parsed = parse(c.doc);
    ASSERT_FALSE(parsed.ok()) << c.name;
    // Spelled out rather than taken from kInvalidRates, so a change of the constant's text fails
    // here.
    EXPECT_EQ(parsed.error().text(), "invalid rates response") << c.name;
  }
}

TEST(Seed, IsTheShippedTableWithoutFetchTime) {
  // The qualifier is needed: the new variable hides the function of the same name within its own
  // initializer.
  const model::FxSnapshot seed = fxsync::seed();
  EXPECT_EQ(seed.Date, "2026-09-29");
  EXPECT_EQ(seed.Rates.size(), 339u);
  EXPECT_EQ(seed.FetchedAt, "");
  EXPECT_EQ(seed.Rates.at("usd"), 1);
  EXPECT_EQ(seed.Rates.at("eur"), 0.88022588);
  EXPECT_EQ(seed.Rates.at("btc"), 1.2017405e-05);
}

}  // namespace
}  // namespace fernbook::fxsync
