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

// Pixels of a whole 800 x 600 editor window.
bool IsEditorPicture(const std::vector<std::uint32_t>& pixels, int width, int height);
// Such a picture shows the drawn editor (the corner resizer's triangle, which a frame draws with the
// rest).
bool IsDrawnInFull(const std::vector<std::uint32_t>& pixels);

// The editor at 800 x 600 with its defaults: the black background, the bass boost switch off, the
// corner resizer's triangle, the input gain knob's orange value arc and the title text drawn.
void ExpectDefaultEditorPicture(const std::vector<std::uint32_t>& pixels, int width, int height);
