// Turning a statement file's raw bytes into UTF-8 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernbook::csvimport {

// The file's text as UTF-8: a UTF-8 byte-order mark is dropped and valid UTF-8 is kept as it is;
// a UTF-16 byte-order mark (either byte order) selects UTF-16; anything else is read as
// Windows-1250, the code page of the Central European banks' exports.
std::string decodeCsvBytes(std::string_view bytes);

// The bytes read in the named character set (an ICU converter name such as "windows-1252"), as
// UTF-8; bytes the set does not define become U+FFFD. Nothing when the name is unknown.
std::optional<std::string> decodeCharset(const std::string& charset, std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

}  // namespace fernbook::csvimport
