/*
 * Turns arcs and cubic curves into polyline points at a density chosen from the curve's size in
 * window pixels. Each function derives a segment count from the tolerance, then appends exactly
 * that many points, the last always being the curve's exact end. SegmentsFor is the shared step
 * that turns a wanted count into a bounded whole number.
 */
#include "framework/graphics/win/PolylineCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Rounds a wanted count up and clamps it to 1 through kMaxCurveSegments, so 3.2 gives 4 and 0
// gives 1; NaN or infinity gives the maximum.
int SegmentsFor(double segments)
{
  if (!std::isfinite(segments))
    return kMaxCurveSegments;
  return static_cast<int>(std::clamp(std::ceil(segments), 1.0, static_cast<double>(kMaxCurveSegments)));
}
} // namespace

void AppendArcPoints(float cx, float cy, float r, float a1, float end, float scale, std::vector<IVec2>& points)
{
  const double sweep = static_cast<double>(end) - static_cast<double>(a1);
  const double radiusPixels = static_cast<double>(r) * static_cast<double>(scale);
  // A zero sweep or a radius that is not positive appends nothing; the negated comparison also
  // catches a NaN radius.
  if (sweep == 0.0 || !(radiusPixels > 0.0))
    return;
  // A chord spanning angle s strays r * (1 - cos(s / 2)) from its arc.
  const double ratio = std::clamp(1.0 - static_cast<double>(kCurveTolerancePixels) / radiusPixels, -1.0, 1.0);
  // At 100 window pixels of radius, ratio is 0.9995 and the step is about 3.62 degrees, so a 270
  // degree arc takes 75 segments; the floor keeps a huge radius from dividing by zero.
  const double stepDegrees = std::max(2.0 * std::acos(ratio) * 180.0 / std::numbers::pi, 1e-6);
  const int segments = SegmentsFor(std::abs(sweep) / stepDegrees);
  for (int i = 1; i <= segments; ++i)
  {
    // The last point takes end itself, so the run closes exactly on the arc's end.
    const double angle = i == segments ? end : a1 + sweep * static_cast<double>(i) / segments;
    points.push_back(PointOnCircle(cx, cy, r, static_cast<float>(angle)));
  }
}

void AppendCubicPoints(IVec2 p0, IVec2 c1, IVec2 c2, IVec2 p3, float scale, std::vector<IVec2>& points)
{
  // n equal steps in t stray at most 3/4 * max|second difference| / n^2 from the curve.
  auto secondDifference = [](IVec2 a, IVec2 b, IVec2 c) {
    return std::hypot(static_cast<double>(a.x) - 2.0 * b.x + c.x, static_cast<double>(a.y) - 2.0 * b.y + c.y);
  };
  // The larger bend of the control polygon, turned into window pixels.
  const double bend = std::max(secondDifference(p0, c1, c2), secondDifference(c1, c2, p3)) * static_cast<double>(scale);
  // A bend of 40 pixels gives sqrt(0.75 * 40 / 0.05), about 24.5, so 25 segments.
  const int segments = SegmentsFor(std::sqrt(0.75 * bend / static_cast<double>(kCurveTolerancePixels)));
  for (int i = 1; i <= segments; ++i)
  {
    if (i == segments)
    {
      // The end point is appended as given, not evaluated, so it matches p3 exactly.
      points.push_back(p3);
      break;
    }
    const double t = static_cast<double>(i) / segments;
    const double u = 1.0 - t;
    const double w0 = u * u * u, w1 = 3.0 * u * u * t, w2 = 3.0 * u * t * t, w3 = t * t * t;
    points.push_back({static_cast<float>(w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * p3.x),
                      static_cast<float>(w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * p3.y)});
  }
}
