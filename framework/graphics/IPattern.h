#pragma once

#include <initializer_list>
#include <vector>

#include "framework/graphics/IColor.h"
#include "framework/graphics/IRECT.h"

enum class EPatternType
{
  Solid,
  Linear,
  Radial
};

enum class EDirection
{
  Vertical,
  Horizontal
};

// One colour of a gradient at an offset of 0 (gradient start) to 1 (gradient end).
struct IColorStop
{
  IColor mColor;
  float mOffset = 0.f;

  constexpr bool operator==(const IColorStop& other) const
  {
    return mColor == other.mColor && mOffset == other.mOffset;
  }
};

// What a path or shape is filled or stroked with: one solid colour, a linear gradient from a start
// point to an end point, or a radial gradient from a centre out to a radius. Beyond either end a
// gradient continues with its end colours.
class IPattern
{
public:
  // A solid pattern of black.
  IPattern() : IPattern(COLOR_BLACK) {}
  // A solid pattern of color; implicit, so that a colour can stand wherever a pattern is taken.
  IPattern(const IColor& color);

  static IPattern CreateLinearGradient(float x1, float y1, float x2, float y2,
                                       std::initializer_list<IColorStop> stops = {});
  // Along the rectangle: vertical runs from the top edge to the bottom edge through the horizontal
  // centre, horizontal from the left edge to the right edge through the vertical centre.
  static IPattern CreateLinearGradient(const IRECT& bounds, EDirection direction,
                                       std::initializer_list<IColorStop> stops = {});
  static IPattern CreateRadialGradient(float x, float y, float radius, std::initializer_list<IColorStop> stops = {});

  EPatternType Type() const { return mType; }
  bool operator==(const IPattern& other) const;
  bool operator!=(const IPattern& other) const { return !(*this == other); }

  // Stops are kept ordered by offset; a stop's offset is clamped to 0..1. A stop with the offset of
  // an existing one goes after it, which makes a hard colour edge.
  void AddStop(const IColor& color, float offset);
  int NStops() const { return static_cast<int>(mStops.size()); }
  const IColorStop& GetStop(int index) const { return mStops.at(static_cast<std::size_t>(index)); }
  const std::vector<IColorStop>& Stops() const { return mStops; }

  // Geometry: linear start (X1, Y1) and end (X2, Y2); radial centre (X1, Y1) and Radius().
  float X1() const { return mX1; }
  float Y1() const { return mY1; }
  float X2() const { return mX2; }
  float Y2() const { return mY2; }
  float Radius() const { return mRadius; }

  // The colour the stops give at gradient position t (0..1, clamped): interpolated linearly between
  // the two neighbouring stops, the first stop's colour before it and the last one's after it.
  // A solid pattern answers its colour; a gradient without stops transparent.
  IColor ColorAtOffset(float t) const;
  // The gradient position of point (x, y): its projection onto the start-end line (linear) or its
  // distance from the centre over the radius (radial), clamped to 0..1. A degenerate gradient
  // (zero length or radius) puts every point at 1.
  float OffsetAt(float x, float y) const;
  // The colour the pattern paints at point (x, y).
  IColor ColorAt(float x, float y) const { return ColorAtOffset(OffsetAt(x, y)); }

private:
  EPatternType mType = EPatternType::Solid;
  std::vector<IColorStop> mStops;
  float mX1 = 0.f;
  float mY1 = 0.f;
  float mX2 = 0.f;
  float mY2 = 0.f;
  float mRadius = 0.f;
};
