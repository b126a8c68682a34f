#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "framework/graphics/recording/DrawCall.h"
#include "framework/graphics/recording/DrawnShape.h"

// Questions tests ask of recorded drawing calls: which shapes were filled or stroked, which texts
// were drawn, where a point at an angle lies.

inline std::vector<DrawnShape> ShapesOf(const std::vector<DrawCall>& calls, EShape shape, bool filled)
{
  std::vector<DrawnShape> picked;
  for (const DrawnShape& s : ReadShapes(calls))
  {
    if (s.shape == shape && s.filled == filled)
      picked.push_back(s);
  }
  return picked;
}

inline std::vector<DrawnShape> Fills(const std::vector<DrawCall>& calls, EShape shape)
{
  return ShapesOf(calls, shape, true);
}

inline std::vector<DrawnShape> Strokes(const std::vector<DrawCall>& calls, EShape shape)
{
  return ShapesOf(calls, shape, false);
}

inline std::vector<DrawCall> Texts(const std::vector<DrawCall>& calls)
{
  std::vector<DrawCall> picked;
  for (const DrawCall& call : calls)
  {
    if (call.op == EDrawOp::DrawText)
      picked.push_back(call);
  }
  return picked;
}

// The shapes of calls in painting order.
inline std::vector<EShape> ShapeOrder(const std::vector<DrawCall>& calls)
{
  std::vector<EShape> order;
  for (const DrawnShape& s : ReadShapes(calls))
    order.push_back(s.shape);
  return order;
}

struct ExpectedPoint
{
  double x;
  double y;
};

// The point at radius r and angle degrees about (cx, cy): 0 degrees straight up, clockwise.
inline ExpectedPoint PointAt(double cx, double cy, double r, double degrees)
{
  const double radians = degrees * std::numbers::pi / 180.0;
  return {cx + r * std::sin(radians), cy - r * std::cos(radians)};
}

// The direction from a line's first point to its second: 0 degrees straight up, clockwise.
inline double DirectionOf(const DrawnShape& line)
{
  const double dx = line.values[2] - line.values[0];
  const double dy = line.values[3] - line.values[1];
  return std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
}

// How far the line's second point lies from (cx, cy).
inline double ReachOf(const DrawnShape& line, double cx, double cy)
{
  return std::hypot(line.values[2] - cx, line.values[3] - cy);
}
