#pragma once

#include <optional>
#include <string>

#include "apperror/error.h"

namespace fernbook::apperror {

// The "class=..." text of a failure for the structured log lines; empty for no error.
std::string classification(const std::optional<Error>& error);

// The failure's part of a structured "outcome=failed" line: its class, then " status=N" when an
// HTTP status was received ("class=http status=503").
std::string failureDetail(const Error& error);

}  // namespace fernbook::apperror
