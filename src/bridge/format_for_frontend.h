// What a failed bound operation shows the page. The bridge is the only place where an error
// becomes the page's text.
#pragma once

#include <string>

#include "apperror/error.h"

namespace fernbook::bridge {

inline constexpr const char* kGenericMessage = "Something went wrong. Please try again.";

// The one text the page receives for a failed operation: the first public message found from
// the outside in, or the generic sentence (then the full error is logged).
std::string formatForFrontend(const apperror::Error& error);

}  // namespace fernbook::bridge
