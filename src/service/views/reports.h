// The bound service `Reports`: income and spending per selected category over any date range
// of one profile, each transaction credited to the nearest selected category above it, and
// the export of the report as a CSV file through the save dialog.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "service/context.h"
#include "service/views/category_report.h"

namespace fernbook::service {

struct ReportDto {
  std::string Currency;
  std::string Start;
  std::string End;
  std::vector<ReportRow> Rows;
  double TotalIncome = 0;
  double TotalSpend = 0;
  double Net = 0;
};
inline auto recordFields(std::type_identity<ReportDto>) {
  return std::tuple{
      model::Doc{"`Reports.CategoryTotals`: income and spending per category over a period."},
      model::Field{"currency", &ReportDto::Currency},
      model::Field{"start", &ReportDto::Start},
      model::Field{"end", &ReportDto::End},
      model::Field{"rows", &ReportDto::Rows}.listedWhenEmpty(),
      model::Field{"total_income", &ReportDto::TotalIncome},
      model::Field{"total_spend", &ReportDto::TotalSpend},
      model::Field{"net", &ReportDto::Net}};
}

class Reports {
 public:
  Reports(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<ReportDto> categoryTotals(const std::string& profileId, const std::string& start,
                                   const std::string& end,
                                   const std::vector<std::string>& selected);
  // Asks where to save the report's CSV text (the page builds it) and writes it there
  // unchanged; the chosen path, or an empty text when the user cancelled.
  Result<std::string> saveCsv(const std::string& defaultName, const std::string& text);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
