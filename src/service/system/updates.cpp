/*
 * Reports the release status from the checker and opens the download page, logging the attempt and
 * its outcome.
 */
#include "service/system/updates.h"

#include "apperror/classification.h"
#include "logging/logger.h"
#include "service/system/system_opener.h"

namespace fernbook::service {

void Updates::registerOperations(bind::Registry& r) {
  r.add("Updates", "GetUpdateStatus", this, &Updates::getUpdateStatus, {"force"}, bind::reads,
        "Never fails: a failed check shows as the state \"failed\".");
  r.add("Updates", "OpenDownloadPage", this, &Updates::openDownloadPage, {}, bind::reads);
}

updates::UpdateStatus Updates::getUpdateStatus(bool force) {
  // Quitting the application cancels a request still running.
  const auto ctx = env_.context();
  // A default stop token never signals a stop, so without a context this check runs uncancelled.
  return checker_->check(force, ctx ? ctx->stop : std::stop_token());
}

Result<void> Updates::openDownloadPage() {
  logging::line("operation=update_download_open outcome=attempted");
  auto opened = openWithSystem(updates::downloadPageUrl());
  if (!opened) {
    // The log gets the error's classification, while the caller gets the error itself to show or
    // act on.
    logging::line("operation=update_download_open outcome=failed retry=true " +
                  apperror::classification(opened.error()));
    return opened.error();
  }
  logging::line("operation=update_download_open outcome=succeeded retry=false");
  return {};
}

}  // namespace fernbook::service
