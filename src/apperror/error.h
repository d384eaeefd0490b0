// Errors are values: an Error carries a message, an optional cause, a kind used for
// classification and, for a failed HTTP request, the status received. Wrapping adds context on
// the way up ("apply 001_init.sql: <cause>") while the cause stays reachable. A public error's
// text is its message alone; it is the only kind of error whose text may reach the page.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace fernbook::apperror {

enum class Kind {
  Generic,     // anything without a better class
  NotFound,    // a query that had to return one row returned none
  Canceled,    // the operation's context was cancelled
  Timeout,     // a time limit expired
  Network,     // name resolution, connection or socket failure
  Filesystem,  // a file-system error that names a path (also a program that could not start)
  Http,        // an HTTP status outside 2xx
  Response,    // a response body that could not be used
  Store,       // reading or writing the local store failed
  BadRequest,  // a call the bridge cannot dispatch (unknown name, wrong arguments): answered 400
  Conflict,    // a recorded change that no longer fits the stored rows it was recorded over
};

class Error {
 public:
  explicit Error(std::string message, Kind kind = Kind::Generic);

  // A message meant for the user, with an optional underlying cause.
  static Error makePublic(std::string message, std::optional<Error> cause = std::nullopt);

  // Returns "context: <this error's text>" with this error as the cause.
  [[nodiscard]] Error wrap(std::string context) const;
  // An error whose text is `summary` alone while `cause` stays reachable for its kinds and
  // status (a failure described by its class, as the structured log lines describe it).
  static Error summarize(std::string summary, const Error& cause);
  // This error with the HTTP status of the response it came with.
  [[nodiscard]] Error withHttpStatus(long status) const;

  // The full text, like Go's %v of a wrapped error.
  [[nodiscard]] std::string text() const;
  // This node's own message, without the cause.
  [[nodiscard]] const std::string& message() const { return message_; }
  [[nodiscard]] Kind kind() const { return kind_; }
  [[nodiscard]] bool isPublic() const { return public_; }
  [[nodiscard]] const Error* cause() const { return cause_.get(); }

  // True when this error or any error it wraps has the kind.
  [[nodiscard]] bool holds(Kind kind) const;
  // The first public message from the outside in, or nothing.
  [[nodiscard]] std::optional<std::string> publicMessage() const;
  // The first HTTP status from the outside in; 0 when no response arrived.
  [[nodiscard]] long httpStatus() const;

 private:
  std::string message_;
  Kind kind_ = Kind::Generic;
  bool public_ = false;
  bool appendsCause_ = false;
  long httpStatus_ = 0;
  std::shared_ptr<const Error> cause_;
};

}  // namespace fernbook::apperror
