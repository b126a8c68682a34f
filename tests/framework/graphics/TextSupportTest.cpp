/*
 * Tests three text and drawing helpers with plain data and no renderer: UTF-8 repair and
 * code-point counting, placement of a measured line box inside bounds by its horizontal and
 * vertical alignment, and a box blur of an 8-bit alpha image. The blur tests use AlphaImage, a
 * zero-filled buffer whose rows are padded past the image width, to check that the blur spreads
 * within its radius, keeps the total coverage and leaves the padding alone.
 */
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/AlphaBlur.h"
#include "framework/graphics/ITextLayout.h"
#include "framework/graphics/Utf8.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

TEST(Utf8, WellFormedTextPassesUnchanged)
{
  const std::string text = "Dry / Wet \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb8";
  // Valid input comes back byte for byte, and the count is of code points, not bytes.
  EXPECT_EQ(text, SanitiseUtf8(text));
  EXPECT_EQ(13, CountUtf8CodePoints(text));
}

TEST(Utf8, MalformedBytesBecomeQuestionMarks)
{
  struct Case
  {
    std::string in;
    std::string out;
  };
  // Each byte of an invalid or incomplete sequence becomes one '?', so the output has as many '?'
  // as there were bad bytes. Valid bytes around them are kept.
  const Case cases[] = {
    {"a\x80" "b", "a?b"},            // stray continuation byte
    {"\xc3", "?"},                   // truncated sequence
    {"\xc0\xaf", "??"},              // overlong slash
    {"\xed\xa0\x80", "???"},         // UTF-16 surrogate
    {"\xf4\x90\x80\x80", "????"},    // above U+10FFFF
    {"\xff-\xe2\x82", "?-??"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.out, SanitiseUtf8(c.in));
}

TEST(ITextLayout, LineBoxSitsByAlignment)
{
  // The placed box is 30 wide and 20 high in the 100 x 40 bounds. Centred it sits at x 35..65, y
  // 10..30; near/top at the origin; far/bottom at the far corner.
  const ITextMetrics metrics{30.f, 16.f, 4.f};
  const IRECT bounds(0.f, 0.f, 100.f, 40.f);
  EXPECT_EQ(IRECT(35.f, 10.f, 65.f, 30.f), PlaceText(IText(20.f), bounds, metrics));
  EXPECT_EQ(IRECT(0.f, 0.f, 30.f, 20.f), PlaceText(IText(20.f).WithAlign(EAlign::Near).WithVAlign(EVAlign::Top), bounds, metrics));
  EXPECT_EQ(IRECT(70.f, 20.f, 100.f, 40.f), PlaceText(IText(20.f).WithAlign(EAlign::Far).WithVAlign(EVAlign::Bottom), bounds, metrics));
  // Text larger than its box stands out of it evenly when centred.
  EXPECT_EQ(IRECT(-10.f, 10.f, 20.f, 30.f), PlaceText(IText(20.f), IRECT(0.f, 10.f, 10.f, 30.f), metrics));
}

namespace
{
struct AlphaImage
{
  static constexpr int kWidth = 41;
  static constexpr int kHeight = 41;
  // A stride of 44 against a width of 41 leaves three padding bytes per row, so the blur must step
  // rows by stride rather than width.
  static constexpr int kStride = 44;
  std::vector<unsigned char> pixels = std::vector<unsigned char>(kStride * kHeight, 0);

  unsigned char& At(int x, int y) { return pixels[static_cast<std::size_t>(y * kStride + x)]; }
  // Sums only the 41 image columns, leaving padding out of the coverage total.
  int Sum()
  {
    int sum = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        sum += At(x, y);
    return sum;
  }
};
} // namespace

TEST(AlphaBlur, ZeroRadiusLeavesTheImageAlone)
{
  AlphaImage image;
  image.At(20, 20) = 255;
  // A radius of 0 must leave the single lit pixel exactly as it was.
  BoxBlurAlpha(image.pixels.data(), AlphaImage::kWidth, AlphaImage::kHeight, AlphaImage::kStride, 0.f);
  EXPECT_EQ(255, image.At(20, 20));
  EXPECT_EQ(255, image.Sum());
}

TEST(AlphaBlur, SpreadsSymmetricallyWithinTheRadiusAndKeepsCoverage)
{
  AlphaImage image;
  // An 11 x 11 opaque square from 15 to 25, centred on (20, 20).
  for (int y = 15; y <= 25; ++y)
    for (int x = 15; x <= 25; ++x)
      image.At(x, y) = 255;
  const int before = image.Sum();
  BoxBlurAlpha(image.pixels.data(), AlphaImage::kWidth, AlphaImage::kHeight, AlphaImage::kStride, 6.f);

  EXPECT_LT(image.At(20, 20), 256);
  EXPECT_GT(image.At(20, 20), 200);
  // Pixels 8 from the centre on opposite sides match, both horizontally and vertically.
  EXPECT_EQ(image.At(12, 20), image.At(28, 20));
  EXPECT_EQ(image.At(20, 12), image.At(20, 28));
  EXPECT_GT(image.At(12, 20), 0);      // the edge spread outwards...
  // Column 12 lies 3 outside the square's edge at 15 and gains coverage. Column 8 lies 7 outside,
  // beyond the radius of 6, and stays 0.
  EXPECT_EQ(0, image.At(8, 20));       // ...by no more than the radius
  EXPECT_LT(image.At(15, 15), 255);    // corners soften
  EXPECT_NEAR(before, image.Sum(), before * 0.02); // coverage kept, up to rounding
  // Padding bytes past the width stay untouched.
  EXPECT_EQ(0, image.pixels[AlphaImage::kWidth]);
}
