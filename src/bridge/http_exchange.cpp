/*
 * Looks up fields in a parsed request head, where the first match wins: header names ignore ASCII
 * case, query names must match exactly. The returned views point into the head's own strings and
 * must not outlive them.
 */
#include "bridge/http_exchange.h"

#include <charconv>

#include "text/ascii.h"

namespace fernbook::bridge {
namespace {

std::optional<std::string_view> firstNamed(const HttpFields& fields, std::string_view name,
                                           bool anyCase) {
  for (const auto& [key, value] : fields) {
    if (anyCase ? text::equalsIgnoringAsciiCase(key, name) : key == name) {
      return std::string_view(value);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> RequestHead::header(std::string_view name) const {
  return firstNamed(headers, name, true);
}

std::optional<std::string_view> RequestHead::param(std::string_view name) const {
  return firstNamed(query, name, false);
}

std::optional<unsigned long long> RequestHead::contentLength() const {
  const auto text = header("Content-Length");
  if (!text) {
    return std::nullopt;
  }
  unsigned long long length = 0;
  const auto [end, err] = std::from_chars(text->data(), text->data() + text->size(), length);
  // The number must fill the whole text: "12abc", "+5" and an overflowing value all give nullopt,
  // not a partial length.
  if (err != std::errc() || end != text->data() + text->size()) {
    return std::nullopt;
  }
  return length;
}

bool RequestHead::announcesBody() const {
  if (header("Transfer-Encoding")) {
    return true;
  }
  const auto length = header("Content-Length");
  // An unreadable length counts as 1, so "abc" still announces a body, while "0" or no header does
  // not.
  return length && contentLength().value_or(1) > 0;
}

}  // namespace fernbook::bridge
