// What a statement file of one of the banks' own formats says, in one shape for every format:
// the facts about the statement, its entries as rows ready to become transactions, and the
// entries that could not be read, each with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fernbook::statements {

enum class Format { kNone, kOfx, kQif, kCamt053 };

struct StatementFacts {
  std::string accountId;  // the account number the file names; empty when it names none
  std::string currency;   // ISO 4217 code; empty when the file states none
  // YYYY-MM-DD: the period the file states, else its rows' first and last dates.
  std::string periodStart;
  std::string periodEnd;
  std::optional<std::string> closingBalance;  // a signed decimal text, when stated
  std::optional<std::string> closingDate;     // YYYY-MM-DD, when stated
};

// One part of a split transaction.
struct SplitPart {
  std::string amount;                   // a signed decimal text
  std::optional<std::string> category;  // a category path, or with `transfer` an account's name
  bool transfer = false;
  std::string memo;
};

struct StatementRow {
  int64_t line = 0;  // where the entry begins in the file, counted from 1
  std::string date;  // YYYY-MM-DD, the calendar date as written
  // A signed decimal text taken from the file's own digits: an optional "-", the integer digits
  // without grouping, then "." and the fraction digits as written ("-1234.50").
  std::string amount;
  std::optional<std::string> party;
  std::string description;
  std::optional<std::string> bankId;    // the bank's own id of the entry
  std::optional<std::string> category;  // a category path ("Food:Groceries"), or with `transfer`
                                        // the other account's name
  bool transfer = false;
  std::vector<SplitPart> splits;
  std::optional<std::string> note;  // the entry's texts that neither party nor description took
};

struct RowError {
  int64_t line = 0;     // where the entry begins in the file, counted from 1
  std::string reason;   // "bad date: 20251301", "bad amount: 12.3.4", ...
  std::string summary;  // the entry's own texts, joined with " | "
};

struct Statement {
  Format format = Format::kNone;
  StatementFacts facts;
  std::vector<StatementRow> rows;
  std::vector<RowError> errors;
};

}  // namespace fernbook::statements
