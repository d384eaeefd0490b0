// The table of bound operations: service name → method name → a handler that converts the
// page's JSON argument array into the member function's C++ parameters and its result back
// into JSON. Each service registers each operation once, with the names of its parameters and
// what it does to the stored data:
//   registry.add("Accounts", "Get", this, &Accounts::get, {"id"}, bind::reads);
//   registry.add("Accounts", "Delete", this, &Accounts::remove, {"id"},
//                bind::writes(Family::Accounts, Family::Transactions));
// The table also describes every operation's parameters and answer (the page's generated
// types are written from it), and announces each successful write's change.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "apperror/result.h"
#include "bind/access.h"
#include "model/json_codec.h"
#include "model/json_shape.h"

namespace fernbook::bind {

using model::Json;

// A call the registry cannot dispatch: unknown name, wrong argument count or type. The bridge
// answers it with 400 and the message.
inline Error badRequest(std::string message) {
  return Error(std::move(message), apperror::Kind::BadRequest);
}

namespace detail {

template <typename T>
struct IsResult : std::false_type {};
template <typename T>
struct IsResult<Result<T>> : std::true_type {
  using Value = T;
};

template <typename R>
Result<Json> toJsonResult(R&& value) {
  using Plain = std::decay_t<R>;
  if constexpr (IsResult<Plain>::value) {
    using V = typename IsResult<Plain>::Value;
    if (!value) {
      return value.error();
    }
    if constexpr (std::is_void_v<V>) {
      return Json(nullptr);
    } else {
      return model::encode<V>(std::move(value).value());
    }
  } else {
    return model::encode<Plain>(std::forward<R>(value));
  }
}

// The JSON codec reports a value of the wrong type by throwing; this is the one place where
// that becomes an error value, naming the argument.
template <typename T>
T argument(const Json& args, size_t index, const std::string& name) {
  try {
    return model::decode<T>(args[index]);
  } catch (const model::JsonTypeError& e) {
    throw model::JsonTypeError("argument " + std::to_string(index + 1) + " of " + name + ": " +
                               e.what());
  }
}

template <typename Fn, typename... A, size_t... I>
Result<Json> invoke(Fn& fn, const Json& args, const std::string& name, std::index_sequence<I...>) {
  using Values = std::tuple<std::decay_t<A>...>;
  std::optional<Values> converted;
  try {
    // Braced initialisation converts the arguments left to right.
    converted.emplace(Values{argument<std::decay_t<A>>(args, I, name)...});
  } catch (const model::JsonTypeError& e) {
    return badRequest(e.what());
  }
  Values& values = *converted;
  if constexpr (std::is_void_v<decltype(fn(std::get<I>(values)...))>) {
    fn(std::get<I>(values)...);
    return Json(nullptr);
  } else {
    return toJsonResult(fn(std::get<I>(values)...));
  }
}

template <typename R>
model::Shape answerShape() {
  using Plain = std::decay_t<R>;
  if constexpr (std::is_void_v<Plain>) {
    return model::Shape();
  } else if constexpr (IsResult<Plain>::value) {
    if constexpr (std::is_void_v<typename IsResult<Plain>::Value>) {
      return model::Shape();
    } else {
      return model::shapeOf<typename IsResult<Plain>::Value>();
    }
  } else {
    return model::shapeOf<Plain>();
  }
}

}  // namespace detail

// The names of an operation's parameters, one per parameter: {"accountId", "path"}.
template <size_t N>
class ParamNames {
 public:
  // Only an operation without parameters names none.
  constexpr ParamNames() requires(N == 0) = default;

  template <typename... Name>
  constexpr ParamNames(const Name&... names) : names_{std::string_view(names)...} {
    static_assert(sizeof...(Name) == N, "an operation names each of its parameters once");
  }

  [[nodiscard]] std::vector<std::string> list() const { return {names_.begin(), names_.end()}; }

 private:
  std::array<std::string_view, N> names_{};
};

// The parameters' and the answer's JSON forms (an answer of no value is Null).
struct Signature {
  std::vector<model::Shape> params;
  model::Shape answer;
};

struct Operation {
  std::string service;
  std::string method;
  std::vector<std::string> params;
  Access access;
  std::string doc;
  Signature signature;
};

class Registry {
 public:
  using Handler = std::function<Result<Json>(const Json& args)>;

  // Hears every change a successful write announces.
  using ChangeListener = std::function<void(const Json& change)>;

  // `doc` is the page's doc comment of the operation, where its name and types do not say
  // enough.
  template <typename Svc, typename R, typename... A>
  void add(std::string_view service, std::string_view method, Svc* self, R (Svc::*fn)(A...),
           const ParamNames<sizeof...(A)>& params, Access access, std::string_view doc = {}) {
    addMember<R, A...>(service, method, params, access, doc,
                       [self, fn](A... a) -> R { return (self->*fn)(a...); });
  }

  template <typename Svc, typename R, typename... A>
  void add(std::string_view service, std::string_view method, const Svc* self,
           R (Svc::*fn)(A...) const, const ParamNames<sizeof...(A)>& params, Access access,
           std::string_view doc = {}) {
    addMember<R, A...>(service, method, params, access, doc,
                       [self, fn](A... a) -> R { return (self->*fn)(a...); });
  }

  // Runs an operation. A call that cannot be dispatched is an error of kind BadRequest (see
  // badRequest); the operation's own failure is returned as it is. After a write that names
  // families succeeds, its change {"id", "families", "profile" (when the call names one)} goes
  // to the listener and, when asked for, into `change`.
  Result<Json> call(std::string_view service, std::string_view method, const Json& args,
                    Json* change = nullptr) const;

  // Set once, before the first call.
  void announceChangesTo(ChangeListener listener) { listener_ = std::move(listener); }

  [[nodiscard]] bool has(std::string_view service, std::string_view method) const;
  // The names registered twice; start-up refuses to run with any.
  [[nodiscard]] const std::vector<std::string>& duplicates() const { return duplicates_; }
  // Every operation in the order registered, with its parameters' and answer's shapes.
  [[nodiscard]] std::vector<Operation> operations() const;

 private:
  struct Entry {
    size_t arity = 0;
    Handler handler;
    std::vector<std::string> params;
    Access access;
    std::string doc;
    Signature (*signature)() = nullptr;
  };

  template <typename R, typename... A>
  static Signature signatureOf() {
    return {{model::shapeOf<std::decay_t<A>>()...}, detail::answerShape<R>()};
  }

  template <typename R, typename... A, typename Fn>
  void addMember(std::string_view service, std::string_view method,
                 const ParamNames<sizeof...(A)>& params, Access access, std::string_view doc,
                 Fn fn) {
    const std::string name = std::string(service) + "." + std::string(method);
    Handler handler = [fn, name](const Json& args) mutable -> Result<Json> {
      return detail::invoke<Fn, A...>(fn, args, name, std::index_sequence_for<A...>{});
    };
    insert(std::string(service), std::string(method),
           Entry{sizeof...(A), std::move(handler), params.list(), access, std::string(doc),
                 &signatureOf<R, A...>});
  }

  void insert(std::string service, std::string method, Entry entry);
  [[nodiscard]] Json changeOf(const Entry& entry, const Json& args, const Json& answer) const;

  std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> services_;
  std::vector<std::pair<std::string, std::string>> order_;
  std::vector<std::string> duplicates_;
  ChangeListener listener_;
};

}  // namespace fernbook::bind
