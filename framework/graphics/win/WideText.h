#pragma once

#include <string>

// Windows' wide-character text and the UTF-8 the rest of the system uses. Malformed UTF-8 turns
// into '?' characters (see SanitiseUtf8); unpaired UTF-16 surrogates into U+FFFD.
std::wstring ToWide(const std::string& utf8);
std::string ToUtf8(const std::wstring& wide);
