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

// An interface file with its copies compressed at build time; a copy is empty where compressing
// saved too little to be worth decoding.
struct EmbeddedWebFile {
  std::string_view name;
  std::string_view data;
  std::string_view brotli;
  std::string_view gzip;
};

std::span<const EmbeddedFile> migrationFiles();
std::span<const EmbeddedWebFile> webFiles();

}  // namespace fernbook::embed
