#pragma once

#if defined(_WIN32)
#include <cstdint>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef DrawText

// A window's client area as pixels 0xAARRGGBB, rows top first, opaque (empty, with zero sizes, when
// it cannot be read).
std::vector<std::uint32_t> CaptureWindowPixels(HWND window, int& width, int& height);
#endif
