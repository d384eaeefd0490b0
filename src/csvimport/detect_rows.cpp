/*
 * Finds the delimiter by reading the text with each candidate and comparing how regular the
 * records come out, and finds the header and the first data record in records already read. A data
 * record is recognised by its content, a date and an amount; the header is then sought upwards
 * from it, by its width and by the absence of such cells. Row numbers in the result are 1-based,
 * while the indexes used inside are 0-based.
 */
#include "csvimport/detect_rows.h"

#include <algorithm>
#include <map>

#include "csvimport/amount.h"
#include "csvimport/date.h"
#include "csvimport/formats.h"
#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

constexpr int64_t kRecordsPerCandidate = 100;
constexpr size_t kDataRowSearch = 20;

struct Modal {
  int64_t cells = 0;
  int64_t records = 0;  // how many records have that count
};

std::span<const std::string> firstColumns(const Record& record) {
  return std::span(record).first(std::min(record.size(), static_cast<size_t>(kDetectedColumns)));
}

// The cell count of most records, given each record's count.
Modal modalOfCounts(std::span<const size_t> counts) {
  std::map<size_t, int64_t> frequency;
  for (const size_t cells : counts) {
    ++frequency[cells];
  }
  Modal modal;
  for (const auto& [cells, count] : frequency) {
    if (count >= modal.records) {  // ascending counts: a tie goes to the larger count
      modal = {static_cast<int64_t>(cells), count};
    }
  }
  return modal;
}

Modal modalOf(std::span<const Record> records) {
  std::vector<size_t> counts;
  counts.reserve(records.size());
  for (const auto& record : records) {
    counts.push_back(record.size());
  }
  return modalOfCounts(counts);
}

bool looksLikeHeader(const Record& record, const DataWidth& width, TwoDigitYears years,
                     DateFormats dateFormats) {
  if (!headerFitsDataWidth(record, width)) {
    return false;
  }
  int nonEmpty = 0;
  for (const auto& cell : firstColumns(record)) {
    const std::string_view text = text::trimUnicodeSpace(cell);
    if (text.empty()) {
      continue;
    }
    if (isDateCell(text, years, dateFormats) || isAmountCell(text)) {
      return false;
    }
    ++nonEmpty;
  }
  return nonEmpty >= 2;
}

}  // namespace

int64_t modalCellCount(std::span<const Record> records) {
  return modalOf(records).cells;
}

// Only blanks at the end are dropped: "a", "", "b", "" counts as 3, and a record of blanks as 0.
int64_t cellsBeforeTrailingEmpty(const Record& record) {
  size_t cells = record.size();
  while (cells > 0 && text::isBlank(record[cells - 1])) {
    --cells;
  }
  return static_cast<int64_t>(cells);
}

// For data lines such as "1;2;3;" the two widths are 4 and 3, so a header "A;B;C" without the
// closing separator still fits.
DataWidth dataWidthOf(std::span<const Record> dataRecords) {
  std::vector<size_t> shortened;
  shortened.reserve(dataRecords.size());
  for (const auto& record : dataRecords) {
    shortened.push_back(static_cast<size_t>(cellsBeforeTrailingEmpty(record)));
  }
  return {modalCellCount(dataRecords), modalOfCounts(shortened).cells};
}

bool headerFitsDataWidth(const Record& header, const DataWidth& width) {
  const auto cells = static_cast<int64_t>(header.size());
  return cells == width.cells || cells == width.cellsBeforeTrailingEmpty;
}

Result<DelimiterGuess> detectDelimiter(std::string_view text) {
  std::optional<DelimiterGuess> best;
  Modal bestModal;
  for (const std::string_view delimiter : kDelimiters) {
    CsvRecords read = readRecords(text, separatorFor(delimiter), kRecordsPerCandidate);
    const Modal modal = modalOf(read.records);
    if (modal.cells < 2 || modal.records < 2) {
      continue;
    }
    // When 100 records split into 2 cells at decimal commas and into 5 at semicolons, the record
    // counts tie and the 5 cells win.
    const bool better = !best || modal.records > bestModal.records ||
                        (modal.records == bestModal.records && modal.cells > bestModal.cells);
    if (better) {
      best = DelimiterGuess{delimiter, std::move(read.records)};
      bestModal = modal;
    }
  }
  if (!best) {
    return Error::makePublic("could not detect the file structure — is this a CSV export?");
  }
  return std::move(*best);
}

bool isDataRow(const Record& record, TwoDigitYears years, DateFormats dateFormats) {
  bool date = false;
  bool amount = false;
  for (const auto& cell : firstColumns(record)) {
    const std::string_view text = text::trimUnicodeSpace(cell);
    if (text.empty()) {
      continue;
    }
    // A cell taken as the date is not tried as the amount too, so one cell that reads as both
    // cannot make a data row alone.
    if (!date && isDateCell(text, years, dateFormats)) {
      date = true;
    } else if (!amount && isAmountCell(text)) {
      amount = true;
    }
    if (date && amount) {
      return true;
    }
  }
  return false;
}

std::optional<RowLayout> detectRowLayout(std::span<const Record> records, TwoDigitYears years) {
  if (auto layout = detectRowLayoutWith(records, years, kDateFormats)) {
    return layout;
  }
  // The wider list holds the first four formats as well, so the header test still turns down a
  // cell in one of those.
  return detectRowLayoutWith(records, years, kAllDateFormats);
}

std::optional<RowLayout> detectRowLayoutWith(std::span<const Record> records, TwoDigitYears years,
                                             DateFormats dateFormats) {
  const size_t searched = std::min(records.size(), kDataRowSearch);
  size_t first = 0;
  while (first < searched && !isDataRow(records[first], years, dateFormats)) {
    ++first;
  }
  if (first == searched) {
    return std::nullopt;
  }
  // Measured from the first data record on, so that title lines above it do not shift the most
  // common cell count.
  const DataWidth width = dataWidthOf(records.subspan(first));
  RowLayout layout{0, static_cast<int64_t>(first) + 1};
  // The test comes before the decrement, so the body sees first - 1 down to 0 and does not run
  // when first is 0. With first at 3, records 2, 1 and 0 are tried, and the data starts at row 4.
  for (size_t above = first; above-- > 0;) {
    if (looksLikeHeader(records[above], width, years, dateFormats)) {
      layout.headerRow = static_cast<int64_t>(above) + 1;
      break;
    }
  }
  return layout;
}

}  // namespace fernbook::csvimport
