// Result<T>: a value or an Error. Result<void> is success or an Error; `return {};` is success.
#pragma once

#include <cassert>
#include <utility>
#include <variant>

#include "apperror/error.h"

namespace fernbook {

using apperror::Error;

// The variant's index tells success (0) from failure (1). The implicit constructors set it, which
// lets a function return a plain value or an Error.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  [[nodiscard]] bool ok() const { return v_.index() == 0; }
  // Tells success, not the value: a Result<bool> holding false converts to true, so callers must
  // read `*result` as well.
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(v_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(v_);
  }
  // Lets a move-only value be moved out of an expiring Result.
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(v_));
  }
  const Error& error() const {
    assert(!ok());
    return std::get<1>(v_);
  }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  std::variant<T, Error> v_;
};

// std::variant cannot hold void, so a flag marks failure here.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT

  [[nodiscard]] bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const {
    assert(failed_);
    return error_;
  }

 private:
  // Error has no default constructor, so a success holds this unused one.
  Error error_{""};
  bool failed_ = false;
};

}  // namespace fernbook
