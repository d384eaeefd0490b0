// The one place that names each step of the undo history as the page shows it ("Add transaction
// “Coffee”", "Delete account “Savings”", "Fill March from average spending", "Import 1,240 rows
// into Checking"): from the write's arguments and answer, what it recorded, or the book as it
// left it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "db/changeset.h"
#include "model/json_codec.h"

namespace fernbook::service {

struct StepFacts {
  std::string_view service;
  std::string_view method;
  const model::Json& args;
  const model::Json& answer;  // null when the write failed
  const db::Changeset& changes;
  int todayYear = 0;  // a month of another year is named with its year
};

std::string stepLabel(const StepFacts& facts, db::DBTX& book);

// 1240 as "1,240".
std::string groupedCount(int64_t count);

}  // namespace fernbook::service
