// What a failed bound operation shows the page. The bridge is the only place where an error
// becomes the page's text.
#pragma once

#include <string>
#include <string_view>

#include "apperror/error.h"

namespace fernbook::bridge {

inline constexpr const char* kGenericMessage = "Something went wrong. Please try again.";

// The one text the page receives for a failed operation: the first public message found from
// the outside in, or the generic sentence (then the full error is logged).
std::string formatForFrontend(const apperror::Error& error);

// What kind of failure the page is told of beside the text:
//   Public      a message meant for the user, shown as it is
//   Validation  a request refused as it stands: an unknown operation, wrong arguments, a body
//               of the wrong form
//   Internal    a fault of ours; the page got the generic sentence and the log has the detail
enum class ErrorKind { Public, Validation, Internal };

std::string_view kindName(ErrorKind kind);

// The kind of an operation's failure, matching the text formatForFrontend gives it.
ErrorKind errorKindOf(const apperror::Error& error);

}  // namespace fernbook::bridge
