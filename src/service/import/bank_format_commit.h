// Writing a statement in one of the banks' own formats into an account: entries already there
// are skipped (by the bank's id, else by the duplicate key), each new entry is stored awaiting
// review with the bank's id, QIF's category when the profile has it (else one suggested from
// the profile's history), and its split parts; entries that cannot be read are counted and
// listed with their line; what the file said of itself is kept with the import.
#pragma once

#include <string>

#include "db/dbtx.h"
#include "idgen/idgen.h"
#include "service/import/statement_commit.h"
#include "statements/statement.h"

namespace fernbook::service {

struct BankStatementCommit {
  std::string profileId;
  std::string accountId;
  const statements::Statement& statement;
  std::string createdAt;  // written on every inserted row
  std::string importId;   // the import's batch: named by every inserted row, recorded here
  idgen::IdSource newId = idgen::newId;
};

CommitOutcome commitBankStatement(db::DBTX& q, const BankStatementCommit& commit,
                                  CommitSuggestions& suggestions, const CommitProgress& progress);

}  // namespace fernbook::service
