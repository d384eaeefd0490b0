// The full-text query a register search narrows its rows with: the runs of three or more
// characters between the wildcards, quoted; nothing when trigrams cannot serve the pattern.
#include "repo/search_match.h"

#include <gtest/gtest.h>

namespace fernbook {
namespace {

TEST(SearchIndexQuery, QuotesTheLongRunsBetweenWildcards) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"%coffee%", "\"coffee\""},
      {"%12.5%", "\"12.5\""},
      {"%café nord%", "\"café nord\""},
      {"%caf%ord%", "\"caf\" AND \"ord\""},
      {"%a_cde%", "\"cde\""},
      {"%say \"hi\"%", "\"say \"\"hi\"\"\""},
      {"%éé%", std::nullopt},  // two characters in four bytes
      {"%ééé%", "\"ééé\""},    // three characters
      {"%ab%", std::nullopt},
      {"%a_c%", std::nullopt},
      {"%%%", std::nullopt},
      {"%_%", std::nullopt},
      {std::string("%coffee\0%", 9), std::nullopt},
      {std::string("%\0coffee%", 9), std::nullopt},
  };
  for (const auto& [pattern, query] : cases) {
    EXPECT_EQ(repo::searchIndexQuery(pattern), query) << pattern;
  }
}

}  // namespace
}  // namespace fernbook
