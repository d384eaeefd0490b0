// Build tool: writes the page's TypeScript view of the backend (records.ts, inputs.ts and
// operations.ts) into a folder, from the record field lists and every bound operation.
// Usage: page_types FOLDER   (scripts/page-types runs it, then Prettier)
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "app/services.h"
#include "page_types/catalog.h"
#include "page_types/ts_writer.h"
#include "service/system/fx_convert.h"

namespace {

using namespace fernbook;

// Shapes the page knows by names of their own.
std::vector<pagetypes::NamedShape> namedShapes() {
  return {{model::shapeOf<service::ValueMap>(), "RateMap",
           "`Fx.LatestAll`: the value of one unit of each currency in the base currency."},
          {model::shapeOf<std::map<std::string, std::string>>(), "SettingsMap", ""}};
}

// The operations exactly as the program registers them; registering runs nothing, so the
// services stand on an empty database in memory.
Result<std::vector<bind::Operation>> registeredOperations() {
  auto db = db::Database::openRaw(":memory:", false);
  if (!db) {
    return db.error().wrap("open a database in memory");
  }
  app::App app(std::move(*db), paths::Resolved{":memory:", "", "env", ""});
  app::Services services = app::services(app);
  bind::Registry registry;
  services.registerAll(registry);
  if (!registry.duplicates().empty()) {
    return Error("operation registered twice: " + registry.duplicates().front());
  }
  return registry.operations();
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "page_types: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: page_types FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  auto operations = registeredOperations();
  if (!operations) {
    std::cerr << "page_types: " << operations.error().text() << "\n";
    return 1;
  }
  auto catalog = pagetypes::catalog(std::move(*operations), namedShapes());
  if (!catalog) {
    std::cerr << "page_types: " << catalog.error().text() << "\n";
    return 1;
  }
  const pagetypes::PageTypes types = pagetypes::writeTypeScript(*catalog);
  const bool written = writeFile(folder + "/records.ts", types.records) &&
                       writeFile(folder + "/inputs.ts", types.inputs) &&
                       writeFile(folder + "/operations.ts", types.operations);
  return written ? 0 : 1;
}
