// What keeping the undo history costs, over the generated ledger of 200,000 transactions
// (bench_ledger.h): a single entered transaction and the category tree's heaviest write (a first
// child under the busiest leaf, about thirty thousand rows moving into it) called through the
// registry as the bridge calls them, once with every write running on its own ("plain") and once
// through the history ("recorded"); and the undo and the redo of a 100,000-row statement import.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_ledger.h"
#include "bind/registry.h"
#include "idgen/idgen.h"
#include "repo/transactions.h"
#include "service/history/history.h"
#include "service/import/csv_import.h"
#include "service/ledger/categories.h"
#include "service/ledger/transactions/transactions.h"
#include "statement_generator.h"
#include "support/import_form_defaults.h"

namespace fernbook {
namespace {

using model::Json;

// The services the benchmarks call, registered twice: without a history and with one.
struct Calls {
  service::Transactions transactions{*ledger().db, {}};
  service::Categories categories{*ledger().db, {}};
  service::CsvImport import{*ledger().db, {}};
  service::History history{*ledger().db, {}};
  bind::Registry plain;
  bind::Registry recorded;

  Calls() {
    for (bind::Registry* r : {&plain, &recorded}) {
      transactions.registerOperations(*r);
      categories.registerOperations(*r);
      import.registerOperations(*r);
    }
    history.registerOperations(recorded);
    recorded.keepStepsIn(&history);
  }
  bind::Registry& through(bool recording) { return recording ? recorded : plain; }
};

Calls& calls() {
  static Calls* shared = new Calls;
  return *shared;
}

// The entered row is deleted again, untimed and unrecorded, so the ledger stays as it was.
void TransactionsCreate(benchmark::State& state, bool recording) {
  const Json args = Json::array({{{"profile_id", ledger().profile},
                                  {"account_id", ledger().account},
                                  {"date", "2025-06-14"},
                                  {"amount", -23.4},
                                  {"description", "Café du Marché"},
                                  {"party", "Marché Saint-Honoré"}}});
  for (auto _ : state) {
    auto created = calls().through(recording).call("Transactions", "Create", args);
    state.PauseTiming();
    if (!created) {
      state.SkipWithError(created.error().text().c_str());
      break;
    }
    if (auto removed = calls().transactions.remove((*created)["id"]); !removed) {
      state.SkipWithError(removed.error().text().c_str());
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(TransactionsCreate, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsCreate, recorded, true)->Unit(benchmark::kMillisecond);

// The busiest leaf's rows move into its new "Other" child; deleting the child (untimed,
// unrecorded) folds them back.
void CategoryMove(benchmark::State& state, bool recording) {
  const std::string leaf = ledger().leaves.at("Supermarket");
  const Json args = Json::array({{{"profile_id", ledger().profile},
                                  {"parent_id", leaf},
                                  {"name", "Organic"},
                                  {"color", "#7aa89a"}}});
  for (auto _ : state) {
    auto child = calls().through(recording).call("Categories", "Create", args);
    state.PauseTiming();
    if (!child) {
      state.SkipWithError(child.error().text().c_str());
      break;
    }
    if (auto removed = calls().categories.remove((*child)["id"]); !removed) {
      state.SkipWithError(removed.error().text().c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["moved_rows"] =
      static_cast<double>(*repo::Transactions(*ledger().db).countByCategory(leaf));
}
BENCHMARK_CAPTURE(CategoryMove, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CategoryMove, recorded, true)->Unit(benchmark::kMillisecond);

// A 100,000-row statement committed (untimed) into a new account, then taken back and made
// again; both timed apart. The account goes again afterwards.
void ImportUndoAndRedo(benchmark::State& state) {
  const std::string statement = ledger().dir.file("history-statement.csv");
  if (auto written = bench::writeStatement(statement, {}); !written) {
    state.SkipWithError(written.error().text().c_str());
    return;
  }
  Calls& c = calls();
  double undoSeconds = 0;
  double redoSeconds = 0;
  for (auto _ : state) {
    const std::string id = idgen::newId("a");
    if (auto made = ledger().db->exec("INSERT INTO accounts (id, workspace_id, name, type, "
                                      "currency) VALUES (?, ?, 'Statement', 'checking', 'eur')",
                                      {id, ledger().profile});
        !made) {
      state.SkipWithError(made.error().text().c_str());
      break;
    }
    model::ImportConfig mapping = testing::importFormDefaults(id);
    auto detected = c.import.autodetect(statement, mapping);
    if (!detected || !c.import.saveConfig(*detected)) {
      state.SkipWithError("detect the statement");
      break;
    }
    auto committed = c.recorded.call("CsvImport", "Commit", Json::array({id, statement}));
    if (!committed || (*committed)["inserted"] != 100000) {
      state.SkipWithError("commit the statement");
      break;
    }
    const auto started = std::chrono::steady_clock::now();
    auto undone = c.recorded.call("History", "Undo", Json::array());
    const auto undoneAt = std::chrono::steady_clock::now();
    auto redone = c.recorded.call("History", "Redo", Json::array());
    const auto redoneAt = std::chrono::steady_clock::now();
    if (!undone || !redone) {
      state.SkipWithError((!undone ? undone.error() : redone.error()).text().c_str());
      break;
    }
    undoSeconds += std::chrono::duration<double>(undoneAt - started).count();
    redoSeconds += std::chrono::duration<double>(redoneAt - undoneAt).count();
    state.SetIterationTime(std::chrono::duration<double>(redoneAt - started).count());
    (void)c.recorded.call("History", "Undo", Json::array());
    (void)ledger().db->exec("DELETE FROM accounts WHERE id = ?", {id});
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["undo_s"] = undoSeconds / iterations;
  state.counters["redo_s"] = redoSeconds / iterations;
}
BENCHMARK(ImportUndoAndRedo)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
