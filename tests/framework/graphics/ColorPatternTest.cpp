/*
 * Checks IColor's channel order, its named constants and its alpha, contrast and interpolation
 * arithmetic. It then checks IPattern's solid, linear and radial fills by sampling ColorAt at
 * chosen points. Each expectation is a worked number, traced below from the inputs to the expected
 * channels.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "framework/graphics/IColor.h"
#include "framework/graphics/IPattern.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

TEST(IColor, ConstructorTakesAlphaFirst)
{
  // The arguments are in A, R, G, B order.
  const IColor orange(128, 255, 205, 67);
  EXPECT_EQ(128, orange.A);
  EXPECT_EQ(255, orange.R);
  EXPECT_EQ(205, orange.G);
  EXPECT_EQ(67, orange.B);
}

TEST(IColor, NamedColours)
{
  EXPECT_EQ(IColor(0, 0, 0, 0), COLOR_TRANSPARENT);
  EXPECT_EQ(IColor(10, 0, 0, 0), COLOR_TRANSLUCENT);
  EXPECT_EQ(IColor(255, 0, 0, 0), COLOR_BLACK);
  EXPECT_EQ(IColor(255, 70, 70, 70), COLOR_DARK_GRAY);
  EXPECT_EQ(IColor(255, 127, 127, 127), COLOR_GRAY);
  EXPECT_EQ(IColor(255, 200, 200, 200), COLOR_MID_GRAY);
  EXPECT_EQ(IColor(255, 240, 240, 240), COLOR_LIGHT_GRAY);
  EXPECT_EQ(IColor(255, 255, 255, 255), COLOR_WHITE);
  EXPECT_EQ(IColor(255, 0, 255, 0), COLOR_GREEN);
  EXPECT_EQ(IColor(255, 0, 0, 255), COLOR_BLUE);
}

TEST(IColor, AlphaOperations)
{
  const IColor grey(255, 70, 70, 70);
  // The meter's cover: the background colour with its alpha replaced by 229.
  EXPECT_EQ(IColor(229, 70, 70, 70), grey.WithAlpha(229));
  // An alpha above 255 is held at 255.
  EXPECT_EQ(255, grey.WithAlpha(300).A);
  // Half of 255 is 127.5, which gives 127 by truncation; a NaN opacity gives 0.
  EXPECT_EQ(127, grey.WithOpacity(0.5f).A);
  EXPECT_EQ(0, grey.WithOpacity(std::numeric_limits<float>::quiet_NaN()).A);
  // A quarter of the alpha, truncated: 255 becomes 63.
  EXPECT_EQ(63, grey.WithScaledAlpha(0.25f).A);
  // A scale above 1 leaves the alpha at 255, so scaling never lifts it past the maximum.
  EXPECT_EQ(IColor(255, 70, 70, 70), grey.WithScaledAlpha(2.f));
}

TEST(IColor, ContrastClampsEachChannel)
{
  // The expected channels fit adding 0.1 × 255 = 25.5 to each of R, G and B, then rounding and
  // clamping: 102 → 128, 25 → 51, 230 → 255, with alpha unchanged at 200. At -1 all three fall to
  // 0.
  EXPECT_EQ(IColor(200, 255, 128, 51), IColor(200, 230, 102, 25).WithContrast(0.1f));
  EXPECT_EQ(IColor(200, 0, 0, 0), IColor(200, 10, 20, 30).WithContrast(-1.f));
}

TEST(IColor, InterpolationRoundsAndClampsProgress)
{
  const IColor start(0, 0, 0, 0);
  const IColor end(255, 32, 32, 32);
  // Halfway, alpha 255 / 2 = 127.5 rounds to 128 and 32 / 2 = 16.
  EXPECT_EQ(IColor(128, 16, 16, 16), IColor::LinearInterpolateBetween(start, end, 0.5f));
  // Progress below 0 or above 1 is clamped to the end colours.
  EXPECT_EQ(start, IColor::LinearInterpolateBetween(start, end, -1.f));
  EXPECT_EQ(end, IColor::LinearInterpolateBetween(start, end, 2.f));
}

TEST(IPattern, SolidPatternPaintsItsColourEverywhere)
{
  const IPattern solid(COLOR_RED);
  EXPECT_EQ(EPatternType::Solid, solid.Type());
  // A solid pattern ignores position, even far outside any rectangle.
  EXPECT_EQ(COLOR_RED, solid.ColorAt(-100.f, 1e6f));
  EXPECT_EQ(IPattern(COLOR_RED), solid);
  EXPECT_NE(IPattern(COLOR_BLUE), solid);
}

TEST(IPattern, StopsStayOrderedAndClamped)
{
  // The stops are added out of order.
  IPattern gradient = IPattern::CreateLinearGradient(0.f, 0.f, 0.f, 100.f);
  gradient.AddStop(COLOR_BLUE, 1.f);
  gradient.AddStop(COLOR_RED, 0.f);
  gradient.AddStop(COLOR_GREEN, 1.5f);
  // Sorted by offset: red at 0, then blue at 1, then green at 1.5 clamped to 1 and kept after
  // blue, which was added before it.
  ASSERT_EQ(3, gradient.NStops());
  EXPECT_EQ(COLOR_RED, gradient.GetStop(0).mColor);
  EXPECT_EQ(COLOR_BLUE, gradient.GetStop(1).mColor);
  EXPECT_EQ(COLOR_GREEN, gradient.GetStop(2).mColor);
  EXPECT_FLOAT_EQ(1.f, gradient.GetStop(2).mOffset);
}

// The level meter's shading: black from fully transparent at the top edge to alpha 178 at the
// bottom edge of its rectangle.
TEST(IPattern, VerticalLinearGradientOverARectangle)
{
  // MW() = 41.5, MH() = 107, and the gradient runs from T = 46 to B = 168.
  const IRECT bar(34.f, 46.f, 49.f, 168.f);
  const IPattern shading = IPattern::CreateLinearGradient(bar, EDirection::Vertical,
                                                          {{IColor(0, 0, 0, 0), 0.f}, {IColor(178, 0, 0, 0), 1.f}});
  EXPECT_FLOAT_EQ(bar.MW(), shading.X1());
  EXPECT_FLOAT_EQ(bar.T, shading.Y1());
  EXPECT_FLOAT_EQ(bar.B, shading.Y2());
  EXPECT_EQ(0, shading.ColorAt(bar.MW(), bar.T).A);
  // At the middle height the alpha is 178 / 2 = 89; a vertical gradient ignores x, so sampling at
  // bar.L gives the same value.
  EXPECT_EQ(89, shading.ColorAt(bar.L, bar.MH()).A);
  EXPECT_EQ(178, shading.ColorAt(bar.R, bar.B).A);
  // Beyond the ends the end colours continue.
  EXPECT_EQ(178, shading.ColorAt(bar.MW(), bar.B + 50.f).A);
  EXPECT_EQ(0, shading.ColorAt(bar.MW(), bar.T - 50.f).A);
}

// The radial meter's shading: transparent up to 0.3 of the radius, then towards opaque dark grey at
// the rim.
TEST(IPattern, RadialGradientFromItsCentreOut)
{
  // The centre is (100, 50) and the radius is 100.
  const IPattern shading =
    IPattern::CreateRadialGradient(100.f, 50.f, 100.f, {{COLOR_TRANSPARENT, 0.3f}, {IColor(255, 32, 32, 32), 1.f}});
  EXPECT_EQ(EPatternType::Radial, shading.Type());
  EXPECT_EQ(COLOR_TRANSPARENT, shading.ColorAt(100.f, 50.f));
  // 30 from the centre is exactly 0.3 of the radius, still on the transparent first stop.
  EXPECT_EQ(COLOR_TRANSPARENT, shading.ColorAt(130.f, 50.f));
  // 47.5 is 0.475 of the radius, so (0.475 - 0.3) / 0.7 = 0.25 of the way to the rim stop: 255 ×
  // 0.25 = 63.75 rounds to 64, and 32 × 0.25 = 8.
  EXPECT_EQ(IColor(64, 8, 8, 8), shading.ColorAt(100.f, 50.f - 47.5f));
  // (0, 50) lies exactly on the rim; (300, 300) lies beyond it and keeps the last stop.
  EXPECT_EQ(IColor(255, 32, 32, 32), shading.ColorAt(0.f, 50.f));
  EXPECT_EQ(IColor(255, 32, 32, 32), shading.ColorAt(300.f, 300.f));
}

TEST(IPattern, DegenerateGradientsAreDefined)
{
  // A gradient of zero length yields the colour of its last stop.
  const IPattern point = IPattern::CreateLinearGradient(5.f, 5.f, 5.f, 5.f, {{COLOR_RED, 0.f}, {COLOR_BLUE, 1.f}});
  EXPECT_EQ(COLOR_BLUE, point.ColorAt(0.f, 0.f));
  const IPattern noStops = IPattern::CreateRadialGradient(0.f, 0.f, 10.f);
  // With no stops the colour is transparent.
  EXPECT_EQ(COLOR_TRANSPARENT, noStops.ColorAt(1.f, 1.f));
  const IPattern hardEdge = IPattern::CreateLinearGradient(
    0.f, 0.f, 100.f, 0.f, {{COLOR_RED, 0.f}, {COLOR_RED, 0.5f}, {COLOR_BLUE, 0.5f}, {COLOR_BLUE, 1.f}});
  // Two stops at the same 0.5 make a hard edge between x = 49 and x = 51.
  EXPECT_EQ(COLOR_RED, hardEdge.ColorAt(49.f, 0.f));
  EXPECT_EQ(COLOR_BLUE, hardEdge.ColorAt(51.f, 0.f));
  // A NaN coordinate gives the first stop's colour.
  EXPECT_EQ(COLOR_RED, hardEdge.ColorAt(std::nanf(""), 0.f));
}
