/*
 * Turns an error chain into the fixed text of the log lines by trying a list of kinds in order
 * against the whole chain; failureDetail adds the HTTP status to that class.
 */
#include "apperror/classification.h"

namespace fernbook::apperror {

std::string classification(const std::optional<Error>& error) {
  if (!error) {
    return "";
  }
  // First rule that matches, from the most specific failure to the catch-all.
  struct Rule {
    Kind kind;
    const char* text;
  };
  static constexpr Rule kRules[] = {
      {Kind::Canceled, "class=canceled"}, {Kind::Timeout, "class=timeout"},
      {Kind::Network, "class=network"},   {Kind::Filesystem, "class=filesystem"},
      {Kind::Http, "class=http"},         {Kind::Response, "class=response"},
      {Kind::Store, "class=store"},
  };
  // The order of the rules decides, not the depth in the chain: a Store error wrapping a Network
  // cause gives "class=network".
  for (const Rule& rule : kRules) {
    if (error->holds(rule.kind)) {
      return rule.text;
    }
  }
  return "class=error";
}

std::string failureDetail(const Error& error) {
  std::string text = classification(error);
  if (const long status = error.httpStatus(); status != 0) {
    text += " status=" + std::to_string(status);
  }
  return text;
}

}  // namespace fernbook::apperror
