/*
 * Builds the shape calls of IGraphics from the back end's path primitives. Each Fill or Draw call
 * clears the current path, adds one shape through a Path builder, then fills or strokes it in a
 * single colour. The builders add nothing for rejected input, so the paint step then gets the
 * empty path left by the clear. Strokes always end with the path given up, whatever the caller's
 * options ask.
 */
#include <algorithm>
#include <cmath>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IGraphics.h"

// The shapes IGraphics offers controls, built as paths from the back end's primitives. Non-finite
// coordinates never reach the back end: a shape with one is skipped, a data curve breaks its line
// there.

namespace
{
// Control-point distance of a cubic Bezier quarter ellipse, as a fraction of the radius
// (4/3 x (sqrt(2) - 1)): the curve then meets the true ellipse at the ends and at 45 degrees.
constexpr float kQuarterEllipseKappa = 0.5522847498f;

// Checks the four edges only, so a rectangle with R < L or B < T still passes.
bool IsFiniteRect(const IRECT& r) { return AllFinite(r.L, r.T, r.R, r.B); }

// Works on a copy: the caller's options are left as they were.
IStrokeOptions WithoutPreserve(IStrokeOptions options)
{
  options.mPreserve = false;
  return options;
}
} // namespace

// These primitives pass values straight to the back end with no checks; the finiteness checks live
// in the builders below.
void IGraphics::PathClear() { mBackend->PathClear(); }
void IGraphics::PathMoveTo(float x, float y) { mBackend->PathMoveTo(x, y); }
void IGraphics::PathLineTo(float x, float y) { mBackend->PathLineTo(x, y); }

void IGraphics::PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y)
{
  mBackend->PathCubicTo(c1x, c1y, c2x, c2y, x, y);
}

void IGraphics::PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding)
{
  mBackend->PathArc(cx, cy, r, a1, a2, winding);
}

void IGraphics::PathClose() { mBackend->PathClose(); }

// The single radius is used for all four corners; the four-corner overload clamps it.
void IGraphics::FillRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius, const IBlend* pBlend)
{
  FillRoundRect(color, bounds, cornerRadius, cornerRadius, cornerRadius, cornerRadius, pBlend);
}

void IGraphics::DrawRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius, const IBlend* pBlend,
                              float thickness)
{
  DrawRoundRect(color, bounds, cornerRadius, cornerRadius, cornerRadius, cornerRadius, pBlend, thickness);
}

void IGraphics::PathRoundRect(const IRECT& bounds, float cornerRadius)
{
  PathRoundRect(bounds, cornerRadius, cornerRadius, cornerRadius, cornerRadius);
}

// Fills with default IFillOptions; callers needing other options use PathFill directly.
void IGraphics::FillCurrentPath(const IColor& color, const IBlend* pBlend)
{
  PathFill(IPattern(color), IFillOptions(), pBlend);
}

void IGraphics::StrokeCurrentPath(const IColor& color, const IBlend* pBlend, float thickness,
                                     const IStrokeOptions& options)
{
  // Every stroke through here ends with mPreserve off, even when options set it.
  PathStroke(IPattern(color), thickness, WithoutPreserve(options), pBlend);
}

// Clearing first keeps the rectangle from joining whatever path an earlier call left behind.
void IGraphics::FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend)
{
  PathClear();
  PathRect(bounds);
  FillCurrentPath(color, pBlend);
}

void IGraphics::DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness)
{
  PathClear();
  PathRect(bounds);
  StrokeCurrentPath(color, pBlend, thickness);
}

void IGraphics::FillRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR,
                                 float rBL, const IBlend* pBlend)
{
  PathClear();
  PathRoundRect(bounds, rTL, rTR, rBR, rBL);
  FillCurrentPath(color, pBlend);
}

void IGraphics::DrawRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR,
                                 float rBL, const IBlend* pBlend, float thickness)
{
  PathClear();
  PathRoundRect(bounds, rTL, rTR, rBR, rBL);
  StrokeCurrentPath(color, pBlend, thickness);
}

void IGraphics::FillEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend)
{
  PathClear();
  PathEllipse(bounds);
  FillCurrentPath(color, pBlend);
}

void IGraphics::DrawEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness)
{
  PathClear();
  PathEllipse(bounds);
  StrokeCurrentPath(color, pBlend, thickness);
}

void IGraphics::FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend)
{
  PathClear();
  PathCircle(cx, cy, r);
  FillCurrentPath(color, pBlend);
}

void IGraphics::DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend, float thickness)
{
  PathClear();
  PathCircle(cx, cy, r);
  StrokeCurrentPath(color, pBlend, thickness);
}

void IGraphics::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                                const IBlend* pBlend)
{
  PathClear();
  PathTriangle(x1, y1, x2, y2, x3, y3);
  FillCurrentPath(color, pBlend);
}

void IGraphics::DrawTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                                const IBlend* pBlend, float thickness)
{
  PathClear();
  PathTriangle(x1, y1, x2, y2, x3, y3);
  StrokeCurrentPath(color, pBlend, thickness);
}

// The path is cleared before the check, so a non-finite endpoint strokes nothing and leaves no
// path.
void IGraphics::DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* pBlend,
                            float thickness, const IStrokeOptions& options)
{
  PathClear();
  if (!AllFinite(x1, y1, x2, y2))
    return;
  PathMoveTo(x1, y1);
  PathLineTo(x2, y2);
  StrokeCurrentPath(color, pBlend, thickness, options);
}

// A non-finite result from PointOnCircle is caught by DrawLine, which then draws nothing.
void IGraphics::DrawRadialLine(const IColor& color, float cx, float cy, float angle, float rMin, float rMax,
                                  const IBlend* pBlend, float thickness, const IStrokeOptions& options)
{
  const IVec2 inner = PointOnCircle(cx, cy, rMin, angle);
  const IVec2 outer = PointOnCircle(cx, cy, rMax, angle);
  DrawLine(color, inner.x, inner.y, outer.x, outer.y, pBlend, thickness, options);
}

// A negative or non-finite radius, or a non-finite angle, draws nothing; the arc always runs
// clockwise from a1 to a2.
void IGraphics::DrawArc(const IColor& color, float cx, float cy, float r, float a1, float a2, const IBlend* pBlend,
                           float thickness, const IStrokeOptions& options)
{
  PathClear();
  if (!AllFinite(cx, cy, r) || !AllFinite(a1, a2) || r < 0.f)
    return;
  PathArc(cx, cy, r, a1, a2, EWinding::CW);
  StrokeCurrentPath(color, pBlend, thickness, options);
}

void IGraphics::FillArc(const IColor& color, float cx, float cy, float r, float a1, float a2, const IBlend* pBlend)
{
  PathClear();
  if (!AllFinite(cx, cy, r) || !AllFinite(a1, a2) || r < 0.f)
    return;
  // Starting at the centre and closing back to it makes the fill a pie slice, not just the area
  // between the arc and its chord.
  PathMoveTo(cx, cy);
  PathArc(cx, cy, r, a1, a2, EWinding::CW);
  PathClose();
  FillCurrentPath(color, pBlend);
}

void IGraphics::DrawData(const IColor& color, const IRECT& bounds, const float* normYPoints, int nPoints,
                            const float* normXPoints, const IBlend* pBlend, float thickness,
                            const IStrokeOptions& options)
{
  PathClear();
  // Fewer than two points cannot make a segment, so nothing is drawn.
  if (!normYPoints || nPoints < 2 || !IsFiniteRect(bounds))
    return;
  const float w = bounds.W();
  const float h = bounds.H();
  bool penDown = false;
  bool anySegment = false;
  for (int i = 0; i < nPoints; ++i)
  {
    // The first point always sits at bounds.L; normXPoints[0] is never read.
    float x = bounds.L;
    if (i > 0)
    {
      // Without normXPoints the points are evenly spaced: five points over L 10, W 100 put i = 2
      // at fraction 0.5, x = 60.
      const float fraction = normXPoints ? normXPoints[i] : static_cast<float>(i) / static_cast<float>(nPoints - 1);
      x = bounds.L + w * fraction;
    }
    // A normalized y of 0 lies on the bottom edge and 1 on the top: B 100, H 50, value 0.2 gives y
    // 90.
    const float y = bounds.B - h * normYPoints[i];
    // A non-finite sample lifts the pen, so the next finite point starts a new subpath and the gap
    // is left undrawn.
    if (!AllFinite(x, y))
    {
      penDown = false;
      continue;
    }
    if (penDown)
    {
      PathLineTo(x, y);
      anySegment = true;
    }
    else
    {
      PathMoveTo(x, y);
      penDown = true;
    }
  }
  // Points that never joined a neighbour add only moves, so the path is cleared rather than
  // stroked.
  if (anySegment)
    StrokeCurrentPath(color, pBlend, thickness, options);
  else
    PathClear();
}

// The corners run top-left, top-right, bottom-right, bottom-left, which is clockwise on screen
// with y pointing down.
void IGraphics::PathRect(const IRECT& bounds)
{
  if (!IsFiniteRect(bounds))
    return;
  PathMoveTo(bounds.L, bounds.T);
  PathLineTo(bounds.R, bounds.T);
  PathLineTo(bounds.R, bounds.B);
  PathLineTo(bounds.L, bounds.B);
  PathClose();
}

void IGraphics::PathRoundRect(const IRECT& bounds, float rTL, float rTR, float rBR, float rBL)
{
  if (!IsFiniteRect(bounds) || !AllFinite(rTL, rTR, rBR, rBL))
    return;
  // Each radius is clamped to between zero and half the shorter side: bounds 40 by 20 with radius
  // 15 give 10. An inverted rectangle makes the limit 0.
  const float limit = std::max(0.f, std::min(bounds.W(), bounds.H()) * 0.5f);
  auto radius = [limit](float r) { return std::clamp(r, 0.f, limit); };
  const float tl = radius(rTL);
  const float tr = radius(rTR);
  const float br = radius(rBR);
  const float bl = radius(rBL);
  // With every radius zero, including the clamped cases above, the shape is a plain rectangle.
  if (tl <= 0.f && tr <= 0.f && br <= 0.f && bl <= 0.f)
  {
    PathRect(bounds);
    return;
  }
  // Clockwise from the end of the top-left corner; each corner is a quarter turn about its centre.
  PathMoveTo(bounds.L + tl, bounds.T);
  // Angle 0 points up from each corner's centre, so each arc starts where the straight edge before
  // it ends and finishes on the next edge.
  if (tr > 0.f)
    PathArc(bounds.R - tr, bounds.T + tr, tr, 0.f, 90.f, EWinding::CW);
  else
    PathLineTo(bounds.R, bounds.T);
  if (br > 0.f)
    PathArc(bounds.R - br, bounds.B - br, br, 90.f, 180.f, EWinding::CW);
  else
    PathLineTo(bounds.R, bounds.B);
  if (bl > 0.f)
    PathArc(bounds.L + bl, bounds.B - bl, bl, 180.f, 270.f, EWinding::CW);
  else
    PathLineTo(bounds.L, bounds.B);
  if (tl > 0.f)
    PathArc(bounds.L + tl, bounds.T + tl, tl, 270.f, 360.f, EWinding::CW);
  else
    PathLineTo(bounds.L, bounds.T);
  PathClose();
}

void IGraphics::PathEllipse(const IRECT& bounds)
{
  if (!IsFiniteRect(bounds))
    return;
  // The ellipse is four cubic quarters clockwise from its top point, with control points kappa
  // times the radius along the tangents: rx 100 puts them about 55.2 from the axis.
  const float cx = bounds.MW();
  const float cy = bounds.MH();
  const float rx = bounds.W() * 0.5f;
  const float ry = bounds.H() * 0.5f;
  const float kx = rx * kQuarterEllipseKappa;
  const float ky = ry * kQuarterEllipseKappa;
  PathMoveTo(cx, cy - ry);
  PathCubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  PathCubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  PathCubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  PathCubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  PathClose();
}

void IGraphics::PathCircle(float cx, float cy, float r)
{
  // A zero radius passes; only a negative or non-finite one adds nothing.
  if (!AllFinite(cx, cy, r) || r < 0.f)
    return;
  // Moving to the top point first, where angle 0 begins, keeps the arc from being joined by a line
  // from an earlier point.
  PathMoveTo(cx, cy - r);
  PathArc(cx, cy, r, 0.f, 360.f, EWinding::CW);
  PathClose();
}

void IGraphics::PathTriangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
  // The closing step joins the third vertex back to the first, so the stroke has all three sides.
  if (!AllFinite(x1, y1, x2, y2) || !AllFinite(x3, y3))
    return;
  PathMoveTo(x1, y1);
  PathLineTo(x2, y2);
  PathLineTo(x3, y3);
  PathClose();
}
