#pragma once

#include <string>

namespace fernbook::version {

inline constexpr const char* kVersionPrefix = "fernbook-linked-version:";

// The build's version text, e.g. "fernbook-linked-version:0.10.0" (a build setting).
const std::string& VersionText();
// The text after the prefix, or empty when the prefix is missing.
std::string VersionFrom(const std::string& text);
// The support e-mail address (a build setting).
const std::string& SupportEmail();
// The built-in vendor service base URL (a build setting).
const std::string& VendorBaseUrl();

}  // namespace fernbook::version
