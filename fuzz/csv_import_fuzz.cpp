// Arbitrary bytes as a statement file: decoding, detection, then every record through row
// parsing, under the mapping detection proposes and under one chosen by the input's first bytes.
// Nothing may crash, leak or run away, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "csvimport/amount.h"
#include "csvimport/amount_decorations.h"
#include "csvimport/autodetect.h"
#include "csvimport/date.h"
#include "csvimport/decode.h"
#include "csvimport/direction.h"
#include "csvimport/formats.h"
#include "csvimport/reader.h"
#include "csvimport/row.h"
#include "model/records.h"

namespace {

using namespace fernbook;

// A mapping from the first bytes, so odd column numbers and notations get tried too.
model::ImportConfig mappingFrom(std::string_view bytes) {
  const auto byte = [&](size_t i) {
    return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : uint8_t{0};
  };
  const auto column = [&](size_t i) { return static_cast<int64_t>(byte(i) % 10) - 1; };
  model::ImportConfig config;
  config.Delimiter = csvimport::kDelimiters[byte(0) % csvimport::kDelimiters.size()];
  config.DateFormat = csvimport::kAllDateFormats[byte(1) % csvimport::kAllDateFormats.size()];
  config.NumberFormat = csvimport::kNumberFormats[byte(2) % csvimport::kNumberFormats.size()];
  config.ColDate = column(3);
  config.ColDescription = column(4);
  if (byte(5) & 1) {
    config.ColAmount = column(6);
  } else {
    config.ColExpense = column(6);
    config.ColIncome = column(7);
  }
  if (byte(5) & 2) {
    config.ColParty = column(8);
  }
  config.SignConvention = (byte(5) & 4) ? "positive_is_expense" : "negative_is_expense";
  if (byte(5) & 8) {
    config.ColDirection = column(10);
  }
  if (byte(5) & 16) {
    config.ColFee = column(11);
  }
  config.StartAtRow = 1;
  return config;
}

void parseAll(std::string_view text, const model::ImportConfig& config,
              csvimport::TwoDigitYears years) {
  const auto read = csvimport::readRecords(text, csvimport::separatorFor(config.Delimiter), 0);
  for (const auto& record : read.records) {
    if (csvimport::isBlankRecord(record)) {
      continue;
    }
    auto row = csvimport::parseRow(record, "p_fuzz", "a_fuzz", config, years);
    if (!row) {
      (void)csvimport::summarizeCells(record);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = csvimport::decodeCsvBytes(bytes);
  if (!csvimport::isValidUtf8(text)) {
    __builtin_trap();  // every decoding must give UTF-8
  }
  model::ImportConfig given = mappingFrom(bytes);
  // The current year from another byte, so two-digit years meet either century.
  const csvimport::TwoDigitYears years(1950 +
                                       (bytes.size() > 9 ? static_cast<uint8_t>(bytes[9]) : 0));
  if (auto detected = csvimport::autodetect(text, given, years)) {
    parseAll(text, *detected, years);
  }
  parseAll(text, given, years);
  // The value parsers on their own, over the whole text as one cell.
  (void)csvimport::undecorateAmount(text);
  (void)csvimport::directionMarkOf(text);
  for (const auto format : csvimport::kNumberFormats) {
    (void)csvimport::parseAmount(text, format);
  }
  for (const auto format : csvimport::kAllDateFormats) {
    (void)csvimport::parseDate(text, format, years);
    (void)csvimport::parseDateStrict(text, format, years);
  }
  return 0;
}
