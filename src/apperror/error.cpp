/*
 * Builds errors as linked nodes and answers questions by walking from the outermost node towards
 * the cause. Wrapping and summarizing copy the inner error into a shared const node, so copies of
 * an error can share one chain. The two differ in appendsCause_, which text() reads.
 */
#include "apperror/error.h"

namespace fernbook::apperror {

Error::Error(std::string message, Kind kind) : message_(std::move(message)), kind_(kind) {}

Error Error::makePublic(std::string message, std::optional<Error> cause) {
  Error e(std::move(message));
  e.public_ = true;
  if (cause) {
    e.cause_ = std::make_shared<const Error>(std::move(*cause));
  }
  return e;
}

// The new node is Generic with status 0, so the cause's kind and status are found by walking the
// chain.
Error Error::wrap(std::string context) const {
  Error outer(std::move(context));
  outer.appendsCause_ = true;
  outer.cause_ = std::make_shared<const Error>(*this);
  return outer;
}

Error Error::summarize(std::string summary, const Error& cause) {
  Error outer(std::move(summary));
  outer.cause_ = std::make_shared<const Error>(cause);
  return outer;
}

Error Error::withHttpStatus(long status) const {
  Error copy = *this;
  copy.httpStatus_ = status;
  return copy;
}

std::string Error::text() const {
  // Stops at the first node that does not append: wrapping the summary "class=http" in "sync"
  // gives "sync: class=http".
  if (appendsCause_ && cause_) {
    return message_ + ": " + cause_->text();
  }
  return message_;
}

bool Error::holds(Kind kind) const {
  for (const Error* e = this; e != nullptr; e = e->cause()) {
    if (e->kind_ == kind) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> Error::publicMessage() const {
  for (const Error* e = this; e != nullptr; e = e->cause()) {
    if (e->public_) {
      return e->message_;
    }
  }
  return std::nullopt;
}

long Error::httpStatus() const {
  for (const Error* e = this; e != nullptr; e = e->cause()) {
    if (e->httpStatus_ != 0) {
      return e->httpStatus_;
    }
  }
  return 0;
}

}  // namespace fernbook::apperror
