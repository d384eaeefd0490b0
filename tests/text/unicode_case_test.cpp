#include "text/unicode_case.h"

#include <gtest/gtest.h>

#include "text/ascii.h"

namespace fernbook::text {
namespace {

TEST(LowerUnicode, FullMappingOfTheRootLocale) {
  const struct Case {
    const char* text;
    const char* lowered;
  } cases[] = {
      {"", ""},
      {"Corner MARKET 12", "corner market 12"},
      {"ÉCOLE", "école"},
      {"Đurđevac", "đurđevac"},
      {"ΟΔΟΣ", "οδος"},          // a final sigma takes its final form
      {"İstanbul", "i̇stanbul"},  // a dotted capital I keeps its dot as a combining mark
      {"Straße", "straße"},
      {"МОСКВА", "москва"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lowerUnicode(c.text), c.lowered) << c.text;
  }
}

TEST(LowerUnicode, AsciiShortcutMatchesTheUnicodePath) {
  std::string all;
  for (int c = 1; c < 0x80; ++c) {
    all.push_back(static_cast<char>(c));
  }
  ASSERT_TRUE(isAscii(all));
  // A non-ASCII letter at the end sends the text down the Unicode path.
  EXPECT_EQ(lowerUnicode(all + "É"), lowerAscii(all) + "é");
  EXPECT_EQ(lowerUnicode(all), lowerAscii(all));
  EXPECT_FALSE(isAscii("caf\xc3\xa9"));
}

}  // namespace
}  // namespace fernbook::text
