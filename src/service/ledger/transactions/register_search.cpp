/*
 * Builds the terms of a register search: the text as typed, plus the sizes of the amounts it can
 * be read as. The overload taking a database fetches the user's number format and hands over to
 * the other, which does the parsing.
 */
#include "service/ledger/transactions/register_search.h"

#include <algorithm>
#include <cmath>

#include "csvimport/amount.h"
#include "logging/logger.h"
#include "model/enums.h"
#include "repo/settings.h"
#include "text/trim.h"

namespace fernbook::service {

repo::SearchTerms searchTerms(std::string_view text, std::string_view numberFormat) {
  repo::SearchTerms terms{std::string(text), {}};
  const std::string_view typed = text::trimUnicodeSpace(text);
  auto add = [&](std::optional<double> amount) {
    // A failed parse adds nothing, and when both readings agree the size is kept once: "47" gives
    // one 47, and a negative reading is stored by its size.
    if (amount && std::find(terms.amounts.begin(), terms.amounts.end(), std::fabs(*amount)) ==
                      terms.amounts.end()) {
      terms.amounts.push_back(std::fabs(*amount));
    }
  };
  add(csvimport::parseAmount(typed, numberFormat));
  // Plainly: without grouping, a point as the decimal.
  if (typed.find(',') == std::string_view::npos) {
    add(csvimport::parseAmount(typed, model::number_format::kCommaDot));
  }
  return terms;
}

repo::SearchTerms searchTerms(db::DBTX& db, std::string_view text) {
  auto format = repo::Settings(db).get(repo::setting_key::kNumberFormat);
  if (!format) {
    logging::line("register search: read the number format: " + format.error().text());
  }
  return searchTerms(text, format ? *format : std::string(model::number_format::kCommaDot));
}

}  // namespace fernbook::service
