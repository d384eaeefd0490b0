// Format detection: a complete import mapping proposed from the beginning of a statement file.
#pragma once

#include <string_view>

#include "apperror/result.h"
#include "csvimport/date.h"
#include "model/records.h"

namespace fernbook::csvimport {

// The mapping for the decoded file text, built from `given`: its date and number formats break
// ties, and every field whose guess finds nothing keeps its given value. `years` reads the
// two-digit years of date cells. Fails only when no delimiter fits ("could not detect the file
// structure — is this a CSV export?").
Result<model::ImportConfig> autodetect(std::string_view text, const model::ImportConfig& given,
                                       TwoDigitYears years);

}  // namespace fernbook::csvimport
