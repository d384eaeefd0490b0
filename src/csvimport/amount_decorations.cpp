/*
 * Peels an amount cell down to a text that begins and ends with a digit, by narrowing one string
 * view step by step. Each peel helper cuts its decoration off the caller's view and returns true,
 * or returns false and leaves the view as it was. undecorateAmount runs them in a fixed order and
 * remembers what was found, so a second sign or currency stays in the text and fails the closing
 * digit test. Grouping marks inside the number are kept there; replaceOtherGrouping rewrites them
 * separately, wherever they stand.
 */
#include "csvimport/amount_decorations.h"

#include <algorithm>
#include <iterator>

#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

// Symbols may touch the digits ("€12.50", "12,50€").
constexpr std::string_view kSymbols[] = {"US$", "A$", "C$", "NZ$", "HK$", "S$", "R$",  "€",  "$",
                                         "£",   "¥",  "₹",  "₩",   "₽", "₺",  "₪",   "₴",  "₫",
                                         "₱",   "฿",  "₦",  "₡",   "₲",   "₸",  "₼", "₾"};

// Currencies written with letters must stand apart from the digits, or a reference such as
// "TOP10" would read as an amount. The ISO 4217 codes in use, and the local abbreviations
// printed on statements.
constexpr std::string_view kWordCurrencies[] = {
    "AED", "AFN", "ALL", "AMD", "ANG", "AOA", "ARS", "AUD", "AWG", "AZN", "BAM", "BBD", "BDT",
    "BGN", "BHD", "BIF", "BMD", "BND", "BOB", "BRL", "BSD", "BTN", "BWP", "BYN", "BZD", "CAD",
    "CDF", "CHF", "CLP", "CNY", "COP", "CRC", "CUP", "CVE", "CZK", "DJF", "DKK", "DOP", "DZD",
    "EGP", "ERN", "ETB", "EUR", "FJD", "FKP", "GBP", "GEL", "GHS", "GIP", "GMD", "GNF", "GTQ",
    "GYD", "HKD", "HNL", "HRK", "HTG", "HUF", "IDR", "ILS", "INR", "IQD", "IRR", "ISK", "JMD",
    "JOD", "JPY", "KES", "KGS", "KHR", "KMF", "KPW", "KRW", "KWD", "KYD", "KZT", "LAK", "LBP",
    "LKR", "LRD", "LSL", "LYD", "MAD", "MDL", "MGA", "MKD", "MMK", "MNT", "MOP", "MRU", "MUR",
    "MVR", "MWK", "MXN", "MYR", "MZN", "NAD", "NGN", "NIO", "NOK", "NPR", "NZD", "OMR", "PAB",
    "PEN", "PGK", "PHP", "PKR", "PLN", "PYG", "QAR", "RON", "RSD", "RUB", "RWF", "SAR", "SBD",
    "SCR", "SDG", "SEK", "SGD", "SHP", "SLE", "SLL", "SOS", "SRD", "SSP", "STN", "SVC", "SYP",
    "SZL", "THB", "TJS", "TMT", "TND", "TOP", "TRY", "TTD", "TWD", "TZS", "UAH", "UGX", "USD",
    "UYU", "UZS", "VES", "VND", "VUV", "WST", "XAF", "XCD", "XOF", "XPF", "YER", "ZAR", "ZMW",
    "ZWL", "kr",  "zł",  "Kč",  "Ft",  "kn",  "lei", "лв"};

// Marks that group digits in some exports whatever the notation: apostrophes (Swiss exports),
// the thin space and the narrow no-break space.
constexpr std::string_view kOtherGrouping[] = {"'", "\u2019", "\u2009", "\u202F"};

bool startsWithDigit(std::string_view text) {
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

bool endsWithDigit(std::string_view text) {
  return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

// Removes a currency at the front of `text`; a word currency must be followed by white space.
bool peelFrontCurrency(std::string_view& text) {
  for (const std::string_view symbol : kSymbols) {
    if (text.starts_with(symbol)) {
      text = text::trimUnicodeSpace(text.substr(symbol.size()));
      return true;
    }
  }
  for (const std::string_view word : kWordCurrencies) {
    if (text.starts_with(word)) {
      const std::string_view rest = text.substr(word.size());
      // Trimming that shortens the rest shows that white space followed the word: "TOP 10" leaves
      // " 10", which shrinks, while "TOP10" leaves "10", which does not, so nothing is peeled.
      if (text::trimUnicodeSpace(rest).size() < rest.size()) {
        text = text::trimUnicodeSpace(rest);
        return true;
      }
    }
  }
  return false;
}

bool peelBackCurrency(std::string_view& text) {
  // The order of kSymbols matters here: "US$" also ends with "S$" and "$", so a shorter symbol
  // tried first would leave "12 US" from "12 US$".
  for (const std::string_view symbol : kSymbols) {
    if (text.ends_with(symbol)) {
      text = text::trimUnicodeSpace(text.substr(0, text.size() - symbol.size()));
      return true;
    }
  }
  for (const std::string_view word : kWordCurrencies) {
    if (text.ends_with(word)) {
      const std::string_view rest = text.substr(0, text.size() - word.size());
      if (text::trimUnicodeSpace(rest).size() < rest.size()) {
        text = text::trimUnicodeSpace(rest);
        return true;
      }
    }
  }
  return false;
}

// A leading "-" or "+"; the digits (or a currency) must follow directly.
bool peelFrontSign(std::string_view& text, bool& negative) {
  if (text.empty() || (text.front() != '-' && text.front() != '+')) {
    return false;
  }
  // Written only once a sign is found, so a failed call keeps the caller's value.
  negative = text.front() == '-';
  text.remove_prefix(1);
  return true;
}

bool peelBrackets(std::string_view& text) {
  // The size test keeps front() and back() off an empty view, which is what a cell holding just
  // "€" has become by the second call.
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') {
    return false;
  }
  text = text::trimUnicodeSpace(text.substr(1, text.size() - 2));
  return true;
}

}  // namespace

std::optional<BareAmount> undecorateAmount(std::string_view cell) {
  std::string_view text = text::trimUnicodeSpace(cell);
  BareAmount bare;
  // Outer brackets go first, so that a currency inside them can be reached: "(EUR 12.50)" becomes
  // "EUR 12.50".
  bool sign = peelBrackets(text);
  bare.negative = sign;
  if (!sign) {
    sign = peelFrontSign(text, bare.negative);
  }
  const bool frontCurrency = peelFrontCurrency(text);
  // The sign may stand on either side of the currency: "-€12.50" has lost it by now, "€-12.50"
  // loses it here.
  if (!sign) {
    sign = peelFrontSign(text, bare.negative);
  }
  if (!frontCurrency) {
    peelBackCurrency(text);
  }
  // Comes after the back currency, so that "12,50- EUR" now ends with its minus. In "-12,50-" a
  // sign is already taken and the last minus stays, which the digit test refuses.
  if (!sign && text.ends_with('-')) {
    text.remove_suffix(1);
    bare.negative = sign = true;
  }
  // Brackets that stood inside the currency, as in "EUR (12.50)".
  if (!sign && peelBrackets(text)) {
    bare.negative = true;
  }
  if (!startsWithDigit(text) || !endsWithDigit(text)) {
    return std::nullopt;
  }
  // Still a view into the caller's cell, so the result must not outlive that text.
  bare.number = text;
  return bare;
}

std::string replaceOtherGrouping(std::string_view number, char grouping) {
  std::string out;
  out.reserve(number.size());
  while (!number.empty()) {
    // Marks can be several bytes long, so each is compared whole and removed whole; other bytes
    // are copied one by one. With ',' as grouping "1'234.50" gives "1,234.50".
    const auto mark = std::find_if(std::begin(kOtherGrouping), std::end(kOtherGrouping),
                                   [&](std::string_view m) { return number.starts_with(m); });
    if (mark != std::end(kOtherGrouping)) {
      out += grouping;
      number.remove_prefix(mark->size());
    } else {
      out += number.front();
      number.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace fernbook::csvimport
