/*
 * Builds an import mapping by running the detectors in sequence and writing their findings over a
 * copy of the given one. The text is split first, the row layout then tells where the data begins,
 * and a sample from there goes to the column detectors. Later detectors depend on earlier results:
 * amounts need the number format, and `used` hands on the columns already taken.
 */
#include "csvimport/autodetect.h"

#include <algorithm>

#include "csvimport/detect_columns.h"
#include "csvimport/detect_rows.h"
#include "csvimport/header_words.h"
#include "model/enums.h"

namespace fernbook::csvimport {
namespace {

constexpr size_t kSampleRecords = 50;

}  // namespace

Result<model::ImportConfig> autodetect(std::string_view text, const model::ImportConfig& given,
                                       TwoDigitYears years) {
  auto delimiter = detectDelimiter(text);
  if (!delimiter) {
    return delimiter.error();
  }
  model::ImportConfig result = given;
  result.FileFormat = "csv";
  result.Delimiter = delimiter->delimiter;

  // A view into the delimiter result, which must therefore stay alive while records and sample are
  // read.
  const std::span<const Record> records = delimiter->records;
  const auto layout = detectRowLayout(records, years);
  if (!layout) {
    return result;
  }
  result.HeaderRow = layout->headerRow;
  result.StartAtRow = layout->startAtRow;

  // Rows count from 1, hence the minus one. first() must not ask for more than is left: a start at
  // row 3 takes rows 3 to 52 of 120 records, but just the remaining 8 of 10.
  const Sample sample =
      records.subspan(static_cast<size_t>(layout->startAtRow - 1))
          .first(std::min(kSampleRecords,
                          records.size() - static_cast<size_t>(layout->startAtRow - 1)));
  const int64_t columns = std::min(modalCellCount(sample), kDetectedColumns);
  const HeaderTexts header = layout->headerRow > 0
                                 ? headerTexts(records[static_cast<size_t>(layout->headerRow - 1)])
                                 : HeaderTexts{};

  const auto date = detectDateColumn(sample, columns, given.DateFormat, years);
  if (date) {
    result.ColDate = date->column;
    result.DateFormat = date->format;
  }
  const int64_t dateColumn = date ? date->column : 0;

  const auto numbers = detectNumberFormat(sample, columns, dateColumn, given.NumberFormat);
  result.NumberFormat = numbers.format;

  std::vector<int64_t> used{dateColumn};
  if (const auto amounts =
          detectAmountColumns(sample, numbers.numericColumns, numbers.format, header)) {
    // The four columns are replaced together, so a given one does not survive beside detected
    // ones; without detected amounts they all stay as given.
    result.ColAmount = amounts->amount;
    result.ColExpense = amounts->expense;
    result.ColIncome = amounts->income;
    result.ColFee = amounts->fee;
    result.SignConvention = model::sign_convention::kNegativeIsExpense;
    for (const auto column : {amounts->amount, amounts->expense, amounts->income, amounts->fee}) {
      if (column) {
        used.push_back(*column);
      }
    }
    // Only an amount that is never negative takes its sign from a column of its own.
    result.ColDirection =
        amounts->unsignedAmount ? detectDirectionColumn(sample, columns, used) : std::nullopt;
    if (result.ColDirection) {
      used.push_back(*result.ColDirection);
    }
  }

  const auto texts = detectTextColumns(sample, columns, used, header, years);
  // A missing description keeps the given column, whereas the party is assigned either way.
  if (texts.description) {
    result.ColDescription = *texts.description;
  }
  result.ColParty = texts.party;
  return result;
}

}  // namespace fernbook::csvimport
