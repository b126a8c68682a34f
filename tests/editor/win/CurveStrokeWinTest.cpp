#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/win/GdiPlusBackend.h"
#include "framework/graphics/win/PolylineCurves.h"

namespace
{
int LitPixels(const GdiPlusBackend& backend, int left, int top, int right, int bottom)
{
  int lit = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      lit += backend.GetPixel(x, y).A > 0 ? 1 : 0;
  return lit;
}

double DistanceFromCircle(IVec2 p, float cx, float cy, float r)
{
  return std::abs(std::hypot(static_cast<double>(p.x) - cx, static_cast<double>(p.y) - cy) - r);
}
} // namespace

// A knob's value arc a hair away from its start, at window coordinates of a few hundred pixels:
// GDI+ once recursed without end flattening such a stroke, and the editor window died with a
// stack overflow on its first redraw after the parameters moved.
TEST(WinCurveStrokes, VeryShortArcsAndCurvesStrokeWithoutEndlessFlattening)
{
  struct Case
  {
    float cx, cy, r, a1, a2;
  };
  const Case arcs[] = {
    {667.f, 122.f, 20.8f, -135.f, -134.98f}, // the knob that brought the window down
    {667.f, 122.f, 20.8f, -135.f, -135.f + 1e-4f},
    {790.f, 590.f, 300.f, 10.f, 10.001f},
    {12.f, 12.f, 0.01f, 0.f, 270.f},
  };
  for (float scale : {1.f, 2.f})
  {
    GdiPlusBackend backend;
    backend.SetTargetSize(800, 600, scale);
    backend.BeginFrame();
    for (const Case& arc : arcs)
    {
      backend.PathArc(arc.cx, arc.cy, arc.r, arc.a1, arc.a2, EWinding::CW);
      backend.PathStroke(IPattern(COLOR_WHITE), 3.f, IStrokeOptions(), nullptr);
    }
    backend.PathMoveTo(640.f, 110.f);
    backend.PathCubicTo(640.001f, 110.f, 640.002f, 110.001f, 640.003f, 110.001f);
    backend.PathStroke(IPattern(COLOR_WHITE), 3.f, IStrokeOptions(), nullptr);
    // Drawing goes on: a whole value arc about the same knob after them.
    backend.PathArc(667.f, 122.f, 20.8f, -135.f, 135.f, EWinding::CW);
    backend.PathStroke(IPattern(COLOR_WHITE), 3.f, IStrokeOptions(), nullptr);
    backend.EndFrame();
    // That arc starts at about (652.3, 107.3).
    const int s = static_cast<int>(scale);
    EXPECT_GT(LitPixels(backend, 648 * s, 103 * s, 657 * s, 112 * s), 0) << "scale " << scale;
  }
}

TEST(WinCurveStrokes, ArcsAndCurvesBecomeSegmentsCloseToTheCurveEndingExactlyAtItsEnd)
{
  for (float scale : {1.f, 3.f})
  {
    std::vector<IVec2> points;
    AppendArcPoints(100.f, 100.f, 50.f, -135.f, 135.f, scale, points);
    ASSERT_GT(points.size(), 8u);
    ASSERT_LE(points.size(), static_cast<std::size_t>(kMaxCurveSegments));
    const IVec2 end = PointOnCircle(100.f, 100.f, 50.f, 135.f);
    EXPECT_EQ(end.x, points.back().x);
    EXPECT_EQ(end.y, points.back().y);
    IVec2 previous = PointOnCircle(100.f, 100.f, 50.f, -135.f);
    for (const IVec2& p : points)
    {
      EXPECT_LT(DistanceFromCircle(p, 100.f, 100.f, 50.f), 1e-3);
      // The middle of each chord stays within the tolerance of the arc, in window pixels.
      const IVec2 middle{(p.x + previous.x) / 2.f, (p.y + previous.y) / 2.f};
      EXPECT_LT(DistanceFromCircle(middle, 100.f, 100.f, 50.f) * scale, kCurveTolerancePixels * 1.05);
      previous = p;
    }
  }
  // Anticlockwise arcs run the other way; a huge one stays within the segment bound.
  std::vector<IVec2> points;
  AppendArcPoints(0.f, 0.f, 10.f, 90.f, 0.f, 1.f, points);
  ASSERT_FALSE(points.empty());
  EXPECT_LT(points.front().y, 0.f); // past straight right, towards straight up
  points.clear();
  AppendArcPoints(0.f, 0.f, 1e30f, 0.f, 360.f, 1.f, points);
  EXPECT_EQ(points.size(), static_cast<std::size_t>(kMaxCurveSegments));

  // A quarter circle as a cubic: every point near the circle, the last exactly the end point.
  constexpr float k = 0.5522847f * 40.f;
  points.clear();
  AppendCubicPoints({40.f, 0.f}, {40.f, k}, {k, 40.f}, {0.f, 40.f}, 2.f, points);
  ASSERT_GT(points.size(), 4u);
  EXPECT_EQ(0.f, points.back().x);
  EXPECT_EQ(40.f, points.back().y);
  for (const IVec2& p : points)
    EXPECT_LT(DistanceFromCircle(p, 0.f, 0.f, 40.f), 0.02);
}
