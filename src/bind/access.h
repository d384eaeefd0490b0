// What a bound operation does to the stored data, declared where it is registered. A read
// leaves every answer of every operation as it was (opening another program, asking for a file
// and storing a month's carried-forward budgets, which every read already shows, count as
// reads). A write names the families of data it may change; after it succeeds the bridge tells
// the page, which reads again what it shows of them. Every write is also one step of the undo
// history (bind/step_journal.h), unless it says how else it is kept.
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

// How a write is kept in the undo history. Every write is one step unless its registration
// says otherwise.
enum class Step : uint8_t {
  None,      // a read, or a write that cannot be undone (the data folder's move, a rate refresh)
  Recorded,  // every row it changes in the book is recorded
  // It changes more rows than are worth recording one by one and keeps its own record of them
  // (a batch): it runs unrecorded, and its first undo is its own service's, recorded as it runs
  // (service/history/history.h, undoBatchesWith).
  Batch,
  // Undo and redo themselves: they change what the step they replay changed, and announce that.
  Replay,
};

class Access {
 public:
  constexpr Access() = default;

  template <std::same_as<Family>... F>
  static constexpr Access write(F... families) {
    Access access;
    access.write_ = true;
    access.step_ = Step::Recorded;
    ((access.families_ |= uint32_t{1} << static_cast<unsigned>(families)), ...);
    return access;
  }

  static constexpr Access replay() {
    Access access;
    access.write_ = true;
    access.step_ = Step::Replay;
    return access;
  }

  // This write, left out of the undo history.
  [[nodiscard]] constexpr Access noStep() const {
    Access access = *this;
    access.step_ = Step::None;
    return access;
  }
  // This write, kept as the batch it records itself.
  [[nodiscard]] constexpr Access asBatch() const {
    Access access = *this;
    access.step_ = Step::Batch;
    return access;
  }

  [[nodiscard]] constexpr bool isWrite() const { return write_; }
  // Whether a success is announced to the page: a replay announces the families of its step.
  [[nodiscard]] constexpr bool announces() const { return families_ != 0 || step_ == Step::Replay; }
  [[nodiscard]] constexpr Step step() const { return step_; }
  [[nodiscard]] std::vector<Family> families() const;

 private:
  bool write_ = false;
  Step step_ = Step::None;
  uint32_t families_ = 0;  // one bit per Family
};

inline constexpr Access reads{};

// History.Undo and History.Redo.
inline constexpr Access replays = Access::replay();

// A write of the families; none for a write that changes nothing the page reads (the data
// folder's pointer, which starts the program again).
template <std::same_as<Family>... F>
constexpr Access writes(F... families) {
  return Access::write(families...);
}

}  // namespace fernbook::bind
