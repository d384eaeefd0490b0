// The program's side of the window module: finding and loading it. No GTK here, so browser mode
// runs without the display libraries in memory.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "window/window_module.h"

namespace fernbook::window {
namespace {

using EntryFunction = const WindowModule* (*)();

// Reading the message also clears it, so it is fetched once, right after the failing call.
std::string dlopenError() {
  const char* text = dlerror();
  return text != nullptr ? text : "unknown error";
}

}  // namespace

std::vector<std::string> windowModuleCandidates(const std::string& programDir) {
  const std::filesystem::path dir(programDir);
  // The path is normalised as text only: "/opt/x/bin" gives "/opt/x/lib/fernbook/" plus the file
  // name.
  return {(dir / kWindowModuleFile).string(),
          (dir / ".." / "lib" / "fernbook" / kWindowModuleFile).lexically_normal().string()};
}

Result<const WindowModule*> loadWindowModule(const std::vector<std::string>& paths) {
  std::string looked;
  for (const auto& path : paths) {
    std::error_code ec;
    // A path that cannot be examined counts as absent too, and is collected for the final "not
    // found" message.
    if (!std::filesystem::exists(path, ec)) {
      looked += (looked.empty() ? "" : " or ") + path;
      continue;
    }
    // Deliberately never closed (see the header).
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A file that exists but fails to load ends the search; later candidates are not tried.
    if (handle == nullptr) {
      return Error("load " + path + ": " + dlopenError());
    }
    auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, kWindowModuleEntry));
    if (entry == nullptr) {
      return Error(path + ": no " + kWindowModuleEntry + ": " + dlopenError());
    }
    const WindowModule* module = entry();
    // The version is compared before the table is handed out, so no function pointer from a
    // mismatched table is called. A null table is reported as version 0.
    if (module == nullptr || module->version != kWindowModuleVersion) {
      return Error(path + ": version " + std::to_string(module ? module->version : 0) +
                   " of another build, expected " + std::to_string(kWindowModuleVersion));
    }
    return module;
  }
  return Error("no " + looked, apperror::Kind::NotFound);
}

Result<const WindowModule*> loadWindowModuleBesideProgram() {
  std::error_code ec;
  // The link names the running executable whatever the working directory.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return Error("find the program's folder: " + ec.message(), apperror::Kind::Filesystem);
  }
  return loadWindowModule(windowModuleCandidates(program.parent_path().string()));
}

}  // namespace fernbook::window
