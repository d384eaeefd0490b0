// The bound service `History`: undo and redo for every write of the bridge. Each write that is a
// step (bind/access.h) runs here, one at a time, with a recording of the book's tables
// (repo/book_tables.h): what it changed becomes one step with the label the page shows. Reads
// run beside the writes as before; the recording sees only the writing thread's statements.
//
// An undo applies the inverse of the latest step's changeset and moves the step to the redo list;
// a redo applies it again; a new step clears the redo list. Each is one database transaction with
// foreign keys off (a recorded delete holds what its cascades deleted), checked before it
// commits: a row that no longer fits, or a reference left pointing nowhere, rolls it back and
// drops the step (a redo drops the rest of the redo list with it, which builds on it), and the
// page hears "This can no longer be undone". The steps live in memory for the running process
// only (at most 200, and 256 MiB of changesets, the oldest dropped first); a new start begins
// with an empty history.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "service/context.h"
#include "service/history/step.h"
#include "service/import/search_catch_up.h"

namespace fernbook::service {

// What the page shows of the history: the label of the step an undo would take back and of the
// step a redo would make again, each null when there is none.
struct HistoryState {
  std::optional<std::string> UndoLabel;
  std::optional<std::string> RedoLabel;
};
inline auto recordFields(std::type_identity<HistoryState>) {
  return std::tuple{model::Field{"undo_label", &HistoryState::UndoLabel},
                    model::Field{"redo_label", &HistoryState::RedoLabel}};
}

struct HistoryLimits {
  size_t steps = 200;
  size_t bytes = size_t{256} << 20;
};

inline constexpr const char* kCannotUndo = "This can no longer be undone";

class History : public bind::StepJournal {
 public:
  History(db::Database& db, Env env, HistoryLimits limits = {})
      : db_(db), env_(std::move(env)), limits_(limits) {}

  void registerOperations(bind::Registry& registry);

  // The batch a write of `operation` ("Service.Method", registered asBatch) made, from its
  // answer: the undo its service runs for it. Set before the first call.
  using BatchOf = std::function<BatchUndo(const model::Json& answer)>;
  void undoBatchesWith(std::string operation, BatchOf batchOf);

  // Takes back the latest step; answers its label.
  Result<std::string> undo();
  // Makes the latest step taken back again; answers its label.
  Result<std::string> redo();
  Result<HistoryState> state();

  Result<model::Json> run(const bind::StepCall& call,
                          std::optional<bind::Change>& announce) override;

 private:
  enum class Way : uint8_t { Undo, Redo };
  // What an undo or redo took back or made again.
  struct Replayed {
    std::string label;
    bind::Change change;
  };

  // With writes_ held.
  Result<model::Json> record(const bind::StepCall& call, std::optional<bind::Change>& announce);
  Result<model::Json> runBatch(const bind::StepCall& call, const BatchOf& batchOf,
                               std::optional<bind::Change>& announce);
  Result<Replayed> replay(Way way);
  Result<void> apply(Step& step, Way way);
  Result<void> applyChangeset(const Step& step, Way way);
  Result<void> undoBatch(Step& step);
  void keep(Step step);
  // The label of a write that answered `answer` (null when it failed) after changing `changes`.
  [[nodiscard]] std::string labelOf(const bind::StepCall& call, const model::Json& answer,
                                    const db::Changeset& changes);

  db::Database& db_;
  Env env_;
  HistoryLimits limits_;
  std::map<std::string, BatchOf, std::less<>> batches_;
  // Held for the whole of each write that is a step, and of each undo and redo.
  std::mutex writes_;
  // Guards the lists, which History.State reads beside a write.
  std::mutex mu_;
  std::vector<Step> undo_;  // oldest first
  std::vector<Step> redo_;  // the next to redo last
  SearchIndexCatchUp searchCatchUp_{db_};
};

}  // namespace fernbook::service
