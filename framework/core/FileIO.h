#pragma once

#include <cstdint>
#include <vector>

// Whole-file reads and writes for preset files, with UTF-8 paths on every platform.
// They do I/O and allocate: UI thread only, never the audio thread.

// Reads the whole file into bytes; false when it cannot be opened or read, or is larger than
// maxBytes (bytes is then left empty).
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);
// Creates or replaces the file; false when it cannot be written completely.
bool WriteWholeFile(const char* path, const std::vector<std::uint8_t>& bytes);
