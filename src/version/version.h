#pragma once

#include <string>

namespace fernbook::version {

inline constexpr const char* kVersionPrefix = "fernbook-linked-version:";

// The build's version text, e.g. "fernbook-linked-version:0.10.0" (a build setting).
const std::string& versionText();
// The text after the prefix, or empty when the prefix is missing.
std::string versionFrom(const std::string& text);
// The support e-mail address (a build setting).
const std::string& supportEmail();
// The built-in vendor service base URL (a build setting).
const std::string& vendorBaseUrl();

}  // namespace fernbook::version
