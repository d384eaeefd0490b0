// Where the registry hands the writes that are undo steps (bind/access.h, Step): the journal runs
// each, keeps what it changed, and says what to announce. The undo history implements it; the
// registry runs every write itself when it has none (tests, benchmarks).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apperror/result.h"
#include "bind/access.h"
#include "model/json_codec.h"

namespace fernbook::bind {

// What a write changed, as the page hears it: the families of data, and the profile when the
// call names one (without it the page takes every profile to be touched).
struct Change {
  std::vector<Family> families;
  std::optional<std::string> profile;
};

struct StepCall {
  std::string_view service;
  std::string_view method;
  Step step = Step::Recorded;
  const model::Json& args;
  // Runs the operation.
  std::function<Result<model::Json>()> write;
  // What the operation's answer says it changed.
  std::function<Change(const model::Json& answer)> changeOf;
};

class StepJournal {
 public:
  virtual ~StepJournal() = default;
  // Runs `call.write`, keeping it as one step when it changed the book, and answers its answer.
  // `announce` is set to what the page must hear of it, if anything.
  virtual Result<model::Json> run(const StepCall& call, std::optional<Change>& announce) = 0;
};

}  // namespace fernbook::bind
