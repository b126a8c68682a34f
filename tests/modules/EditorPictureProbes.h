#pragma once

#include <cstdint>
#include <vector>

// Pixels of an editor window's picture (0xAARRGGBB, rows top first) and what the editor with its
// default settings must show in them.
struct Rgb
{
  int r, g, b;
};

Rgb PixelAt(const std::vector<std::uint32_t>& pixels, int width, int x, int y);
void ExpectRgbNear(Rgb expected, Rgb actual, int tolerance, const char* what);

// The editor at 800 x 600 with its defaults: the black background, the bass boost switch off, the
// corner resizer's triangle, the input gain knob's orange value arc and the title text drawn.
void ExpectDefaultEditorPicture(const std::vector<std::uint32_t>& pixels, int width, int height);
