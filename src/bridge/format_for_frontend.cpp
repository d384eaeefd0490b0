/*
 * Derives both the page's text and the failure's kind from the error's public message, so that the
 * two agree.
 */
#include "bridge/format_for_frontend.h"

#include "logging/logger.h"

namespace fernbook::bridge {

std::string formatForFrontend(const apperror::Error& error) {
  if (auto message = error.publicMessage()) {
    return *message;
  }
  logging::line("backend call failed: " + error.text());
  return kGenericMessage;
}

std::string_view kindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Public:
      return "public";
    case ErrorKind::Validation:
      return "validation";
    case ErrorKind::Internal:
      return "internal";
  }
  // Reached only by a value outside the enumerators.
  return "internal";
}

ErrorKind errorKindOf(const apperror::Error& error) {
  // Tested first, so a bad request is Validation even when it has a public message.
  if (error.kind() == apperror::Kind::BadRequest) {
    return ErrorKind::Validation;
  }
  return error.publicMessage() ? ErrorKind::Public : ErrorKind::Internal;
}

}  // namespace fernbook::bridge
