/*
 * Turns the embedded rate document into a snapshot through the same parse as a fetched one.
 */
#include "fxsync/seed.h"

#include <cstdlib>

#include "fxsync/parse.h"
#include "logging/logger.h"

namespace fernbook::fxsync {
namespace {

std::string_view seedBytes() {
  for (const auto& file : embed::fxSeedFiles()) {
    if (file.name == "seed.json") {
      return file.data;
    }
  }
  // Empty text is not JSON, so a missing file also ends in seed()'s abort.
  return {};
}

}  // namespace

model::FxSnapshot seed() {
  auto parsed = parse(seedBytes());
  if (!parsed) {
    logging::line("fxsync: embedded seed.json is not valid: " + parsed.error().text());
    std::abort();
  }
  return std::move(*parsed);
}

}  // namespace fernbook::fxsync
