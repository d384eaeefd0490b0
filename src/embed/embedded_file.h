// Files built into the program (migrations, the rate seed, the interface). The build generates
// the listing functions from the source folders.
#pragma once

#include <span>
#include <string_view>

namespace fernbook::embed {

struct EmbeddedFile {
  std::string_view name;  // path relative to the embedded folder, with "/" separators
  std::string_view data;
};

std::span<const EmbeddedFile> migrationFiles();
std::span<const EmbeddedFile> webFiles();

}  // namespace fernbook::embed
