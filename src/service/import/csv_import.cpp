#include "service/import/csv_import.h"

namespace fernbook::service {

void CsvImport::registerOperations(bind::Registry& r) {
  r.add("CsvImport", "PickFile", this, &CsvImport::pickFile);
}

Result<std::string> CsvImport::pickFile() {
  auto ctx = requireContext(ctx_);
  if (!ctx) {
    return ctx.error();
  }
  if ((*ctx)->dialogs == nullptr) {
    return Error("no file dialogs are available");
  }
  DialogOptions options;
  options.title = "Choose a CSV file";
  options.filters = {{"CSV / text files", "*.csv;*.txt"}, {"All files", "*.*"}};
  return (*ctx)->dialogs->openFile(options);
}

}  // namespace fernbook::service
