// The words of a description as the category suggestion compares them: lower-cased, with
// accents and "đ" folded to their base letters, split at anything that is neither a letter nor
// a decimal digit, and without the words that contain a digit (amounts, dates, reference
// numbers), so "Café Đurđevac 123" and "CAFE durdevac" share both of their words.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace fernbook::suggestion {

using TokenSet = std::set<std::string>;

// Calls `word` with each word of `text` (UTF-8; invalid bytes act as separators) in order; a
// word that occurs twice is passed twice. The view is valid only during the call.
void forEachWord(std::string_view text, const std::function<void(std::string_view)>& word);

// The distinct words of `text`.
TokenSet descriptionTokens(std::string_view text);

}  // namespace fernbook::suggestion
