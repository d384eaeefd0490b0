// Arbitrary bytes as a bound call: the first line names the operation, the rest is the request
// body, parsed as the bridge parses it. The operations echo their arguments, which take the
// shapes the real services take (texts, integers, numbers, flags, optionals, lists, maps and
// the stored and input records). A call either binds or is refused as a bad request; nothing
// else may escape (the bridge would answer it as a fault, not as the caller's mistake). What
// binds must bind again to the same JSON when sent back.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bind/registry.h"
#include "model/records.h"
#include "service/ledger/transactions/records.h"
#include "service/ledger/transactions/split_records.h"
#include "service/ledger/transactions/transfer_records.h"

namespace {

using namespace fernbook;
using model::Json;

struct Probe {
  template <typename T>
  T echo(T value) {
    return value;
  }
  Result<Json> several(std::string text, int64_t count, double amount, bool flag,
                       std::optional<int64_t> column) {
    return Json::array({model::encode(text), model::encode(count), model::encode(amount),
                        model::encode(flag), model::encode(column)});
  }
  Result<void> nothing() { return {}; }
};

struct Bound {
  Probe probe;
  bind::Registry registry;
  Bound() {
    registry.add("Probe", "Text", &probe, &Probe::echo<std::string>, {"value"}, bind::reads);
    registry.add("Probe", "Count", &probe, &Probe::echo<int64_t>, {"value"}, bind::reads);
    registry.add("Probe", "Small", &probe, &Probe::echo<int>, {"value"}, bind::reads);
    registry.add("Probe", "Amount", &probe, &Probe::echo<double>, {"value"}, bind::reads);
    registry.add("Probe", "Flag", &probe, &Probe::echo<bool>, {"value"}, bind::reads);
    registry.add("Probe", "Maybe", &probe, &Probe::echo<std::optional<std::string>>, {"value"},
                 bind::reads);
    registry.add("Probe", "List", &probe, &Probe::echo<std::vector<std::string>>, {"value"},
                 bind::reads);
    registry.add("Probe", "Rates", &probe, &Probe::echo<std::map<std::string, double>>, {"value"},
                 bind::reads);
    registry.add("Probe", "Raw", &probe, &Probe::echo<Json>, {"value"}, bind::reads);
    registry.add("Probe", "Account", &probe, &Probe::echo<model::Account>, {"value"}, bind::reads);
    registry.add("Probe", "Transaction", &probe, &Probe::echo<model::Transaction>, {"value"},
                 bind::reads);
    registry.add("Probe", "FutureExpense", &probe, &Probe::echo<model::FutureExpense>, {"value"},
                 bind::reads);
    registry.add("Probe", "ImportConfig", &probe, &Probe::echo<model::ImportConfig>, {"value"},
                 bind::reads);
    registry.add("Probe", "NewTransaction", &probe, &Probe::echo<service::CreateTransactionInput>,
                 {"value"}, bind::reads);
    registry.add("Probe", "Transfer", &probe, &Probe::echo<service::CreateTransferInput>, {"value"},
                 bind::reads);
    registry.add("Probe", "Split", &probe, &Probe::echo<service::SplitTransactionInput>, {"value"},
                 bind::reads);
    registry.add("Probe", "Several", &probe, &Probe::several,
                 {"text", "count", "amount", "flag", "column"}, bind::reads);
    registry.add("Probe", "Nothing", &probe, &Probe::nothing, {}, bind::reads);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bound bound;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t newline = bytes.find('\n');
  const std::string_view method = bytes.substr(0, newline);
  const std::string_view body = newline == std::string_view::npos ? "" : bytes.substr(newline + 1);

  const Json args = Json::parse(body, nullptr, false);
  if (args.is_discarded()) {
    return 0;  // the bridge refuses it before the binder sees it
  }
  const auto first = bound.registry.call("Probe", method, args);
  if (!first) {
    if (first.error().kind() != apperror::Kind::BadRequest) {
      __builtin_trap();
    }
    return 0;
  }
  // The reply must be writable as the bridge writes it.
  (void)first->dump(-1, ' ', false, Json::error_handler_t::replace);
  if (method == "Nothing") {
    return 0;
  }
  const Json again = method == "Several" ? *first : Json::array({*first});
  const auto second = bound.registry.call("Probe", method, again);
  if (!second || *second != *first) {
    __builtin_trap();
  }
  return 0;
}
