// Reading a statement file of the banks' own formats: the reader its content calls for, and the
// facts every format gives the same way.
#pragma once

#include <string>
#include <string_view>

#include "apperror/result.h"
#include "csvimport/date.h"
#include "statements/statement.h"

namespace fernbook::statements {

// The statement in the bytes, read by the reader of the format they are recognised as; a
// period the file does not state is its rows' first and last dates. Fails with a public
// message for bytes of none of the formats and for a file its reader cannot use at all; an
// entry that cannot be read is listed among the statement's errors instead. `years` reads
// two-digit years (QIF).
Result<Statement> readStatement(std::string_view bytes, csvimport::TwoDigitYears years);

// readStatement over a file read whole.
Result<Statement> readStatementFile(const std::string& path, csvimport::TwoDigitYears years);

}  // namespace fernbook::statements
