#include "suggestion/description_tokens.h"

#include <gtest/gtest.h>

namespace fernbook {
namespace {

using suggestion::descriptionTokens;
using suggestion::TokenSet;

TEST(DescriptionTokens, NormaliseSplitAndDropNumbers) {
  struct Case {
    const char* text;
    TokenSet tokens;
  };
  const Case cases[] = {
      // Accents go, "đ" (and its capital) becomes "d", the number is dropped.
      {"Café Đurđevac 123", {"cafe", "durdevac"}},
      // A field with a digit anywhere goes as a whole; the rest stays, however short.
      {"abc123 R2D2 2x4 a", {"a"}},
      {"LIDL store 4711", {"lidl", "store"}},
      {"lidl Lidl LIDL", {"lidl"}},
      // Runs of separators give no empty words; anything but letters and digits separates.
      {"Fish, chips & peas!!!--now", {"fish", "chips", "peas", "now"}},
      {"e-mail_order/2024", {"e", "mail", "order"}},
      {"", {}},
      {"  ...  \t ", {}},
      // Decomposed accents, and letters with marks of their own.
      {"Cafe\u0301 Ångström naïve", {"cafe", "angstrom", "naive"}},
      // Full case mapping: the dotted capital I lower-cases to i and a combining dot, which
      // goes with the marks; a final capital sigma becomes the final form.
      {"İSTANBUL ΟΔΟΣ", {"istanbul", "οδος"}},
      // Other scripts are letters too; a decimal digit of any script drops its word.
      {"Москва КАФЕ", {"москва", "кафе"}},
      {"東京 ラーメン", {"東京", "ラーメン"}},
      {"قهوة ٣قهوة", {"قهوة"}},
      // A superscript two is a number but not a decimal digit: it only separates.
      {"m² price", {"m", "price"}},
      // Bytes that are not UTF-8 separate like punctuation.
      {"caf\xff"
       "bar",
       {"caf", "bar"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(descriptionTokens(c.text), c.tokens) << c.text;
  }
}

// Plain ASCII text is handled by a shortcut; a non-ASCII word added at the end sends the same
// text down the general path, which must find the same words besides the added one.
TEST(DescriptionTokens, AsciiTextGivesTheSameWordsOnEitherPath) {
  std::string everyAsciiCharacter;
  for (int c = 1; c < 0x80; ++c) {
    everyAsciiCharacter += static_cast<char>(c);
    everyAsciiCharacter += "Ab";
  }
  const std::string samples[] = {
      everyAsciiCharacter,
      "CARD PAYMENT 4711 Corner-Market_GmbH   ref:A1B2 ~ [Weekly] shop",
      "@@@",
      "x",
  };
  for (const auto& ascii : samples) {
    TokenSet expected = descriptionTokens(ascii);
    expected.insert("u");
    EXPECT_EQ(descriptionTokens(ascii + " \u00fc"), expected) << ascii;
  }
}

}  // namespace
}  // namespace fernbook
