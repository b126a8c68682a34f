#pragma once

#include <string>

// text with every byte that does not belong to a well-formed UTF-8 sequence (stray continuation
// bytes, truncated or overlong sequences, surrogates, code points above U+10FFFF) replaced by '?'.
// Text renderers reject malformed UTF-8 as a whole, so text from outside passes through here.
std::string SanitiseUtf8(const std::string& text);

// The number of characters (code points) of well-formed UTF-8 text.
int CountUtf8CodePoints(const std::string& text);
