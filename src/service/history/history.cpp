/*
 * Keeps the undo and redo lists and runs each journaled write through them. run sends a call one
 * of three ways: a replay to replay, a batch with a registered undo to runBatch, and the rest to
 * record, which captures the changed rows; the last two hand their step to keep. replay pops a
 * step, has apply run it against the database and pushes it onto the opposite list. Of the two
 * mutexes, writes_ covers a whole write or replay, while mu_ is held just while the lists are
 * touched; where both are needed, writes_ is taken first.
 */
#include "service/history/history.h"

#include "db/recording.h"
#include "logging/logger.h"
#include "repo/book_tables.h"
#include "service/history/step_labels.h"

namespace fernbook::service {
namespace {

using model::Json;

std::vector<std::string> bookTables() {
  return {repo::kBookTables.begin(), repo::kBookTables.end()};
}

std::string operationName(const bind::StepCall& call) {
  return std::string(call.service) + "." + std::string(call.method);
}

// "2027-03-15" gives 2027. A shorter or non-numeric text gives 0, which makes labels spell out the
// year of their months.
int yearOf(const std::string& date) {
  return date.size() >= 4 ? std::atoi(date.substr(0, 4).c_str()) : 0;
}

// A changeset that no longer fits the book (a conflict) or a reference it leaves pointing
// nowhere: the step can never be applied, unlike a write the disk refused.
bool cannotApply(const Error& error) {
  return error.holds(apperror::Kind::Conflict);
}

}  // namespace

void History::registerOperations(bind::Registry& r) {
  r.add("History", "Undo", this, &History::undo, {}, bind::replays,
        "Takes back the latest change; answers its label.");
  r.add("History", "Redo", this, &History::redo, {}, bind::replays,
        "Makes the latest change taken back again; answers its label.");
  r.add("History", "State", this, &History::state, {}, bind::reads);
}

void History::undoBatchesWith(std::string operation, BatchOf batchOf) {
  batches_[std::move(operation)] = std::move(batchOf);
}

Result<std::string> History::undo() {
  std::lock_guard writes(writes_);
  auto replayed = replay(Way::Undo);
  if (!replayed) {
    return replayed.error();
  }
  return replayed->label;
}

Result<std::string> History::redo() {
  std::lock_guard writes(writes_);
  auto replayed = replay(Way::Redo);
  if (!replayed) {
    return replayed.error();
  }
  return replayed->label;
}

Result<HistoryState> History::state() {
  // Takes mu_ alone, so asking for the labels does not wait for a long write that holds writes_.
  std::lock_guard lock(mu_);
  HistoryState out;
  if (!undo_.empty()) {
    out.UndoLabel = undo_.back().label;
  }
  if (!redo_.empty()) {
    out.RedoLabel = redo_.back().label;
  }
  return out;
}

Result<Json> History::run(const bind::StepCall& call, std::optional<bind::Change>& announce) {
  std::lock_guard writes(writes_);
  // A replay is carried out here and not through call.write(): undo() and redo() lock writes_
  // themselves, and this thread already holds it.
  if (call.step == bind::Step::Replay) {
    auto replayed = replay(call.method == "Undo" ? Way::Undo : Way::Redo);
    if (!replayed) {
      return replayed.error();
    }
    announce = replayed->change;
    return Json(replayed->label);
  }
  if (call.step == bind::Step::Batch) {
    // A batch operation without a registered undo falls through to record and is captured row by
    // row like any other write.
    if (const auto found = batches_.find(operationName(call)); found != batches_.end()) {
      return runBatch(call, found->second, announce);
    }
  }
  return record(call, announce);
}

Result<Json> History::record(const bind::StepCall& call, std::optional<bind::Change>& announce) {
  auto recording = db::Recording::start(db_, bookTables());
  if (!recording) {
    return recording.error().wrap("record the change");
  }
  auto answer = call.write();
  // The changes are read before the recording ends, and both happen whether or not the write
  // succeeded.
  auto changes = recording->changes();
  recording->end();
  if (answer) {
    announce = call.changeOf(*answer);
  }
  if (!changes) {
    // The write happened, but what it changed is unknown: no earlier step can be trusted to fit.
    logging::line("undo history: " + changes.error().text() + "; the history is cleared");
    std::lock_guard lock(mu_);
    undo_.clear();
    redo_.clear();
    return answer;
  }
  // A write that changed no row of the book makes no step, and the redo list survives it.
  if (changes->empty()) {
    return answer;
  }
  // A write that failed half-way (a statement import keeps the rows before a failing one) is a
  // step too: its rows are in the book.
  const Json answered = answer ? *answer : Json();
  bind::Change change = call.changeOf(answered);
  if (!answer) {
    announce = change;
  }
  // Braced initializers are evaluated left to right, so labelOf reads the changeset before it is
  // moved into the step.
  keep(Step{labelOf(call, answered, *changes), std::move(change), std::move(*changes), {}});
  return answer;
}

Result<Json> History::runBatch(const bind::StepCall& call, const BatchOf& batchOf,
                               std::optional<bind::Change>& announce) {
  // Nothing is recorded here; the step relies on the undo that batchOf derives from the answer. A
  // failed batch therefore leaves no step.
  auto answer = call.write();
  if (!answer) {
    return answer;
  }
  announce = call.changeOf(*answer);
  // An empty undo means there is nothing to take back: no step is kept and both lists stay as they
  // are.
  if (BatchUndo undo = batchOf(*answer)) {
    keep(Step{labelOf(call, *answer, db::Changeset()), *announce, {}, std::move(undo)});
  }
  return answer;
}

Result<History::Replayed> History::replay(Way way) {
  Step step;
  {
    std::lock_guard lock(mu_);
    auto& from = way == Way::Undo ? undo_ : redo_;
    if (from.empty()) {
      return Error::makePublic(way == Way::Undo ? "There is nothing to undo."
                                                : "There is nothing to redo.");
    }
    // The step is taken off its list before the database work, so mu_ is free meanwhile. Putting
    // it back later restores the old order, because writes_ keeps other steps out.
    step = std::move(from.back());
    from.pop_back();
  }
  if (auto applied = apply(step, way); !applied) {
    std::lock_guard lock(mu_);
    if (!cannotApply(applied.error())) {
      // The disk refused it, say: nothing changed, and the step stays where it was.
      (way == Way::Undo ? undo_ : redo_).push_back(std::move(step));
      return applied.error().wrap(way == Way::Undo ? "undo" : "redo");
    }
    logging::line("undo history: " + applied.error().text() + "; the step \"" + step.label +
                  "\" is dropped");
    if (way == Way::Redo) {
      redo_.clear();  // each builds on the one that can no longer be made again
    }
    return Error::makePublic(kCannotUndo, applied.error());
  }
  // The label and change are copied before the step is moved onto the other list.
  Replayed out{step.label, step.change};
  std::lock_guard lock(mu_);
  if (!step.changes.empty()) {  // empty: a batch undone whose undo could not be recorded
    (way == Way::Undo ? redo_ : undo_).push_back(std::move(step));
  }
  return out;
}

Result<void> History::apply(Step& step, Way way) {
  // Only the first undo of a batch goes this way. undoBatch then clears batchUndo and fills in the
  // changeset, which serves each later redo and undo.
  if (way == Way::Undo && step.batchUndo) {
    return undoBatch(step);
  }
  if (auto applied = applyChangeset(step, way); !applied) {
    return applied;
  }
  // A long step's transactions come back unindexed: the search reads them meanwhile.
  if (auto pending = db::scalarInt(db_, "SELECT COUNT(*) FROM transaction_search_pending");
      pending && *pending > 0) {
    searchCatchUp_.start();
  }
  return {};
}

Result<void> History::applyChangeset(const Step& step, Way way) {
  auto tx = db_.beginWithoutForeignKeys();
  if (!tx) {
    return tx.error();
  }
  const auto direction =
      way == Way::Undo ? db::Changeset::Direction::Backward : db::Changeset::Direction::Forward;
  if (auto applied = step.changes.apply(*tx, direction); !applied) {
    (void)tx->rollback();
    return applied;
  }
  // With foreign keys off, the database does not object to dangling references itself, so they are
  // looked for before the commit. A violation is reported as a conflict, which makes replay drop
  // the step; a check that fails to run returns its own error.
  auto violations = db::foreignKeyViolations(*tx);
  if (!violations || !violations->empty()) {
    (void)tx->rollback();
    if (!violations) {
      return violations.error();
    }
    return Error("references left pointing nowhere: " + violations->front(),
                 apperror::Kind::Conflict);
  }
  return tx->commit();
}

Result<void> History::undoBatch(Step& step) {
  // The batch's own undo, recorded as it runs: the inverse of what it did makes the batch again.
  auto recording = db::Recording::start(db_, bookTables());
  if (!recording) {
    return recording.error().wrap("record the undo");
  }
  if (auto undone = db::withTransaction(db_, step.batchUndo); !undone) {
    return undone;
  }
  auto changes = recording->changes();
  recording->end();
  // The recording holds what the undo did, while a step must hold what the batch did. If the undo
  // deleted 500 rows, the inverse inserts them: applied forward it is the redo, backward the undo.
  auto redo = changes ? changes->inverted() : Result<db::Changeset>(changes.error());
  if (!redo) {
    logging::line("undo history: " + redo.error().text() + "; \"" + step.label +
                  "\" is undone for good");
  }
  step.batchUndo = {};
  // Without a usable redo the changeset stays empty, which tells replay not to put the step on the
  // redo list.
  step.changes = redo ? std::move(*redo) : db::Changeset();
  return {};
}

void History::keep(Step step) {
  std::lock_guard lock(mu_);
  redo_.clear();
  undo_.push_back(std::move(step));
  size_t bytes = 0;
  for (const Step& kept : undo_) {
    bytes += kept.bytes();
  }
  size_t dropped = 0;
  // With a limit of 200, a 201st step drops the oldest one. A single step larger than the byte
  // limit empties the whole list, itself included: the write stands but cannot be undone.
  while (dropped < undo_.size() &&
         (undo_.size() - dropped > limits_.steps || bytes > limits_.bytes)) {
    bytes -= undo_[dropped].bytes();
    ++dropped;
  }
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(dropped));
}

std::string History::labelOf(const bind::StepCall& call, const Json& answer,
                             const db::Changeset& changes) {
  return stepLabel({call.service, call.method, call.args, answer, changes, yearOf(env_.today())},
                   db_);
}

}  // namespace fernbook::service
