// Hostile and damaged rate documents: the parser must answer with its error (or, for a damaged
// document that is still valid, a table that keeps every rule) and never crash or hang.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fxsync/parse.h"
#include "support/vendor_stub.h"

namespace fernbook::fxsync {
namespace {

using testing::VendorStub;

// The rules an accepted table must keep even when its text was damaged. The isfinite check is
// needed beside rate > 0, because positive infinity would pass the comparison alone.
void expectSound(const model::FxSnapshot& snapshot) {
  EXPECT_GE(snapshot.Rates.size(), 1u);
  for (const auto& [code, rate] : snapshot.Rates) {
    EXPECT_TRUE(std::isfinite(rate) && rate > 0) << code;
    for (char c : code) {
      EXPECT_FALSE(c >= 'A' && c <= 'Z') << code;
    }
  }
}

// The step 1 + n / 32 uses whole numbers: 1 byte up to length 31, 2 from 32, 11 at 320. The loop
// ends before doc.size(), so the complete document is never tried.
TEST(ParseRatesRobustness, EveryTruncationIsRejected) {
  const std::string doc = VendorStub::ratesBody("2026-09-30");
  // Every cut in the head, where the keys are, then ever sparser through the rates.
  for (size_t n = 0; n < doc.size(); n += 1 + n / 32) {
    ASSERT_FALSE(parse(doc.substr(0, n)).ok()) << "first " << n << " bytes";
  }
}

TEST(ParseRatesRobustness, HostileTextsAreRejected) {
  const std::string valid = VendorStub::ratesBody("2026-09-30");
  const std::string head = R"({"date":"2026-09-30","base":"usd","rates":{"eur":)";
  // A parser that recursed once per bracket without a limit could run out of stack here.
  const std::string deep(50000, '[');
  const struct Case {
    const char* name;
    // A std::string, since one case carries a NUL byte, at which a C string would end.
    std::string doc;
  } cases[] = {
      {"NaN", head + "NaN}}"},
      {"Infinity", head + "Infinity}}"},
      {"negative infinity", head + "-Infinity}}"},
      {"exponent overflow", head + "1e999999999999}}"},
      {"integer of 400 digits", head + "1" + std::string(400, '0') + "}}"},
      {"hex number", head + "0x10}}"},
      {"leading plus", head + "+1}}"},
      {"nested objects as a rate", head + R"({"a":{"b":[1,2,{"c":null}]}}}})"},
      {"deep nesting", deep},
      {"deep nesting in an unknown key", R"({"x":)" + deep},
      {"invalid UTF-8 in a key",
       R"({"date":"2026-09-30","base":"usd","rates":{")" + std::string("\xff\xfe") + R"(":1}})"},
      {"a NUL byte inside", valid.substr(0, 20) + std::string(1, '\0') + valid.substr(20)},
      {"only a number", "1.5"},
      {"only null", "null"},
      {"only a text", R"("usd")"},
      {"rates as a number", R"({"date":"2026-09-30","base":"usd","rates":150})"},
      {"base as an object", R"({"date":"2026-09-30","base":{"usd":1},"rates":{}})"},
      {"date as an array", R"({"date":["2026-09-30"],"base":"usd","rates":{}})"},
  };
  for (const auto& c : cases) {
    auto parsed = parse(c.doc);
    ASSERT_FALSE(parsed.ok()) << c.name;
    EXPECT_EQ(parsed.error().text(), kInvalidRates) << c.name;
  }
}

TEST(ParseRatesRobustness, RandomDamageNeverBreaksTheRules) {
  // The parser asks for at least 150 rates; ten more let a document lose a few entries and still
  // be accepted, so that expectSound gets something to check.
  const std::string valid = VendorStub::ratesBody("2026-09-30", 160);
  std::mt19937 random(20260929);  // fixed seed: the same inputs on every run
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 1000; ++round) {
    std::string doc = valid;
    // Between 1 and 4 edits: round 0 makes 1, round 3 makes 4, round 4 starts again at 1.
    const int edits = 1 + round % 4;
    for (int e = 0; e < edits; ++e) {
      // Built anew for each edit because the length changes. The upper bound needs a text that is
      // not empty, which the refill at the end of each edit ensures.
      std::uniform_int_distribution<size_t> at(0, doc.size() - 1);
      const size_t pos = at(random);
      switch (random() % 3) {
        case 0:
          doc[pos] = static_cast<char>(byte(random));
          break;
        case 1:
          // erase stops at the end of the text, so a count that reaches past it is harmless.
          doc.erase(pos, 1 + random() % 8);
          break;
        default:
          doc.insert(pos, doc.substr(at(random) % doc.size(), 1 + random() % 8));
      }
      if (doc.empty()) {
        doc = "{";
      }
    }
    auto parsed = parse(doc);
    // Damage may or may not leave a valid document, so a rejection is a correct answer too and
    // needs no check.
    if (parsed.ok()) {
      expectSound(*parsed);
    }
  }
}

}  // namespace
}  // namespace fernbook::fxsync
