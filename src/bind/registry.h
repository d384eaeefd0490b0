// The table of bound operations: service name → method name → a handler that converts the
// page's JSON argument array into the member function's C++ parameters and its result back
// into JSON. Each service registers each operation in one line:
//   registry.add("Accounts", "Get", this, &Accounts::get);
#pragma once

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
#include "model/json_codec.h"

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

}  // namespace detail

class Registry {
 public:
  using Handler = std::function<Result<Json>(const Json& args)>;

  template <typename Svc, typename R, typename... A>
  void add(std::string_view service, std::string_view method, Svc* self, R (Svc::*fn)(A...)) {
    addMember<R, A...>(service, method, [self, fn](A... a) -> R { return (self->*fn)(a...); });
  }

  template <typename Svc, typename R, typename... A>
  void add(std::string_view service, std::string_view method, const Svc* self,
           R (Svc::*fn)(A...) const) {
    addMember<R, A...>(service, method, [self, fn](A... a) -> R { return (self->*fn)(a...); });
  }

  // Runs an operation. A call that cannot be dispatched is an error of kind BadRequest (see
  // badRequest); the operation's own failure is returned as it is.
  Result<Json> call(std::string_view service, std::string_view method, const Json& args) const;

  [[nodiscard]] bool has(std::string_view service, std::string_view method) const;
  // The names registered twice; start-up refuses to run with any.
  [[nodiscard]] const std::vector<std::string>& duplicates() const { return duplicates_; }

 private:
  struct Entry {
    size_t arity = 0;
    Handler handler;
  };

  template <typename R, typename... A, typename Fn>
  void addMember(std::string_view service, std::string_view method, Fn fn) {
    const std::string name = std::string(service) + "." + std::string(method);
    Handler handler = [fn, name](const Json& args) mutable -> Result<Json> {
      return detail::invoke<Fn, A...>(fn, args, name, std::index_sequence_for<A...>{});
    };
    insert(std::string(service), std::string(method), Entry{sizeof...(A), std::move(handler)});
  }

  void insert(std::string service, std::string method, Entry entry);

  std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> services_;
  std::vector<std::string> duplicates_;
};

}  // namespace fernbook::bind
