// Decoding statement bytes: UTF-8 with or without a byte-order mark, Windows-1250 for anything
// that is not UTF-8, and UTF-16 in either byte order when its byte-order mark says so.
#include "csvimport/decode.h"

#include <gtest/gtest.h>

namespace fernbook {
namespace {

using csvimport::decodeCsvBytes;

TEST(DecodeCsvBytes, ChoosesTheEncodingFromTheBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"UTF-8 byte-order mark dropped",
       "\xEF\xBB\xBF"
       "Date,Amount",
       "Date,Amount"},
      {"only the first mark is dropped",
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "a",
       "\xEF\xBB\xBF"
       "a"},
      {"plain UTF-8 kept", "Plaća,Café Đurđevac", "Plaća,Café Đurđevac"},
      {"empty", "", ""},
      // "Plaća" and "Đurđevac" saved in Windows-1250: ć is E6, Đ is D0, đ is F0.
      {"Windows-1250",
       "Pla\xE6"
       "a;\xD0"
       "ur\xF0"
       "evac",
       "Plaća;Đurđevac"},
      {"Windows-1250 Š, ž and the euro sign", "\x8A\x9E\x80", "Šž€"},
      {"a UTF-8 mark followed by bytes that are not UTF-8",
       "\xEF\xBB\xBF"
       "Pla\xE6"
       "a",
       "Plaća"},
      // Sequences that look like UTF-8 but are not allowed in it.
      {"overlong form", "\xC0\xAF", "ŔŻ"},
      {"encoded surrogate", "\xED\xA0\x80", "í\u00A0€"},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "a\0,\0\x07\x01\n\0",
                   10),
       "a,ć\n"},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0,\x01\x07\0\n", 10), "a,ć\n"},
      {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\U0001F600"},
      {"UTF-16 with an odd last byte",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       "a\uFFFD"},
      {"UTF-16 with a lone surrogate",
       std::string("\xFF\xFE\x00\xD8"
                   "a\0",
                   6),
       "\uFFFDa"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeCsvBytes(c.bytes), c.text) << c.name;
  }
}

TEST(DecodeCsvBytes, ValidatesUtf8Strictly) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"ascii", true},
      {"\xC2\xA0 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true},
      {"\xC2", false},              // cut short
      {"\xE2\x82", false},          // cut short
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong
      {"\xED\xBF\xBF", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\x80", false},              // stray continuation byte
      {"\xFF", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(csvimport::isValidUtf8(c.bytes), c.valid) << ::testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace fernbook
