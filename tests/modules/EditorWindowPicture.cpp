/*
 * Reads pixels from a captured editor picture and checks them against what the editor draws with
 * its default settings. PixelAt indexes the row-major buffer and splits each word into its red,
 * green and blue bytes. IsEditorPicture and IsDrawnInFull decide whether a capture is complete
 * enough to check. ExpectDefaultEditorPicture then samples fixed points and counts coloured pixels
 * in fixed regions.
 */
#include "tests/modules/EditorWindowPicture.h"

#include <gtest/gtest.h>

Rgb PixelAt(const std::vector<std::uint32_t>& pixels, int width, int x, int y)
{
  // The row-major index y * width + x is computed in size_t so the product cannot overflow int;
  // nothing checks bounds, so x and y must lie inside the picture, e.g. (797, 597) at width 800
  // reads word 478397.
  const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  // The top (alpha) byte is dropped: 0xFF806622 gives {128, 102, 34}.
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

void ExpectRgbNear(Rgb expected, Rgb actual, int tolerance, const char* what)
{
  EXPECT_NEAR(expected.r, actual.r, tolerance) << what;
  EXPECT_NEAR(expected.g, actual.g, tolerance) << what;
  EXPECT_NEAR(expected.b, actual.b, tolerance) << what;
}

bool IsEditorPicture(const std::vector<std::uint32_t>& pixels, int width, int height)
{
  // The size check guards PixelAt against a buffer shorter than 800 x 600.
  return width == 800 && height == 600 && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

bool IsDrawnInFull(const std::vector<std::uint32_t>& pixels)
{
  if (!IsEditorPicture(pixels, 800, 600))
    return false;
  const Rgb corner = PixelAt(pixels, 800, 797, 597);
  // The thresholds sit below the expected corner colour {128, 102, 34}, so a capture taken before
  // the triangle is drawn fails.
  return corner.r > 100 && corner.g > 80;
}

void ExpectDefaultEditorPicture(const std::vector<std::uint32_t>& pixels, int width, int height)
{
  ASSERT_EQ(800, width);
  ASSERT_EQ(600, height);
  ASSERT_TRUE(IsEditorPicture(pixels, width, height));
  // A tolerance of 0 demands exact black here.
  ExpectRgbNear({0, 0, 0}, PixelAt(pixels, width, 5, 5), 0, "background");
  // The bass boost switch is off by default (dark grey); the corner shows the resizer's triangle.
  ExpectRgbNear({70, 70, 70}, PixelAt(pixels, width, 284, 63), 2, "switch off");
  ExpectRgbNear({128, 102, 34}, PixelAt(pixels, width, 797, 597), 2, "corner");
  // The input gain knob's orange value arc, left of its centre.
  int orange = 0;
  for (int y = 90; y < 140; ++y)
    for (int x = 80; x < 120; ++x)
    {
      const Rgb p = PixelAt(pixels, width, x, y);
      // Counting pixels in a region, rather than testing one point, tolerates antialiasing and
      // small shifts of the arc.
      orange += p.r > 200 && p.g > 150 && p.b < 120 ? 1 : 0;
    }
  EXPECT_GT(orange, 30) << "value arc";
  // The title text is drawn: light pixels in its line.
  int lit = 0;
  for (int y = 532; y < 556; ++y)
    for (int x = 20; x < 300; ++x)
      lit += PixelAt(pixels, width, x, y).r > 100 ? 1 : 0;
  EXPECT_GT(lit, 200) << "title text";
}
