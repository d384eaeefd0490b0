// A statement file's bytes as UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace fernbook::statements {

// A byte-order mark decides first (UTF-8, or UTF-16 in either byte order); then bytes that are
// valid UTF-8 are UTF-8, whatever a header claims (a text in a single-byte character set with
// letters beyond ASCII almost never is); anything else is read in the file's declared character
// set, or in Windows-1252 when it declares none or one this system does not know.
std::string decodeStatementText(std::string_view bytes, const std::string& declaredCharset);

// The text with every byte of a sequence that is not UTF-8 replaced by U+FFFD. An XML parser turns
// a character reference to no character (&#xD800;, &#99999999;) into such bytes.
std::string validUtf8(std::string_view text);

}  // namespace fernbook::statements
