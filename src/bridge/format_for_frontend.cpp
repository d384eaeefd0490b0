/*
 * Keeps internal detail out of the page's text: an error without a public message is written to
 * the log instead.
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

}  // namespace fernbook::bridge
