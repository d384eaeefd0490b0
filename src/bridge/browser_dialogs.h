// Native dialogs in browser mode: the page draws them. A dialog is announced with the event
// "shell:dialog"; the page answers at /api/shell/dialog/ID with the chosen path (empty for
// cancel) while the operation that asked waits.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "bridge/event_hub.h"
#include "service/context.h"

namespace fernbook::bridge {

class BrowserDialogs : public service::Dialogs {
 public:
  explicit BrowserDialogs(EventHub& hub);

  Result<std::string> openFile(const service::DialogOptions& options) override;
  Result<std::string> saveFile(const service::DialogOptions& options) override;
  Result<std::string> chooseFolder(const service::DialogOptions& options) override;

  // The page's answer (see answerPath); false when no such dialog is waiting.
  bool answer(const std::string& id, const std::string& path);
  // Answers every waiting dialog as cancelled and refuses new ones (shutdown).
  void cancelAll(bool refuseNew);

 private:
  Result<std::string> ask(const char* kind, const service::DialogOptions& options);

  EventHub& hub_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::map<std::string, std::optional<std::string>> pending_;
  bool closing_ = false;
};

// The path the page answered, as operations may use it: empty for cancel, otherwise an absolute
// path, normalised ("/a/./b/../c/" is "/a/c"). A relative path, or one holding a NUL byte, is a
// BadRequest error: the page's answer cannot pick a file relative to wherever the program runs.
Result<std::string> answerPath(std::string_view path);

}  // namespace fernbook::bridge
