#include "service/csv_import.h"

namespace fernbook::service {

void CsvImport::Register(bind::Registry& /*registry*/) {}

}  // namespace fernbook::service
