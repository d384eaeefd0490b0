#include "csvimport/decode.h"

#include <unicode/ucnv.h>

#include <cstdint>
#include <memory>

namespace fernbook::csvimport {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// Converts with ICU's converters, streaming so that no length has to fit ICU's 32-bit sizes.
// Bytes the code page does not define, and broken UTF-16 sequences, become U+FFFD.
std::string convertToUtf8(const char* from, std::string_view bytes) {
  Converter source = openConverter(from);
  Converter target = openConverter("UTF-8");
  if (!source || !target) {
    // The converters are part of ICU's own data; without them nothing better is possible.
    return std::string(bytes.empty() ? "" : kReplacement);
  }
  // Every input byte gives at most three output bytes (a UTF-16 pair of four bytes gives four),
  // so one pass normally fills the buffer without growing it.
  std::string out(bytes.size() * 3 + 16, '\0');
  char* written = out.data();
  const char* next = bytes.data();
  UChar pivot[1024];
  UChar* pivotSource = pivot;
  UChar* pivotTarget = pivot;
  for (bool first = true;; first = false) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(target.get(), source.get(), &written, out.data() + out.size(), &next,
                   bytes.data() + bytes.size(), pivot, &pivotSource, &pivotTarget,
                   pivot + std::size(pivot), first, true, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      const size_t used = static_cast<size_t>(written - out.data());
      out.resize(out.size() * 2);
      written = out.data() + used;
      continue;
    }
    if (U_FAILURE(status)) {
      out.resize(static_cast<size_t>(written - out.data()));
      out += kReplacement;
      return out;
    }
    break;
  }
  out.resize(static_cast<size_t>(written - out.data()));
  return out;
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t sequenceLength(const uint8_t* s, size_t available) {
  const uint8_t b = s[0];
  size_t length = 0;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    low = b == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
    high = b == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    low = b == 0xF0 ? 0x90 : 0x80;   // no overlong forms
    high = b == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (available < length || s[1] < low || s[1] > high) {
    return 0;
  }
  for (size_t i = 2; i < length; ++i) {
    if (s[i] < 0x80 || s[i] > 0xBF) {
      return 0;
    }
  }
  return length;
}

}  // namespace

std::optional<std::string> decodeCharset(const std::string& charset, std::string_view bytes) {
  if (!openConverter(charset.c_str())) {
    return std::nullopt;
  }
  return convertToUtf8(charset.c_str(), bytes);
}

bool isValidUtf8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    const size_t length = sequenceLength(data + i, bytes.size() - i);
    if (length == 0) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string decodeCsvBytes(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
  } else if (bytes.starts_with(kUtf16LeMark)) {
    return convertToUtf8("UTF-16LE", bytes.substr(kUtf16LeMark.size()));
  } else if (bytes.starts_with(kUtf16BeMark)) {
    return convertToUtf8("UTF-16BE", bytes.substr(kUtf16BeMark.size()));
  }
  if (isValidUtf8(bytes)) {
    return std::string(bytes);
  }
  return convertToUtf8("windows-1250", bytes);
}

}  // namespace fernbook::csvimport
