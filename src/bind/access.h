// What a bound operation does to the stored data, declared where it is registered. A read
// leaves every answer of every operation as it was (opening another program, asking for a file
// and storing a month's carried-forward budgets, which every read already shows, count as
// reads). A write names the families of data it may change; after it succeeds the bridge tells
// the page, which reads again what it shows of them.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fernbook::bind {

enum class Family : uint8_t {
  Profiles,
  ActiveProfile,  // the profile the page opens on
  Accounts,
  Assets,
  Categories,
  Transactions,
  Budgets,
  Planned,  // planned expenses
  Settings,
  Fx,  // the rate snapshot
  ImportConfigs,
  Imports,  // the import batches of the accounts
};

inline constexpr std::array kAllFamilies{
    Family::Profiles, Family::ActiveProfile, Family::Accounts,
    Family::Assets,   Family::Categories,    Family::Transactions,
    Family::Budgets,  Family::Planned,       Family::Settings,
    Family::Fx,       Family::ImportConfigs, Family::Imports};

// The family's name on the page: "profiles", "active_profile", "import_configs", ...
std::string_view familyName(Family family);

class Access {
 public:
  constexpr Access() = default;

  template <std::same_as<Family>... F>
  static constexpr Access write(F... families) {
    Access access;
    access.write_ = true;
    ((access.families_ |= uint32_t{1} << static_cast<unsigned>(families)), ...);
    return access;
  }

  [[nodiscard]] constexpr bool isWrite() const { return write_; }
  [[nodiscard]] constexpr bool announces() const { return families_ != 0; }
  [[nodiscard]] std::vector<Family> families() const;

 private:
  bool write_ = false;
  uint32_t families_ = 0;  // one bit per Family
};

inline constexpr Access reads{};

// A write of the families; none for a write that changes nothing the page reads (the data
// folder's pointer, which starts the program again).
template <std::same_as<Family>... F>
constexpr Access writes(F... families) {
  return Access::write(families...);
}

}  // namespace fernbook::bind
