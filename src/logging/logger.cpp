/*
 * Writes time-stamped log lines to standard error and an optional file, and hands each message to
 * the registered observers. All of this state sits in one process-wide sink, whose mutex guards
 * both the file pointer and the observer list. setup() opens the new file before it takes that
 * lock and then swaps it in, so a failed setup leaves the sink as it was. A Capture registers a
 * pointer to its own callback, which line() calls under the same lock.
 */
#include "logging/logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "text/quote.h"

namespace fernbook::logging {
namespace {

struct Sink {
  std::mutex mu;
  std::FILE* file = nullptr;
  std::vector<std::function<void(const std::string&)>*> observers;

  ~Sink() {
    if (file != nullptr) {
      std::fclose(file);
    }
  }
};

Sink& sink() {
  static Sink s;
  return s;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &local);
  return buf;
}

Error fsError(const std::string& op, const std::string& path, int err) {
  return Error(op + " " + path + ": " + std::strerror(err), apperror::Kind::Filesystem);
}

}  // namespace

void line(std::string_view message) {
  // A value sent by the page may hold line ends: escaped, it cannot start a line of its own.
  const std::string plain = text::escapeControls(message);
  std::string text = timestamp();
  text += ' ';
  text += plain;
  text += '\n';
  Sink& s = sink();
  std::lock_guard lock(s.mu);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  if (s.file != nullptr) {
    std::fwrite(text.data(), 1, text.size(), s.file);
    std::fflush(s.file);
  }
  // The sink's lock is still held here, so an observer must not call line(): the mutex is not
  // recursive.
  for (auto* observer : s.observers) {
    (*observer)(plain);
  }
}

Result<void> setup(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      return Error("mkdir " + file.parent_path().string() + ": " + ec.message(),
                   apperror::Kind::Filesystem);
    }
  }
  struct stat st {};
  // A missing file fails stat and skips the rotation. The limit is strict: 5242880 bytes stays,
  // 5242881 is moved, replacing an earlier ".1".
  if (::stat(path.c_str(), &st) == 0 && st.st_size > kRotateAbove) {
    const std::string rotated = path + ".1";
    if (::rename(path.c_str(), rotated.c_str()) != 0) {
      return fsError("rename", path, errno);
    }
  }
  // The log names accounts and files: the user's alone, whatever the process's mask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    return fsError("open", path, errno);
  }
  std::FILE* f = ::fdopen(fd, "a");
  if (f == nullptr) {
    // Saved first, because close() may change errno.
    const int err = errno;
    ::close(fd);
    return fsError("open", path, err);
  }
  Sink& s = sink();
  std::lock_guard lock(s.mu);
  if (s.file != nullptr) {
    std::fclose(s.file);
  }
  s.file = f;
  return {};
}

struct Capture::State {
  mutable std::mutex mu;
  std::vector<std::string> lines;
  std::function<void(const std::string&)> observer;
};

Capture::Capture() : state_(std::make_shared<State>()) {
  // Weak, because the callback is stored inside the State it refers to: a shared pointer there
  // would keep the State alive for ever.
  std::weak_ptr<State> weak = state_;
  state_->observer = [weak](const std::string& message) {
    if (auto st = weak.lock()) {
      std::lock_guard lock(st->mu);
      st->lines.push_back(message);
    }
  };
  Sink& s = sink();
  std::lock_guard lock(s.mu);
  s.observers.push_back(&state_->observer);
}

Capture::~Capture() {
  Sink& s = sink();
  std::lock_guard lock(s.mu);
  // Once this lock is released no line() can still be calling the callback, so the State may be
  // freed.
  std::erase(s.observers, &state_->observer);
}

std::vector<std::string> Capture::messages() const {
  std::lock_guard lock(state_->mu);
  return state_->lines;
}

bool Capture::contains(std::string_view message) const {
  const auto lines = messages();
  return std::find(lines.begin(), lines.end(), message) != lines.end();
}

}  // namespace fernbook::logging
