#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes pixels (0xAARRGGBB, rows top first, width x height of them) as a PNG file. False when the
// size does not match the pixels or the file cannot be written.
bool WritePngPicture(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height);
