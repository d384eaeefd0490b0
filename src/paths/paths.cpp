/*
 * Turns environment variables and a small JSON pointer file into the locations of the database,
 * its data folder and the log. resolve() takes FERNBOOK_DB first and otherwise hands the active
 * profile to resolveProfile(), which starts from the default folder and moves to the pointer's
 * folder only if that is a directory at that moment. writePointer() and removePointer() change the
 * active profile's pointer, so the next resolve() without FERNBOOK_DB follows it. Nothing is
 * cached: environment and disk are read again on each call.
 */
#include "paths/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "files/atomic_write.h"
#include "files/private_files.h"
#include "text/quote.h"

namespace fernbook::paths {
namespace fs = std::filesystem;
namespace {

// An unset variable and one set to nothing both come back as "", so callers need only test
// empty().
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The name becomes part of a folder name, so the whole text must match: "work-2" passes, while
// "Work", "a/b" and "" fail. Callers handle the empty name, which means no profile, before asking.
bool validProfileName(const std::string& name) {
  static const std::regex pattern("^[a-z0-9-]+$");
  return std::regex_match(name, pattern);
}

// $XDG_CONFIG_HOME, else ~/.config.
Result<std::string> userConfigDir() {
  if (auto xdg = env("XDG_CONFIG_HOME"); !xdg.empty()) {
    return xdg;
  }
  if (auto home = env("HOME"); !home.empty()) {
    return (fs::path(home) / ".config").string();
  }
  return Error("user config dir: neither $XDG_CONFIG_HOME nor $HOME are defined");
}

// $XDG_STATE_HOME, else ~/.local/state.
Result<std::string> userStateDir() {
  if (auto xdg = env("XDG_STATE_HOME"); !xdg.empty()) {
    return xdg;
  }
  if (auto home = env("HOME"); !home.empty()) {
    return (fs::path(home) / ".local" / "state").string();
  }
  return Error("user home dir: $HOME is not defined");
}

// Missing means there is no file; Unusable means it was read but names no folder.
enum class PointerRead { Missing, Unusable, Found };

struct Pointer {
  PointerRead state = PointerRead::Missing;
  std::string folder;
};

// The whole file, or nothing when it does not exist.
Result<std::optional<std::string>> readFileIfExists(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Absence is a normal answer here; any other failure, such as denied permission, is an error.
    if (errno == ENOENT) {
      return std::optional<std::string>();
    }
    return Error("open " + file.string() + ": " + std::strerror(errno), apperror::Kind::Filesystem);
  }
  std::string content;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) {
      break;
    }
    if (n < 0) {
      // A signal arrived before any byte was read, so the same read is tried again.
      if (errno == EINTR) {
        continue;
      }
      // Kept before close(), which may overwrite errno.
      const int err = errno;
      ::close(fd);
      return Error("read " + file.string() + ": " + std::strerror(err), apperror::Kind::Filesystem);
    }
    // A read may return fewer bytes than asked for and adds no terminator, so exactly n bytes are
    // taken.
    content.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return std::optional<std::string>(std::move(content));
}

Result<Pointer> readPointer(const fs::path& file) {
  auto content = readFileIfExists(file);
  if (!content) {
    return content.error();
  }
  if (!*content) {
    return Pointer{};
  }
  // With exceptions turned off, malformed text, an empty file included, gives a discarded value
  // instead of throwing.
  const auto doc = nlohmann::json::parse(**content, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    return Pointer{PointerRead::Unusable, {}};
  }
  const auto it = doc.find("dataDir");
  // The type is tested before get(), which would throw on a number. Both {"dataDir":5} and
  // {"dataDir":""} end as Unusable.
  if (it == doc.end() || !it->is_string() || it->get<std::string>().empty()) {
    return Pointer{PointerRead::Unusable, {}};
  }
  return Pointer{PointerRead::Found, it->get<std::string>()};
}

}  // namespace

Result<std::string> activeProfile() {
  const std::string name = env("FERNBOOK_PROFILE");
  if (name.empty()) {
    return std::string();
  }
  if (!validProfileName(name)) {
    return Error("invalid FERNBOOK_PROFILE " + text::quote(name) + ": must match [a-z0-9-]+");
  }
  return name;
}

// Checks the name itself, since a profile may come from a caller and not from activeProfile(). ""
// gives "fernbook", "work" gives "fernbook-work".
Result<std::string> folderName(const std::string& profile) {
  if (profile.empty()) {
    return std::string("fernbook");
  }
  if (!validProfileName(profile)) {
    return Error("invalid profile " + text::quote(profile) + ": must match [a-z0-9-]+");
  }
  return "fernbook-" + profile;
}

// Only builds the path and creates nothing. With HOME=/home/u, no XDG_CONFIG_HOME and profile
// "work" it is /home/u/.config/fernbook-work.
Result<std::string> configDirForProfile(const std::string& profile) {
  auto folder = folderName(profile);
  if (!folder) {
    return folder.error();
  }
  auto base = userConfigDir();
  if (!base) {
    return base.error();
  }
  return (fs::path(*base) / *folder).string();
}

Result<std::string> defaultConfigDir() {
  auto profile = activeProfile();
  if (!profile) {
    return profile.error();
  }
  return configDirForProfile(*profile);
}

Result<Resolved> resolve() {
  // A fixed file wins before the profile and pointer are looked at, so an invalid FERNBOOK_PROFILE
  // raises no error on this path.
  if (auto fixed = env("FERNBOOK_DB"); !fixed.empty()) {
    // Made absolute first: the path later reaches other programs (the file manager), where a
    // relative one would name another file, or read as an option when it starts with "-".
    std::error_code ec;
    // Works on the text alone, so the file need not exist: "../x.db" from /home/u becomes
    // /home/x.db.
    const fs::path file = fs::absolute(fixed, ec).lexically_normal();
    if (ec) {
      return Error("resolve FERNBOOK_DB " + text::quote(fixed) + ": " + ec.message(),
                   apperror::Kind::Filesystem);
    }
    return Resolved{file.string(), file.parent_path().string(), "env", ""};
  }
  auto profile = activeProfile();
  if (!profile) {
    return profile.error();
  }
  return resolveProfile(*profile);
}

Result<Resolved> resolveProfile(const std::string& profile) {
  auto configDir = configDirForProfile(profile);
  if (!configDir) {
    return configDir.error();
  }
  const fs::path config(*configDir);
  // The fallback is built first; it is returned as it is without a usable pointer, or with a
  // warning when the pointer's folder is not there.
  Resolved answer{(config / kDbFileName).string(), config.string(), "default", ""};

  auto pointer = readPointer(config / kPointerFileName);
  // A pointer file that exists but can't be read is an error, not a reason to open the default
  // database instead of the chosen one.
  if (!pointer) {
    return pointer.error();
  }
  if (pointer->state != PointerRead::Found) {
    return answer;
  }
  std::error_code ec;
  // The overload with ec reports trouble without throwing, so a missing folder and a failed check
  // both lead to the warning below.
  if (fs::is_directory(pointer->folder, ec) && !ec) {
    const fs::path folder(pointer->folder);
    return Resolved{(folder / kDbFileName).string(), folder.string(), "pointer", ""};
  }
  // An unplugged drive or a renamed folder: keep the pointer so the folder is used again once
  // it is back, and tell the user.
  answer.Warning = "Your data folder " + pointer->folder +
                   " is unavailable. Using the default location until it is reachable again.";
  return answer;
}

// Stores the folder as given, without checking that it exists; resolveProfile() makes that check
// on each call.
Result<void> writePointer(const std::string& folder) {
  auto configDir = defaultConfigDir();
  if (!configDir) {
    return configDir.error();
  }
  const fs::path config(*configDir);
  // The configuration folder may not exist yet, and the pointer is written inside it.
  if (auto made = files::createPrivateFolders(config); !made) {
    return made;
  }
  const std::string json = nlohmann::json{{"dataDir", folder}}.dump();
  return files::writeFileAtomically((config / kPointerFileName).string(), json);
}

Result<void> removePointer() {
  auto configDir = defaultConfigDir();
  if (!configDir) {
    return configDir.error();
  }
  const fs::path target = fs::path(*configDir) / kPointerFileName;
  // A pointer that is already gone counts as removed, so calling this twice succeeds.
  if (::unlink(target.c_str()) != 0 && errno != ENOENT) {
    return Error("remove " + target.string() + ": " + std::strerror(errno),
                 apperror::Kind::Filesystem);
  }
  return {};
}

// Neither FERNBOOK_DB nor the pointer moves the log; only the state folder and the profile count.
// With HOME=/home/u, no XDG_STATE_HOME and profile "work" it is
// /home/u/.local/state/fernbook-work/fernbook.log.
Result<std::string> logPath() {
  auto state = userStateDir();
  if (!state) {
    return state.error();
  }
  auto profile = activeProfile();
  if (!profile) {
    return profile.error();
  }
  auto folder = folderName(*profile);
  if (!folder) {
    return folder.error();
  }
  return (fs::path(*state) / *folder / "fernbook.log").string();
}

}  // namespace fernbook::paths
