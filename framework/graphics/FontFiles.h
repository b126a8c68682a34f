#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Font files larger than this are refused: the editor's fonts are a few hundred kilobytes, and a
// bigger file is more likely a wrong one than a font.
inline constexpr std::size_t kMaxFontFileBytes = 16u * 1024u * 1024u;

// The path of the TrueType file that fileName names. fileName must end in ".ttf" (any case). Each
// folder is tried in order for the name's last component without its extension plus ".ttf"; then
// fileName itself, when it is an absolute path (a relative one would depend on the working
// directory of whichever program runs the code). Empty when the name has another extension or no
// file exists.
std::string FindFontFile(const std::string& fileName, const std::vector<std::string>& folders);

// True when data starts like a TrueType or OpenType font (or collection) file.
bool IsFontData(const unsigned char* data, std::size_t size);

// Reads the whole font file at path into data. False (data empty) when the file cannot be read,
// is larger than kMaxFontFileBytes or does not hold font data.
bool ReadFontFile(const std::string& path, std::vector<unsigned char>& data);
