// What an operation works with besides the database. From the desktop shell: a stop token that
// is cancelled when the application quits, the event channel to the page, and the native
// dialogs; the shell creates this context when it starts, and services reach it through the
// accessor (CtxFn) they are given, since they are built before it exists. From the start: today's
// date and new identifiers, which tests replace to fix them. Services get all of it as one Env.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "apperror/result.h"
#include "dates/dates.h"
#include "idgen/idgen.h"
#include "model/json_codec.h"

namespace fernbook::service {

struct FileFilter {
  std::string name;     // "CSV / text files"
  std::string pattern;  // "*.csv;*.txt"
};

struct DialogOptions {
  std::string title;
  std::vector<FileFilter> filters;
  std::string defaultName;  // save dialogs
  // Where the dialog opens: the folder of the file it is about, when there is one. Empty leaves
  // it to the dialog (the folder last used for that dialog, else the home folder).
  std::string startFolder;
};

// Native dialogs. Each answers the chosen path, or an empty text when the user cancelled.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Result<std::string> openFile(const DialogOptions& options) = 0;
  virtual Result<std::string> saveFile(const DialogOptions& options) = 0;
  virtual Result<std::string> chooseFolder(const DialogOptions& options) = 0;
};

// Named events to the page.
class Events {
 public:
  virtual ~Events() = default;
  virtual void emit(std::string_view name, const model::Json& data) = 0;
};

struct Context {
  std::stop_token stop;
  Events* events = nullptr;
  Dialogs* dialogs = nullptr;
  // Where the bridge listens and the token it asks for: a program started again takes over the
  // same address, so that an open page reconnects by itself.
  int port = 0;
  std::string token;
  // Asks the shell to quit. Its ordered shutdown follows on its own thread, so this returns at
  // once. Empty where no shell runs.
  std::function<void()> quit;
  // Stops the bridge taking new connections and returns its listening socket, for a program
  // started again to take over: the port stays held all along. Empty where no bridge listens.
  std::function<Result<int>()> releaseListener;
};

// Returns the shell's context, or null before the start-up hook has run.
using CtxFn = std::function<std::shared_ptr<const Context>()>;

// The context or the error an operation reports when the shell has not started yet.
Result<std::shared_ptr<const Context>> requireContext(const CtxFn& ctx);

// What every service is built with besides the database.
struct Env {
  CtxFn ctx;  // empty: the operations run without a shell (tests, benchmarks)
  dates::TodaySource today = dates::today;
  idgen::IdSource newId = idgen::newId;

  // The shell's context, or null before the start-up hook has run.
  [[nodiscard]] std::shared_ptr<const Context> context() const { return ctx ? ctx() : nullptr; }
};

}  // namespace fernbook::service
