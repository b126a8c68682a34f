/*
 * Checks the geometry helpers and the shapes that IPathBackend builds out of path primitives,
 * using a backend that only writes those primitives down as text. PrimitiveLog turns each
 * primitive it receives into one formatted line in its log and ignores everything outside paths.
 * Each test then compares the whole log with the expected sequence. Angles are in degrees, with 0
 * pointing up and positive angles turning clockwise on a screen whose y grows downward. The Draw
 * and Fill calls tested here start their log with "clear", while the Path calls only add
 * primitives.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IPathBackend.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
// Formats up to six numbers into one log line. Floats passed in are promoted to double, which is
// what the %f conversions read, and arguments the format does not use are ignored.
std::string Format(const char* format, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0)
{
  // Every log line fits well within 160 characters; snprintf would truncate a longer one rather
  // than overrun the buffer.
  char buffer[160];
  std::snprintf(buffer, sizeof(buffer), format, a, b, c, d, e, f);
  return buffer;
}

// Writes down the path primitives the shapes are made of.
class PrimitiveLog : public IPathBackend
{
public:
  // One entry per primitive, in the order received, so a test can compare the exact sequence a
  // shape produced.
  std::vector<std::string> log;

  // Target, frame, font, text, clip and layer calls are no-ops, so only path primitives reach the
  // log.
  void SetTargetSize(int, int, float) override {}
  void BeginFrame() override {}
  void EndFrame() override {}
  bool LoadFont(const std::string&, const std::vector<unsigned char>&) override { return true; }
  ITextMetrics MeasureText(const IText&, const std::string&) override { return {}; }
  void DrawText(const IText&, const std::string&, const IRECT&, const IBlend*) override {}
  void PathClear() override { log.push_back("clear"); }
  void PathMoveTo(float x, float y) override { log.push_back(Format("move %.2f %.2f", x, y)); }
  void PathLineTo(float x, float y) override { log.push_back(Format("line %.2f %.2f", x, y)); }
  // Only the end point is logged, which is enough to show where each curve lands; the control
  // points are dropped.
  void PathCubicTo(float, float, float, float, float x, float y) override { log.push_back(Format("curve to %.2f %.2f", x, y)); }
  void PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding) override
  {
    log.push_back(Format(winding == EWinding::CW ? "arc %.2f %.2f r%.2f %.2f..%.2f cw" : "arc %.2f %.2f r%.2f %.2f..%.2f ccw",
                         cx, cy, r, a1, a2));
  }
  void PathClose() override { log.push_back("close"); }
  // Only the colour at offset 0 is logged, in A,R,G,B order. BlendWeight turns the blend into a
  // number, and the tests show 1.00 for a null blend and 0.40 for a weight of 0.4. The "preserve"
  // suffix makes a kept path visible in the log.
  void PathFill(const IPattern& pattern, const IFillOptions& options, const IBlend* pBlend) override
  {
    const IColor c = pattern.ColorAtOffset(0.f);
    log.push_back(Format("fill (%.0f,%.0f,%.0f,%.0f) weight %.2f", c.A, c.R, c.G, c.B, BlendWeight(pBlend)) +
                  (options.mPreserve ? " preserve" : ""));
  }
  // The blend is not logged for strokes, only the colour, the thickness and whether the path is
  // preserved.
  void PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options, const IBlend*) override
  {
    const IColor c = pattern.ColorAtOffset(0.f);
    log.push_back(Format("stroke (%.0f,%.0f,%.0f,%.0f) %.2f", c.A, c.R, c.G, c.B, thickness) +
                  (options.mPreserve ? " preserve" : ""));
  }
  void SetClipRegion(const IRECT&) override {}
  void BeginLayer(ILayer&) override {}
  void EndLayer(ILayer&) override {}
  void ApplyLayerDropShadow(ILayer&, const IShadow&) override {}
  void DrawLayer(const ILayer&, const IBlend*) override {}
};

using Log = std::vector<std::string>;
} // namespace

TEST(GraphicsGeometry, AnglesPointUpAndTurnClockwise)
{
  struct Case
  {
    float angle;
    float x;
    float y;
  };
  // For the -135 case the point is x = 100 + 10*sin(-135) = 92.929 and y = 100 - 10*cos(-135) =
  // 107.071: up-left of the centre, below the horizontal because y grows downward.
  const Case cases[] = {{0.f, 100.f, 90.f}, {90.f, 110.f, 100.f}, {180.f, 100.f, 110.f}, {-90.f, 90.f, 100.f}, {-135.f, 92.929f, 107.071f}};
  for (const Case& c : cases)
  {
    const IVec2 p = PointOnCircle(100.f, 100.f, 10.f, c.angle);
    EXPECT_NEAR(c.x, p.x, 1e-3f) << "angle " << c.angle;
    EXPECT_NEAR(c.y, p.y, 1e-3f) << "angle " << c.angle;
  }
  // Converting to the radians a math library uses moves 0 degrees (up) to -pi/2 and 90 degrees
  // (right) to 0.
  EXPECT_NEAR(-kPi / 2.0, ToScreenRadians(0.f), 1e-12);
  EXPECT_NEAR(0.0, ToScreenRadians(90.f), 1e-12);
}

TEST(GraphicsGeometry, ArcEnds)
{
  struct Case
  {
    float a1;
    float a2;
    float clockwiseEnd;
  };
  // The clockwise end is brought into the single turn after a1. 0 to -135 becomes -135 + 360 =
  // 225, -180 to 540 is capped at a1 + 360 = 180, and equal angles stay equal, so the arc is
  // empty.
  const Case cases[] = {
    {-135.f, 135.f, 135.f},  // a knob's full sweep
    {-135.f, -135.f, -135.f}, // empty
    {0.f, -135.f, 225.f},     // backwards runs the long way round
    {-180.f, 540.f, 180.f},   // more than a turn is one turn
    {350.f, 10.f, 370.f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(c.clockwiseEnd, ClockwiseArcEnd(c.a1, c.a2)) << c.a1 << " to " << c.a2;
  // The anticlockwise end mirrors the clockwise rule: 90 lies ahead of 0 clockwise, so going
  // anticlockwise it is reached at 90 - 360 = -270.
  EXPECT_FLOAT_EQ(-270.f, AnticlockwiseArcEnd(0.f, 90.f));
  EXPECT_FLOAT_EQ(-90.f, AnticlockwiseArcEnd(0.f, -90.f));
}

TEST(IPathBackend, RadialLineRunsAlongTheRadius)
{
  PrimitiveLog g;
  // At 90 degrees the line points right, running from radius 10 to radius 30, which gives
  // (110,100) to (130,100).
  g.DrawRadialLine(COLOR_GREEN, 100.f, 100.f, 90.f, 10.f, 30.f, nullptr, 2.f, IStrokeOptions());
  EXPECT_EQ((Log{"clear", "move 110.00 100.00", "line 130.00 100.00", "stroke (255,0,255,0) 2.00"}), g.log);
}

TEST(IPathBackend, PieSegmentStartsAtTheCentre)
{
  PrimitiveLog g;
  const IBlend weight(EBlend::Default, 0.4f);
  // A pie segment starts at the centre, so the arc is joined to it by straight edges. Closing the
  // path adds the edge back to the centre, and the blend's weight reaches the fill.
  g.FillArc(COLOR_YELLOW, 800.f, 300.f, 200.f, -116.f, -64.f, &weight);
  EXPECT_EQ((Log{"clear", "move 800.00 300.00", "arc 800.00 300.00 r200.00 -116.00..-64.00 cw", "close",
                 "fill (255,255,255,0) weight 0.40"}),
            g.log);
}

TEST(IPathBackend, DrawDataMapsHeightsOntoTheRectangle)
{
  PrimitiveLog g;
  const float heights[4] = {0.f, 0.5f, 1.f, 0.25f};
  const float xs[4] = {0.7f, 0.1f, 0.5f, 1.f}; // the first x is not used: point 0 sits on the left edge
  const IRECT plot(42.f, 0.f, 242.f, 200.f);
  // Heights map onto the rectangle with y = bottom - height * 200, so 0, 0.5, 1 and 0.25 give 200,
  // 100, 0 and 150. Each later x is left + fraction * 200, so 0.1, 0.5 and 1 give 62, 142 and 242.
  g.DrawData(COLOR_GREEN, plot, heights, 4, xs, nullptr, 2.f, IStrokeOptions());
  EXPECT_EQ((Log{"clear", "move 42.00 200.00", "line 62.00 100.00", "line 142.00 0.00", "line 242.00 150.00",
                 "stroke (255,0,255,0) 2.00"}),
            g.log);

  g.log.clear();
  // With no x fractions the points are spread evenly over the width: three points sit at 0, 1/2
  // and 1 of 200, that is 42, 142 and 242.
  g.DrawData(COLOR_GREEN, plot, heights, 3, nullptr, nullptr, 2.f, IStrokeOptions());
  EXPECT_EQ((Log{"clear", "move 42.00 200.00", "line 142.00 100.00", "line 242.00 0.00", "stroke (255,0,255,0) 2.00"}),
            g.log);
}

TEST(IPathBackend, DrawDataBreaksTheLineAtNonFinitePointsAndNeedsTwoPoints)
{
  PrimitiveLog g;
  const float heights[5] = {0.f, NAN, 1.f, 0.5f, INFINITY};
  const IRECT plot(0.f, 0.f, 40.f, 100.f);
  // Five points over a width of 40 are 10 apart. Point 0 is (0,100); the NaN at point 1 is
  // skipped, so point 2 at (20,0) starts a new run with a move; point 3 is (30,50); the infinity
  // at point 4 is skipped too.
  g.DrawData(COLOR_RED, plot, heights, 5, nullptr, nullptr, 1.f, IStrokeOptions());
  EXPECT_EQ((Log{"clear", "move 0.00 100.00", "move 20.00 0.00", "line 30.00 50.00", "stroke (255,255,0,0) 1.00"}),
            g.log);

  g.log.clear();
  // A single point cannot make a line, so nothing is stroked and only the clear is logged.
  g.DrawData(COLOR_RED, plot, heights, 1, nullptr, nullptr, 1.f, IStrokeOptions());
  EXPECT_EQ((Log{"clear"}), g.log);

  g.log.clear();
  const float gaps[3] = {NAN, 0.5f, NAN};
  // Only the middle point is finite, at x 20 of 40 and y 50. A lone point is not stroked, and the
  // path is cleared again instead.
  g.DrawData(COLOR_RED, plot, gaps, 3, nullptr, nullptr, 1.f, IStrokeOptions());
  EXPECT_EQ((Log{"clear", "move 20.00 50.00", "clear"}), g.log);
}

TEST(IPathBackend, RoundRectRadiiAreLimitedToHalfTheShorterSide)
{
  PrimitiveLog g;
  // The two top corners ask for 50 but are limited to 10, half of the 20-pixel height. The bottom
  // corners, 0 and -3, are drawn as square corners with plain lines. The outline starts after the
  // top-left corner and ends with the arc that rounds it.
  g.FillRoundRect(COLOR_DARK_GRAY, IRECT(0.f, 0.f, 100.f, 20.f), 50.f, 50.f, 0.f, -3.f, nullptr);
  EXPECT_EQ((Log{"clear", "move 10.00 0.00", "arc 90.00 10.00 r10.00 0.00..90.00 cw", "line 100.00 20.00",
                 "line 0.00 20.00", "arc 10.00 10.00 r10.00 270.00..360.00 cw", "close", "fill (255,70,70,70) weight 1.00"}),
            g.log);

  g.log.clear();
  // Path calls add primitives without a leading clear, and with all radii 0 they give a plain
  // four-sided outline.
  g.PathRoundRect(IRECT(0.f, 0.f, 10.f, 10.f), 0.f, 0.f, 0.f, 0.f);
  EXPECT_EQ((Log{"move 0.00 0.00", "line 10.00 0.00", "line 10.00 10.00", "line 0.00 10.00", "close"}), g.log);
}

TEST(IPathBackend, ShapesNeverLeaveTheirPathBehindAndSkipNonFiniteInput)
{
  PrimitiveLog g;
  IStrokeOptions preserve;
  preserve.mPreserve = true;
  // The caller asked to preserve the path, yet the stroke the shape issues carries no "preserve",
  // so the shape's path is not kept for later calls.
  g.DrawLine(COLOR_RED, 0.f, 0.f, 10.f, 0.f, nullptr, 1.f, preserve);
  EXPECT_EQ("stroke (255,255,0,0) 1.00", g.log.back());

  g.log.clear();
  // Each of these three calls still clears. The line with a NaN end and the arc with a negative
  // radius issue no stroke at all. The circle at an infinite centre adds no primitives but still
  // fills its empty path, which is where the single fill comes from.
  g.DrawLine(COLOR_RED, 0.f, NAN, 10.f, 0.f, nullptr, 1.f, IStrokeOptions());
  g.DrawArc(COLOR_RED, 0.f, 0.f, -1.f, 0.f, 90.f, nullptr, 1.f, IStrokeOptions());
  g.FillCircle(COLOR_RED, INFINITY, 0.f, 5.f, nullptr);
  EXPECT_EQ((Log{"clear", "clear", "clear", "fill (255,255,0,0) weight 1.00"}), g.log);
}

TEST(IPathBackend, CircleIsAClosedFullTurnFromTheTop)
{
  PrimitiveLog g;
  // The circle starts at its top point, 20 above the centre at (50,30), and goes a full clockwise
  // turn from 0 to 360.
  g.DrawCircle(COLOR_DARK_GRAY, 50.f, 50.f, 20.f, nullptr, 3.f);
  EXPECT_EQ((Log{"clear", "move 50.00 30.00", "arc 50.00 50.00 r20.00 0.00..360.00 cw", "close", "stroke (255,70,70,70) 3.00"}),
            g.log);
}

TEST(IPathBackend, EllipseIsFourCurvesThroughItsExtremes)
{
  PrimitiveLog g;
  // Four cubic curves run clockwise from the top middle through the right, bottom and left
  // extremes of the 40 by 20 box, and back to the top.
  g.PathEllipse(IRECT(0.f, 0.f, 40.f, 20.f));
  EXPECT_EQ((Log{"move 20.00 0.00", "curve to 40.00 10.00", "curve to 20.00 20.00", "curve to 0.00 10.00",
                 "curve to 20.00 0.00", "close"}),
            g.log);
}
