// Arbitrary bytes as a QIF file, through recognition and the QIF reader, around a current year
// taken from the input so that two-digit years meet either century. Nothing may crash, leak or
// run away, and what it reads must be well-formed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "statement_checks.h"
#include "statements/format.h"
#include "statements/qif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fernbook;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)statements::recognizeFormat(bytes);
  const csvimport::TwoDigitYears years(1950 + (size > 0 ? data[size - 1] : 0));
  if (auto statement = statements::readQif(bytes, years)) {
    fuzzing::checkStatement(*statement);
  } else {
    fuzzing::require(statement.error().isPublic());
  }
  return 0;
}
