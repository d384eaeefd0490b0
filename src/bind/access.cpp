/*
 * Gives families of data their text names and unpacks the set an Access holds. That set is the bit
 * mask families_, where a family's enumerator value is its bit position.
 */
#include "bind/access.h"

namespace fernbook::bind {

std::string_view familyName(Family family) {
  switch (family) {
    case Family::Profiles:
      return "profiles";
    case Family::ActiveProfile:
      return "active_profile";
    case Family::Accounts:
      return "accounts";
    case Family::Assets:
      return "assets";
    case Family::Categories:
      return "categories";
    case Family::Transactions:
      return "transactions";
    case Family::Budgets:
      return "budgets";
    case Family::Planned:
      return "planned";
    case Family::Settings:
      return "settings";
    case Family::Fx:
      return "fx";
    case Family::ImportConfigs:
      return "import_configs";
    case Family::Imports:
      return "imports";
  }
  // Reached only by a value that matches no case above.
  return "unknown";
}

std::vector<Family> Access::families() const {
  std::vector<Family> out;
  for (const Family family : kAllFamilies) {
    // A family with value 3 is tested against mask 8; the result follows the order of
    // kAllFamilies.
    if ((families_ & (uint32_t{1} << static_cast<unsigned>(family))) != 0) {
      out.push_back(family);
    }
  }
  return out;
}

}  // namespace fernbook::bind
