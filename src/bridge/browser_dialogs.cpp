/*
 * Turns a page's asynchronous reply into a blocking call. ask() files an empty slot under a new
 * id, emits the event and sleeps; answer() or cancelAll(), called from another thread, fills the
 * slot and wakes it. The slots and the closing flag are shared under one mutex, which is not held
 * while events are emitted.
 */
#include "bridge/browser_dialogs.h"

#include <filesystem>

#include "idgen/idgen.h"

namespace fernbook::bridge {

Result<std::string> answerPath(std::string_view path) {
  if (path.empty()) {
    return std::string();
  }
  if (path.find('\0') != std::string_view::npos) {
    return Error("the path may not contain a NUL byte", apperror::Kind::BadRequest);
  }
  const std::filesystem::path chosen(path);
  if (!chosen.is_absolute()) {
    return Error("the path must be absolute", apperror::Kind::BadRequest);
  }
  // Purely textual, the disk is not consulted: "/a/b/../c/" becomes "/a/c/", then loses its final
  // slash below, while "/" alone keeps its own.
  std::string normal = chosen.lexically_normal().string();
  if (normal.size() > 1 && normal.back() == '/') {
    normal.pop_back();
  }
  return normal;
}

BrowserDialogs::BrowserDialogs(EventHub& hub) : hub_(hub) {
  // A page that reloads or closes can no longer answer: its dialogs count as cancelled.
  hub_.onLastUnsubscribe([this] { cancelAll(false); });
}

Result<std::string> BrowserDialogs::openFile(const service::DialogOptions& options) {
  return ask("open_file", options);
}

Result<std::string> BrowserDialogs::saveFile(const service::DialogOptions& options) {
  return ask("save_file", options);
}

Result<std::string> BrowserDialogs::chooseFolder(const service::DialogOptions& options) {
  return ask("choose_folder", options);
}

Result<std::string> BrowserDialogs::ask(const char* kind, const service::DialogOptions& options) {
  if (hub_.subscriberCount() == 0) {
    return Error("no page is connected to show the dialog");
  }
  const std::string id = idgen::newId("dlg");
  {
    // Checking the flag and adding the slot under one lock means a closing cancelAll() either
    // finds this dialog or has already turned it away.
    std::lock_guard lock(mu_);
    if (closing_) {
      return std::string();
    }
    pending_.emplace(id, std::nullopt);
  }
  model::Json filters = nullptr;
  if (!options.filters.empty()) {
    filters = model::Json::array();
    for (const auto& f : options.filters) {
      filters.push_back({{"name", f.name}, {"pattern", f.pattern}});
    }
  }
  hub_.emit("shell:dialog", {{"id", id},
                             {"kind", kind},
                             {"title", options.title},
                             {"filters", filters},
                             {"default_name", options.defaultName},
                             {"folder", options.startFolder}});
  std::unique_lock lock(mu_);
  // Every waiter is woken for any answer, so each checks its own slot; one filled before the wait
  // begins returns at once.
  cv_.wait(lock, [&] { return pending_.at(id).has_value(); });
  std::string path = *pending_.at(id);
  pending_.erase(id);
  return path;
}

bool BrowserDialogs::answer(const std::string& id, const std::string& path) {
  {
    std::lock_guard lock(mu_);
    auto it = pending_.find(id);
    // The first answer wins: a filled slot stays until its waiter erases it, and a later answer
    // gets false.
    if (it == pending_.end() || it->second.has_value()) {
      return false;
    }
    it->second = path;
  }
  cv_.notify_all();
  return true;
}

void BrowserDialogs::cancelAll(bool refuseNew) {
  std::vector<std::string> cancelled;
  {
    std::lock_guard lock(mu_);
    // Once set it stays set, so a last page leaving during shutdown cannot reopen dialogs.
    closing_ = closing_ || refuseNew;
    for (auto& [id, answer] : pending_) {
      if (!answer) {
        answer = std::string();
        cancelled.push_back(id);
      }
    }
  }
  cv_.notify_all();
  for (const auto& id : cancelled) {
    hub_.emit("shell:dialog-closed", {{"id", id}});
  }
}

}  // namespace fernbook::bridge
