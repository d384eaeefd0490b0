/*
 * Strips the fixed marker from the build's version text.
 */
#include "version/version.h"

namespace fernbook::version {

std::string versionFrom(const std::string& text) {
  const std::string prefix = kVersionPrefix;
  // Searching backwards from position 0 can match only at the start.
  if (text.rfind(prefix, 0) != 0) {
    return "";
  }
  return text.substr(prefix.size());
}

}  // namespace fernbook::version
