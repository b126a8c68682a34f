/*
 * Checks the angle and arc helpers of the graphics geometry, then drives IGraphics shape calls on
 * a recording back end and compares the path primitives they produce, as text lines, with expected
 * lists. PrimitiveLog owns the context and keeps a non-owning pointer to its recorder. Take turns
 * each recorded call into one line through Line and empties the recorder, so each expectation sees
 * only the calls made since the previous Take. Angles are in degrees, with 0 pointing up and
 * positive values turning clockwise, as the first test's cases show.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/recording/RecordingBackend.h"
#include "tests/framework/graphics/GraphicsPrinters.h"
#include <numbers>

namespace
{
// Every value reaches snprintf as a double, so float fields and integer colour channels print
// through %f conversions. Arguments the format does not name are ignored. Output longer than 159
// characters is cut off, because snprintf is bounded by the buffer size.
std::string Format(const char* format, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0)
{
  char buffer[160];
  std::snprintf(buffer, sizeof(buffer), format, a, b, c, d, e, f);
  return buffer;
}

using Log = std::vector<std::string>;

// A graphics context on the recording back end that writes down the path primitives the shapes
// reached the back end as.
struct PrimitiveLog
{
  PrimitiveLog()
  {
    auto backend = std::make_unique<RecordingBackend>();
    // The raw pointer has to be taken before the move, because the move leaves backend empty;
    // afterwards it points at the back end the context holds.
    recorder = backend.get();
    graphics = std::make_unique<IGraphics>(std::move(backend), 800, 600);
  }

  // Clearing the recorder here is what lets one test draw several times and check each drawing on
  // its own.
  Log Take()
  {
    Log log;
    for (const DrawCall& call : recorder->Calls())
      log.push_back(Line(call));
    recorder->Clear();
    return log;
  }

  // Move and line calls print their point from values 0 and 1. A cubic prints only its end point,
  // values 4 and 5, so control points are not compared. An arc prints its centre, radius, start
  // and end angles, and its winding.
  static std::string Line(const DrawCall& call)
  {
    const std::vector<float>& v = call.values;
    switch (call.op)
    {
      case EDrawOp::PathClear: return "clear";
      case EDrawOp::PathMoveTo: return Format("move %.2f %.2f", v[0], v[1]);
      case EDrawOp::PathLineTo: return Format("line %.2f %.2f", v[0], v[1]);
      case EDrawOp::PathCubicTo: return Format("curve to %.2f %.2f", v[4], v[5]);
      case EDrawOp::PathArc:
        return Format(call.winding == EWinding::CW ? "arc %.2f %.2f r%.2f %.2f..%.2f cw" : "arc %.2f %.2f r%.2f %.2f..%.2f ccw",
                      v[0], v[1], v[2], v[3], v[4]);
      case EDrawOp::PathClose: return "close";
      case EDrawOp::PathFill:
      {
        // The pattern's colour at offset 0 is printed as A,R,G,B, so solid green shows as
        // (255,0,255,0).
        const IColor c = call.pattern.ColorAtOffset(0.f);
        // Without a blend the weight prints as 1.00, as the round-rect and circle fills show.
        const float weight = call.blend ? call.blend->mWeight : 1.f;
        return Format("fill (%.0f,%.0f,%.0f,%.0f) weight %.2f", c.A, c.R, c.G, c.B, weight) +
               (call.fill.mPreserve ? " preserve" : "");
      }
      case EDrawOp::PathStroke:
      {
        const IColor c = call.pattern.ColorAtOffset(0.f);
        return Format("stroke (%.0f,%.0f,%.0f,%.0f) %.2f", c.A, c.R, c.G, c.B, call.thickness) +
               (call.stroke.mPreserve ? " preserve" : "");
      }
      default: return DrawOpName(call.op);
    }
  }

  // Non-owning; graphics owns the back end this points into.
  RecordingBackend* recorder = nullptr;
  std::unique_ptr<IGraphics> graphics;
};

} // namespace

TEST(GraphicsGeometry, AnglesPointUpAndTurnClockwise)
{
  struct Case
  {
    float angle;
    float x;
    float y;
  };
  // For -135 degrees the point is x = 100 + 10·sin(-135°) = 92.929 and y = 100 − 10·cos(-135°) =
  // 107.071. Y grows downwards, so 0 degrees gives (100, 90), above the centre.
  const Case cases[] = {{0.f, 100.f, 90.f}, {90.f, 110.f, 100.f}, {180.f, 100.f, 110.f}, {-90.f, 90.f, 100.f}, {-135.f, 92.929f, 107.071f}};
  for (const Case& c : cases)
  {
    const IVec2 p = PointOnCircle(100.f, 100.f, 10.f, c.angle);
    EXPECT_NEAR(c.x, p.x, 1e-3f) << "angle " << c.angle;
    EXPECT_NEAR(c.y, p.y, 1e-3f) << "angle " << c.angle;
  }
  // Screen radians are the degrees turned back by a quarter turn: 0 becomes −π/2 and 90 becomes 0.
  EXPECT_NEAR(-std::numbers::pi / 2.0, ToScreenRadians(0.f), 1e-12);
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
  // The clockwise end is brought into one turn after a1. For 0 to −135 that gives −135 + 360 =
  // 225. For −180 to 540 the two-turn sweep is cut to −180 + 360 = 180.
  const Case cases[] = {
    {-135.f, 135.f, 135.f},  // a knob's full sweep
    {-135.f, -135.f, -135.f}, // empty
    {0.f, -135.f, 225.f},     // backwards runs the long way round
    {-180.f, 540.f, 180.f},   // more than a turn is one turn
    {350.f, 10.f, 370.f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(c.clockwiseEnd, ClockwiseArcEnd(c.a1, c.a2)) << c.a1 << " to " << c.a2;
  // Anticlockwise, the end lies at or below a1: from 0, the end 90 becomes −270, and −90 stays.
  EXPECT_FLOAT_EQ(-270.f, AnticlockwiseArcEnd(0.f, 90.f));
  EXPECT_FLOAT_EQ(-90.f, AnticlockwiseArcEnd(0.f, -90.f));
}

TEST(GraphicsShapes, RadialLineRunsAlongTheRadius)
{
  PrimitiveLog g;
  g.graphics->DrawRadialLine(COLOR_GREEN, 100.f, 100.f, 90.f, 10.f, 30.f, nullptr, 2.f, IStrokeOptions());
  // At 90 degrees the radius points right, so the inner radius 10 and the outer radius 30 give x =
  // 110 and x = 130 at y = 100.
  EXPECT_EQ((Log{"clear", "move 110.00 100.00", "line 130.00 100.00", "stroke (255,0,255,0) 2.00"}), g.Take());
}

TEST(GraphicsShapes, PieSegmentStartsAtTheCentre)
{
  PrimitiveLog g;
  const IBlend weight(EBlend::Default, 0.4f);
  // A pie is a move to the centre, the arc, and a close. The blend's weight 0.4 appears on the
  // fill.
  g.graphics->FillArc(COLOR_YELLOW, 800.f, 300.f, 200.f, -116.f, -64.f, &weight);
  EXPECT_EQ((Log{"clear", "move 800.00 300.00", "arc 800.00 300.00 r200.00 -116.00..-64.00 cw", "close",
                 "fill (255,255,255,0) weight 0.40"}),
            g.Take());
}

TEST(GraphicsShapes, DrawDataMapsHeightsOntoTheRectangle)
{
  PrimitiveLog g;
  const float heights[4] = {0.f, 0.5f, 1.f, 0.25f};
  const float xs[4] = {0.7f, 0.1f, 0.5f, 1.f}; // the first x is not used: point 0 sits on the left edge
  const IRECT plot(42.f, 0.f, 242.f, 200.f);
  g.graphics->DrawData(COLOR_GREEN, plot, heights, 4, xs, nullptr, 2.f, IStrokeOptions());
  // Heights map to y = B − h·H, so 0.5 gives 200 − 100 = 100. X values are fractions of the width,
  // so 0.1 gives 42 + 0.1·200 = 62.
  EXPECT_EQ((Log{"clear", "move 42.00 200.00", "line 62.00 100.00", "line 142.00 0.00", "line 242.00 150.00",
                 "stroke (255,0,255,0) 2.00"}),
            g.Take());

  // Without xs the points are spread evenly: three points over a width of 200 land at 42, 142 and
  // 242.
  g.graphics->DrawData(COLOR_GREEN, plot, heights, 3, nullptr, nullptr, 2.f, IStrokeOptions());
  EXPECT_EQ((Log{"clear", "move 42.00 200.00", "line 142.00 100.00", "line 242.00 0.00", "stroke (255,0,255,0) 2.00"}),
            g.Take());
}

TEST(GraphicsShapes, DrawDataBreaksTheLineAtNonFinitePointsAndNeedsTwoPoints)
{
  PrimitiveLog g;
  const float heights[5] = {0.f, NAN, 1.f, 0.5f, INFINITY};
  const IRECT plot(0.f, 0.f, 40.f, 100.f);
  g.graphics->DrawData(COLOR_RED, plot, heights, 5, nullptr, nullptr, 1.f, IStrokeOptions());
  // Five points over a width of 40 sit 10 apart. The NaN at index 1 is skipped and the next point
  // (20, 0) starts a new move. The infinite last height is dropped.
  EXPECT_EQ((Log{"clear", "move 0.00 100.00", "move 20.00 0.00", "line 30.00 50.00", "stroke (255,255,0,0) 1.00"}),
            g.Take());

  g.graphics->DrawData(COLOR_RED, plot, heights, 1, nullptr, nullptr, 1.f, IStrokeOptions());
  // A single point draws nothing: the path is cleared and never stroked.
  EXPECT_EQ((Log{"clear"}), g.Take());

    const float gaps[3] = {NAN, 0.5f, NAN};
  g.graphics->DrawData(COLOR_RED, plot, gaps, 3, nullptr, nullptr, 1.f, IStrokeOptions());
  // The only finite point, (20, 50), is moved to, but with no segment the path is cleared again
  // instead of stroked.
  EXPECT_EQ((Log{"clear", "move 20.00 50.00", "clear"}), g.Take());
}

TEST(GraphicsShapes, RoundRectRadiiAreLimitedToHalfTheShorterSide)
{
  PrimitiveLog g;
  g.graphics->FillRoundRect(COLOR_DARK_GRAY, IRECT(0.f, 0.f, 100.f, 20.f), 50.f, 50.f, 0.f, -3.f, nullptr);
  // Radii of 50 are cut to 10, half the 20-pixel height. The corners run top-left, top-right,
  // bottom-right, bottom-left, so the 0 radius and the negative −3 radius both give square bottom
  // corners drawn as plain lines.
  EXPECT_EQ((Log{"clear", "move 10.00 0.00", "arc 90.00 10.00 r10.00 0.00..90.00 cw", "line 100.00 20.00",
                 "line 0.00 20.00", "arc 10.00 10.00 r10.00 270.00..360.00 cw", "close", "fill (255,70,70,70) weight 1.00"}),
            g.Take());

  g.graphics->PathRoundRect(IRECT(0.f, 0.f, 10.f, 10.f), 0.f, 0.f, 0.f, 0.f);
  // PathRoundRect only builds the path: there is no clear and no fill. Zero radii leave four lines
  // and no arcs.
  EXPECT_EQ((Log{"move 0.00 0.00", "line 10.00 0.00", "line 10.00 10.00", "line 0.00 10.00", "close"}), g.Take());
}

TEST(GraphicsShapes, ShapesNeverLeaveTheirPathBehindAndSkipNonFiniteInput)
{
  PrimitiveLog g;
  IStrokeOptions preserve;
  preserve.mPreserve = true;
  g.graphics->DrawLine(COLOR_RED, 0.f, 0.f, 10.f, 0.f, nullptr, 1.f, preserve);
  // Only the last line is checked: it carries no " preserve" although the stroke options asked for
  // it.
  EXPECT_EQ("stroke (255,255,0,0) 1.00", g.Take().back());

  g.graphics->DrawLine(COLOR_RED, 0.f, NAN, 10.f, 0.f, nullptr, 1.f, IStrokeOptions());
  g.graphics->DrawArc(COLOR_RED, 0.f, 0.f, -1.f, 0.f, 90.f, nullptr, 1.f, IStrokeOptions());
  g.graphics->FillCircle(COLOR_RED, INFINITY, 0.f, 5.f, nullptr);
  // None of the NaN coordinate, the negative radius or the infinite centre puts a move, line or
  // arc on the path.
  EXPECT_EQ((Log{"clear", "clear", "clear", "fill (255,255,0,0) weight 1.00"}), g.Take());
}

TEST(GraphicsShapes, CircleIsAClosedFullTurnFromTheTop)
{
  PrimitiveLog g;
  g.graphics->DrawCircle(COLOR_DARK_GRAY, 50.f, 50.f, 20.f, nullptr, 3.f);
  // The circle starts at its top point, the centre minus the radius in y: 50 − 20 = 30. It then
  // sweeps clockwise from 0 to 360 and closes.
  EXPECT_EQ((Log{"clear", "move 50.00 30.00", "arc 50.00 50.00 r20.00 0.00..360.00 cw", "close", "stroke (255,70,70,70) 3.00"}),
            g.Take());
}

TEST(GraphicsShapes, EllipseIsFourCurvesThroughItsExtremes)
{
  PrimitiveLog g;
  g.graphics->PathEllipse(IRECT(0.f, 0.f, 40.f, 20.f));
  // The curves end at the right, bottom, left and top midpoints of the 40 × 20 rectangle, starting
  // from the top middle.
  EXPECT_EQ((Log{"move 20.00 0.00", "curve to 40.00 10.00", "curve to 20.00 20.00", "curve to 0.00 10.00",
                 "curve to 20.00 0.00", "close"}),
            g.Take());
}
