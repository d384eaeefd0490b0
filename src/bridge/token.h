#pragma once

#include <string>
#include <string_view>

namespace fernbook::bridge {

// 32 random bytes from the system's cryptographic source, in lower-case hex.
std::string makeToken();
// Compares in time independent of where the texts differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace fernbook::bridge
