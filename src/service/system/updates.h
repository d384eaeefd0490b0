// The bound service `Updates`: the cached release status and opening the download page.
#pragma once

#include <memory>

#include "bind/registry.h"
#include "service/context.h"
#include "updates/checker.h"

namespace fernbook::service {

class Updates {
 public:
  Updates(std::unique_ptr<updates::Checker> checker, Env env)
      : checker_(std::move(checker)), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  // Never fails: a failed check shows as the state "failed".
  updates::UpdateStatus getUpdateStatus(bool force);
  // Opens the vendor's download page in the default browser.
  Result<void> openDownloadPage();

 private:
  std::unique_ptr<updates::Checker> checker_;
  Env env_;
};

}  // namespace fernbook::service
