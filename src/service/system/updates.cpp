#include "service/system/updates.h"

#include "apperror/classification.h"
#include "logging/logger.h"
#include "service/system/system_opener.h"

namespace fernbook::service {

void Updates::Register(bind::Registry& r) {
  r.add("Updates", "GetUpdateStatus", this, &Updates::GetUpdateStatus);
  r.add("Updates", "OpenDownloadPage", this, &Updates::OpenDownloadPage);
}

updates::Status Updates::GetUpdateStatus(bool force) {
  // Quitting the application cancels a request still running.
  const auto ctx = ctx_ ? ctx_() : nullptr;
  return checker_->Check(force, ctx ? ctx->stop : std::stop_token());
}

Result<void> Updates::OpenDownloadPage() {
  logging::line("operation=update_download_open outcome=attempted");
  auto opened = systemOpener()(updates::DownloadPageUrl());
  if (!opened) {
    logging::line("operation=update_download_open outcome=failed retry=true " +
                  apperror::Classification(opened.error()));
    return opened.error();
  }
  logging::line("operation=update_download_open outcome=succeeded retry=false");
  return {};
}

}  // namespace fernbook::service
