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
  std::vector<ReportRow> Rows;  // always a list
  double TotalIncome = 0;
  double TotalSpend = 0;
  double Net = 0;
};
model::Json encodeRecord(const ReportDto& v);

class Reports {
 public:
  Reports(db::Database& db, CtxFn ctx) : db_(db), ctx_(std::move(ctx)) {}

  void registerOperations(bind::Registry& registry);

  Result<ReportDto> categoryTotals(const std::string& profileId, const std::string& start,
                                   const std::string& end,
                                   const std::vector<std::string>& selected);

 private:
  db::Database& db_;
  CtxFn ctx_;
};

}  // namespace fernbook::service
