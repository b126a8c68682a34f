#pragma once

#if defined(_WIN32)
#include <cstdint>
#include <string>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef DrawText

// A window's client area as pixels 0xAARRGGBB, rows top first, opaque (empty, with zero sizes, when
// it cannot be read).
std::vector<std::uint32_t> CaptureWindowPixels(HWND window, int& width, int& height);
// Writes pixels of CaptureWindowPixels' form as a PNG file; false when they do not fit the sizes or
// the file cannot be written.
bool WritePixelsPng(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height);
#endif
