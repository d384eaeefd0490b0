// The imports of statements in the banks' own formats (table statement_imports, removed with
// the account): what each file said of itself and what the import did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/dbtx.h"

namespace fernbook::repo {

struct StatementImport {
  std::string ID;
  std::string AccountId;
  std::string FileFormat;        // "ofx", "qif", "camt053"
  std::string StatementAccount;  // the account id the file names; empty when it names none
  std::string Currency;          // as the file states it; empty when it states none
  std::optional<std::string> PeriodStart;
  std::optional<std::string> PeriodEnd;
  std::optional<double> ClosingBalance;
  std::optional<std::string> ClosingDate;
  int64_t Inserted = 0;
  int64_t Skipped = 0;
  int64_t Failed = 0;
};

class StatementImports {
 public:
  explicit StatementImports(db::DBTX& db) : db_(db) {}

  Result<void> insert(const StatementImport& i);
  // The account id named by the latest import of that format into the account that named one;
  // nothing when there is none.
  Result<std::optional<std::string>> lastStatementAccount(const std::string& accountId,
                                                          const std::string& fileFormat);

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
