/*
 * Turns an Accept-Encoding header into weights for brotli, gzip and the unencoded bytes. The
 * header is cut at commas, each element at its first semicolon, and the parameters after it are
 * searched for a q value. Weights are integers in thousandths, so they compare exactly. Codings
 * other than those handled are skipped.
 */
#include "bridge/accept_encoding.h"

#include <optional>

#include "text/ascii.h"
#include "text/trim.h"

namespace fernbook::bridge {
namespace {

constexpr int kFullWeight = 1000;

// "0", "0.5", "1.000": a weight in thousandths; nothing for a value outside the grammar.
std::optional<int> parseWeight(std::string_view text) {
  // The first digit gives 0 or 1000 and each decimal adds a tenth of the scale before it: "0.25"
  // is 0 + 2 * 100 + 5 * 10 = 250.
  if (text.empty() || (text[0] != '0' && text[0] != '1')) {
    return std::nullopt;
  }
  int weight = (text[0] - '0') * kFullWeight;
  if (text.size() == 1) {
    return weight;
  }
  // Five characters are a digit, the point and three decimals, which is as fine as thousandths go;
  // "0." passes and gives 0.
  if (text[1] != '.' || text.size() > 5) {
    return std::nullopt;
  }
  int scale = kFullWeight / 10;
  for (const char c : text.substr(2)) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    weight += (c - '0') * scale;
    scale /= 10;
  }
  // Catches values above one: "1.5" adds up to 1500 and is refused.
  return weight <= kFullWeight ? std::optional<int>(weight) : std::nullopt;
}

// The weight of one list element's parameters ("q=0.5"); full when none is given.
int weightOf(std::string_view parameters) {
  // Parameters before q are passed over, and the first q decides. Assigning "" after the last one
  // ends the loop.
  while (!parameters.empty()) {
    const size_t semicolon = parameters.find(';');
    const std::string_view parameter = text::trimSpace(parameters.substr(0, semicolon));
    parameters = semicolon == std::string_view::npos ? "" : parameters.substr(semicolon + 1);
    if (parameter.size() >= 2 && text::lowerAscii(parameter[0]) == 'q' && parameter[1] == '=') {
      // A weight that cannot be read refuses rather than guesses.
      return parseWeight(text::trimSpace(parameter.substr(2))).value_or(0);
    }
  }
  return kFullWeight;
}

}  // namespace

AcceptedEncodings acceptedEncodings(std::string_view header) {
  AcceptedEncodings accepted;
  // Unset differs from 0 here: in "gzip;q=0, *" gzip is named and stays 0, while brotli is unset
  // and takes the 1000 of "*". The wildcard is applied after the loop, so its place in the header
  // does not matter. A coding named twice keeps its last weight.
  std::optional<int> brotli;
  std::optional<int> gzip;
  std::optional<int> any;
  while (!header.empty()) {
    const size_t comma = header.find(',');
    const std::string_view element = header.substr(0, comma);
    header = comma == std::string_view::npos ? "" : header.substr(comma + 1);
    const size_t semicolon = element.find(';');
    const std::string_view coding = text::trimSpace(element.substr(0, semicolon));
    const int weight =
        semicolon == std::string_view::npos ? kFullWeight : weightOf(element.substr(semicolon + 1));
    if (text::equalsIgnoringAsciiCase(coding, "br")) {
      brotli = weight;
    } else if (text::equalsIgnoringAsciiCase(coding, "gzip") ||
               text::equalsIgnoringAsciiCase(coding, "x-gzip")) {
      gzip = weight;
    } else if (text::equalsIgnoringAsciiCase(coding, "identity")) {
      accepted.identity = weight;
    } else if (coding == "*") {
      any = weight;
    }
  }
  // "*" stands for every coding the header does not name.
  accepted.brotli = brotli.value_or(any.value_or(0));
  accepted.gzip = gzip.value_or(any.value_or(0));
  return accepted;
}

}  // namespace fernbook::bridge
