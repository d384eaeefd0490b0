#pragma once

#include <optional>
#include <string>

#include "apperror/error.h"

namespace fernbook::apperror {

// The "class=..." text of a failure for the structured log lines; empty for no error.
std::string Classification(const std::optional<Error>& error);

}  // namespace fernbook::apperror
