// One step of the undo history: a write as the page names it, what it changed, and what the page
// hears when it is undone or redone.
#pragma once

#include <functional>
#include <string>

#include "bind/step_journal.h"
#include "db/changeset.h"

namespace fernbook::db {
class Tx;
}

namespace fernbook::service {

// A batch's own undo (bind::Step::Batch), run in one transaction of its own.
using BatchUndo = std::function<Result<void>(db::Tx& tx)>;

struct Step {
  std::string label;
  bind::Change change;
  // Every change the write made, as recorded: applied forward it redoes the step, backward it
  // undoes it.
  db::Changeset changes;
  // For a batch not undone yet: its own undo, whose recording then becomes `changes`.
  BatchUndo batchUndo;

  [[nodiscard]] size_t bytes() const { return label.size() + changes.size(); }
};

}  // namespace fernbook::service
