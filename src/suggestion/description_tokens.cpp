#include "suggestion/description_tokens.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "text/ascii.h"
#include "text/unicode_case.h"

namespace fernbook::suggestion {
namespace {

constexpr char16_t kSmallDStroke = 0x0111;  // "đ"; the capital is lower-cased into it first

// Accents removed: canonical decomposition, without the non-spacing marks, recomposed. When ICU
// cannot normalise, the text goes on with its accents rather than losing the suggestion.
icu::UnicodeString withoutMarks(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) {
    return text;
  }
  const icu::UnicodeString decomposed = nfd->normalize(text, status);
  if (U_FAILURE(status)) {
    return text;
  }
  const char16_t* source = decomposed.getBuffer();
  const int32_t length = decomposed.length();
  icu::UnicodeString kept;
  char16_t* out = kept.getBuffer(length);
  if (out == nullptr) {
    return text;
  }
  int32_t written = 0;
  for (int32_t i = 0; i < length;) {
    int32_t start = i;
    UChar32 c = 0;
    U16_NEXT(source, i, length, c);
    if (u_charType(c) != U_NON_SPACING_MARK) {
      while (start < i) {
        out[written++] = source[start++];
      }
    }
  }
  kept.releaseBuffer(written);
  icu::UnicodeString composed = nfc->normalize(kept, status);
  return U_FAILURE(status) ? text : composed;
}

// Folded text into words: runs of letters and decimal digits, without the runs that hold a
// digit. `next(i)` classifies the character at byte offset i and moves i past it.
template <typename Next>
void splitWords(std::string_view text, Next&& next,
                const std::function<void(std::string_view)>& word) {
  size_t start = 0;
  bool inWord = false;
  bool hasDigit = false;
  size_t i = 0;
  auto finish = [&](size_t end) {
    if (inWord && !hasDigit) {
      word(text.substr(start, end - start));
    }
    inWord = false;
    hasDigit = false;
  };
  while (i < text.size()) {
    const size_t at = i;
    const auto [letter, digit] = next(i);  // advances i past the code point
    if (letter || digit) {
      if (!inWord) {
        start = at;
        inWord = true;
      }
      hasDigit = hasDigit || digit;
    } else {
      finish(at);
    }
  }
  finish(text.size());
}

struct CharClass {
  bool letter;
  bool digit;
};

// ASCII text needs none of the Unicode steps: lower-casing is per byte, nothing decomposes and
// the letters and digits are the Latin ones. Most statement texts take this path, at a
// fraction of the cost of the general one.
void asciiWords(std::string_view text, const std::function<void(std::string_view)>& word) {
  const std::string lowered = text::lowerAscii(std::string(text));
  splitWords(
      lowered,
      [&](size_t& i) {
        const char c = lowered[i++];
        return CharClass{c >= 'a' && c <= 'z', c >= '0' && c <= '9'};
      },
      word);
}

void unicodeWords(std::string_view text, const std::function<void(std::string_view)>& word) {
  icu::UnicodeString wide = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  text::lowerUnicode(wide);
  wide.findAndReplace(icu::UnicodeString(kSmallDStroke), icu::UnicodeString(u'd'));
  std::string folded;
  withoutMarks(wide).toUTF8String(folded);
  const auto length = static_cast<int32_t>(folded.size());
  splitWords(
      folded,
      [&](size_t& i) {
        auto offset = static_cast<int32_t>(i);
        UChar32 c = 0;
        U8_NEXT(folded.data(), offset, length, c);
        i = static_cast<size_t>(offset);
        // A letter is any of the general categories L*; a digit is a decimal digit (Nd).
        return CharClass{c >= 0 && u_isalpha(c) != 0, c >= 0 && u_isdigit(c) != 0};
      },
      word);
}

}  // namespace

void forEachWord(std::string_view text, const std::function<void(std::string_view)>& word) {
  if (text::isAscii(text)) {
    asciiWords(text, word);
  } else {
    unicodeWords(text, word);
  }
}

TokenSet descriptionTokens(std::string_view text) {
  TokenSet tokens;
  forEachWord(text, [&](std::string_view w) { tokens.emplace(w); });
  return tokens;
}

}  // namespace fernbook::suggestion
