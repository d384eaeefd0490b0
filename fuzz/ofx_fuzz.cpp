// Arbitrary bytes as an OFX file, through recognition and the OFX reader (both syntaxes: the
// corpus holds SGML and XML files). Nothing may crash, leak or run away, and what it reads must
// be well-formed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "statement_checks.h"
#include "statements/format.h"
#include "statements/ofx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fernbook;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)statements::recognizeFormat(bytes);
  if (auto statement = statements::readOfx(bytes)) {
    fuzzing::checkStatement(*statement);
  } else {
    fuzzing::require(statement.error().isPublic());
  }
  return 0;
}
