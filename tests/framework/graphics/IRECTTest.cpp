/*
 * Checks IRECT arithmetic: sizes, centres, emptiness, half-open containment, union and
 * intersection, padding, scaling, slices and corners, and the chains of these that build the
 * editor layout at 800 × 600. Most checks use IRECT's operator==, with GraphicsPrinters supplying
 * readable failure output. ExpectRect compares each edge within a tolerance, for results that come
 * from divisions such as thirds.
 */
#include <gtest/gtest.h>

#include "framework/graphics/IRECT.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
// The editor size the layout derivations are computed for.
constexpr float kW = 800.f;
constexpr float kH = 600.f;

// The default tolerance of 1e-3 suits quarters and halves; the equaliser thirds pass 0.01 because
// their edges are repeating decimals.
void ExpectRect(const IRECT& expected, const IRECT& actual, float tolerance = 1e-3f)
{
  EXPECT_NEAR(expected.L, actual.L, tolerance);
  EXPECT_NEAR(expected.T, actual.T, tolerance);
  EXPECT_NEAR(expected.R, actual.R, tolerance);
  EXPECT_NEAR(expected.B, actual.B, tolerance);
}
} // namespace

// The centres are the midpoints: MW = (16 + 784) / 2 = 400 and MH = (8 + 512) / 2 = 260.
// MakeMidXYWH(400, 260, 20, 10) spans 390..410 by 255..265.
TEST(IRECT, SizesAndCentres)
{
  const IRECT r(16.f, 8.f, 784.f, 512.f);
  EXPECT_FLOAT_EQ(768.f, r.W());
  EXPECT_FLOAT_EQ(504.f, r.H());
  EXPECT_FLOAT_EQ(400.f, r.MW());
  EXPECT_FLOAT_EQ(260.f, r.MH());
  EXPECT_FLOAT_EQ(768.f * 504.f, r.Area());
  EXPECT_EQ(IRECT::MakeXYWH(16.f, 8.f, 768.f, 504.f), r);
  EXPECT_EQ(IRECT(390.f, 255.f, 410.f, 265.f), IRECT::MakeMidXYWH(400.f, 260.f, 20.f, 10.f));
}

// An inverted rectangle (L greater than R) counts as empty and has area 0 rather than a negative
// area. A union with an empty rectangle returns the other operand, whichever side it is on.
TEST(IRECT, EmptyRectanglesContainAndTouchNothing)
{
  const IRECT empty;
  const IRECT inverted(10.f, 10.f, 5.f, 20.f);
  const IRECT unit(0.f, 0.f, 1.f, 1.f);
  EXPECT_TRUE(empty.Empty());
  EXPECT_TRUE(inverted.Empty());
  EXPECT_FLOAT_EQ(0.f, inverted.Area());
  EXPECT_FALSE(empty.Contains(0.f, 0.f));
  EXPECT_FALSE(unit.Intersects(empty));
  EXPECT_EQ(unit, unit.Union(empty));
  EXPECT_EQ(unit, empty.Union(unit));
}

// Left and top edges are inside and right and bottom edges are not, so x = 10 belongs to right
// only. ContainsEdge also accepts the far edges. A contained rectangle may share the far edge: R =
// 10 fits, R = 11 does not.
TEST(IRECT, ContainmentIsHalfOpenSoNeighboursNeverShareAPoint)
{
  const IRECT left(0.f, 0.f, 10.f, 10.f);
  const IRECT right(10.f, 0.f, 20.f, 10.f);
  EXPECT_TRUE(left.Contains(0.f, 0.f));
  EXPECT_FALSE(left.Contains(10.f, 5.f));
  EXPECT_TRUE(right.Contains(10.f, 5.f));
  EXPECT_TRUE(left.ContainsEdge(10.f, 10.f));
  EXPECT_FALSE(left.Intersects(right));
  EXPECT_TRUE(left.Contains(IRECT(2.f, 2.f, 10.f, 10.f)));
  EXPECT_FALSE(left.Contains(IRECT(2.f, 2.f, 11.f, 10.f)));
}

TEST(IRECT, UnionAndIntersection)
{
  const IRECT a(0.f, 0.f, 10.f, 10.f);
  const IRECT b(5.f, -5.f, 20.f, 8.f);
  // The union takes the smallest L and T and the largest R and B. The intersection takes the
  // largest L and T and the smallest R and B, here (5, 0, 10, 8).
  EXPECT_EQ(IRECT(0.f, -5.f, 20.f, 10.f), a.Union(b));
  EXPECT_EQ(IRECT(5.f, 0.f, 10.f, 8.f), a.Intersect(b));
  EXPECT_TRUE(a.Intersect(IRECT(30.f, 30.f, 40.f, 40.f)).Empty());
}

TEST(IRECT, PaddingGrowsForPositiveAndShrinksForNegativeValues)
{
  const IRECT r(10.f, 20.f, 30.f, 40.f);
  // One value moves every edge outwards: L − 2 and R + 2. A negative value shrinks the rectangle.
  EXPECT_EQ(IRECT(8.f, 18.f, 32.f, 42.f), r.GetPadded(2.f));
  EXPECT_EQ(IRECT(11.f, 21.f, 29.f, 39.f), r.GetPadded(-1.f));
  EXPECT_EQ(IRECT(5.f, 20.f, 35.f, 40.f), r.GetHPadded(5.f));
  EXPECT_EQ(IRECT(10.f, 15.f, 30.f, 45.f), r.GetVPadded(5.f));
  // With four values each one is added to its edge in L, T, R, B order, so L moves right by 1.
  // This is not the outward move the single-value form makes.
  EXPECT_EQ(IRECT(11.f, 22.f, 33.f, 44.f), r.GetPadded(1.f, 2.f, 3.f, 4.f));
  // A strip 3 wide on each side of the horizontal centre 20: 17..23, at full height.
  EXPECT_EQ(IRECT(17.f, 20.f, 23.f, 40.f), r.GetMidHPadded(3.f));
}

TEST(IRECT, ScalingAndCentring)
{
  const IRECT r(10.f, 20.f, 30.f, 60.f);
  // GetScaled multiplies every coordinate, so the rectangle also moves away from the origin.
  EXPECT_EQ(IRECT(20.f, 40.f, 60.f, 120.f), r.GetScaled(2.f));
  EXPECT_EQ(IRECT(15.f, 30.f, 25.f, 50.f), r.GetScaledAboutCentre(0.5f));
  // A 4 × 4 rectangle centred on (20, 40).
  EXPECT_EQ(IRECT(18.f, 38.f, 22.f, 42.f), r.GetCentredInside(4.f, 4.f));
  // Left and top round down and right and bottom round up: 1.2 → 1, 2.7 → 2, 3.1 → 4. The result
  // always covers the input.
  EXPECT_EQ(IRECT(1.f, 2.f, 4.f, 4.f), IRECT(1.2f, 2.7f, 3.1f, 4.f).GetPixelAligned());
}

TEST(IRECT, FractionsSlicesAndCorners)
{
  const IRECT r(0.f, 0.f, 100.f, 50.f);
  EXPECT_EQ(IRECT(0.f, 0.f, 25.f, 50.f), r.FracRectHorizontal(0.25f));
  EXPECT_EQ(IRECT(75.f, 0.f, 100.f, 50.f), r.FracRectHorizontal(0.25f, true));
  // Vertical fractions are taken from the bottom by default and from the top when flipped.
  // Horizontal fractions work the other way: from the left by default, from the right when
  // flipped.
  EXPECT_EQ(IRECT(0.f, 40.f, 100.f, 50.f), r.FracRectVertical(0.2f));
  EXPECT_EQ(IRECT(0.f, 0.f, 100.f, 10.f), r.FracRectVertical(0.2f, true));
  EXPECT_EQ(IRECT(50.f, 0.f, 100.f, 50.f), r.SubRectHorizontal(2, 1));
  EXPECT_EQ(IRECT(0.f, 25.f, 100.f, 50.f), r.SubRectVertical(2, 1));
  // An index equal to the count, or a count of 0, gives an empty slice.
  EXPECT_TRUE(r.SubRectHorizontal(2, 2).Empty());
  EXPECT_TRUE(r.SubRectHorizontal(0, 0).Empty());
  EXPECT_EQ(IRECT(90.f, 40.f, 100.f, 50.f), r.GetFromBRHC(10.f, 10.f));
  EXPECT_EQ(IRECT(0.f, 0.f, 100.f, 5.f), r.GetFromTop(5.f));
  EXPECT_EQ(IRECT(0.f, 5.f, 100.f, 50.f), r.GetReducedFromTop(5.f));
}

// The editor's layout is built from these operations; the expected rectangles are those it places
// at 800 x 600.
TEST(IRECT, EditorLayoutDerivations)
{
  // Grid of four columns and three rows over the body above the footer.
  const IRECT body(16.f, 8.f, kW - 16.f, 8.f + 3.f * ((kH - 96.f) / 3.f));
  // The body's bottom is 8 + 504 = 512. The cell covers the fourth 192-wide column (16 + 3·192 =
  // 592) and the first 168-high row (8..176).
  ExpectRect(IRECT(592.f, 8.f, 784.f, 176.f), body.GetGridCell(0, 3, 3, 4));

  // LOAD and SAVE: the halves of the footer band, each shrunk to half about its centre.
  const IRECT band(2.f * kW / 5.f, kH - 80.f, 3.f * kW / 5.f, kH);
  // The band spans 320..480 by 520..600. Its left half is 320..400, and halving it about its
  // centre (360, 560) leaves 340..380 by 540..580.
  ExpectRect(IRECT(340.f, 540.f, 380.f, 580.f), band.SubRectHorizontal(2, 0).GetScaledAboutCentre(0.5f));
  ExpectRect(IRECT(420.f, 540.f, 460.f, 580.f), band.SubRectHorizontal(2, 1).GetScaledAboutCentre(0.5f));

  // The two free switches: halves of the band above the equaliser, narrowed by 64 on both sides.
  const IRECT switches(kW / 4.f + 12.f, 24.f, 3.f * kW / 4.f - 12.f, 82.f);
  // Switches span 212..588, so each half is 188 wide; 212..400 narrowed by 64 on both sides gives
  // 276..336.
  ExpectRect(IRECT(276.f, 24.f, 336.f, 82.f), switches.SubRectHorizontal(2, 0).GetHPadded(-64.f));
  ExpectRect(IRECT(464.f, 24.f, 524.f, 82.f), switches.SubRectHorizontal(2, 1).GetHPadded(-64.f));

  // Equaliser knobs: thirds of the panel's width, 16 pixels in on both sides.
  const IRECT eq(kW / 4.f + 12.f, 90.f, 3.f * kW / 4.f - 12.f, kH - 88.f);
  // Each third of 212..588 is 125.33 wide; the first, 212..337.33, narrowed by 16 on both sides
  // gives 228..321.33.
  ExpectRect(IRECT(228.f, 90.f, 321.33f, 512.f), eq.SubRectHorizontal(3, 0).GetHPadded(-16.f), 0.01f);
  ExpectRect(IRECT(353.33f, 90.f, 446.67f, 512.f), eq.SubRectHorizontal(3, 1).GetHPadded(-16.f), 0.01f);
  ExpectRect(IRECT(478.67f, 90.f, 572.f, 512.f), eq.SubRectHorizontal(3, 2).GetHPadded(-16.f), 0.01f);

  // The corner resizer: a 20-pixel square in the bottom-right corner, inset by 1 pixel.
  ExpectRect(IRECT(781.f, 581.f, 799.f, 599.f), IRECT(0.f, 0.f, kW, kH).GetFromBRHC(20.f, 20.f).GetPadded(-1.f));
}

TEST(IRECT, ConstrainMovesAPointOntoTheRectangle)
{
  const IRECT r(0.f, 0.f, 10.f, 10.f);
  float x = -5.f;
  float y = 15.f;
  // Constrain clamps x to L..R and y to T..B in place: −5 → 0 and 15 → 10. Unlike Contains, it
  // accepts the far edge.
  r.Constrain(x, y);
  EXPECT_FLOAT_EQ(0.f, x);
  EXPECT_FLOAT_EQ(10.f, y);
}
