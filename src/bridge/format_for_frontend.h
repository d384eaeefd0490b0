#pragma once

#include <string>

#include "apperror/error.h"

namespace fernbook::apperror {

inline constexpr const char* kGenericMessage = "Something went wrong. Please try again.";

// The one text the page receives for a failed operation: the first public message found from
// the outside in, or the generic sentence (then the full error is logged).
std::string FormatForFrontend(const Error& error);

}  // namespace fernbook::apperror
