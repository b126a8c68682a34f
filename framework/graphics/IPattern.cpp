/*
 * Builds solid, linear and radial patterns and answers the colour at a point. OffsetAt maps a
 * point to a gradient position in 0..1, and ColorAtOffset finds the two stops around that position
 * and blends their colours. Stops only enter a gradient through AddStop, which keeps them sorted
 * by offset, so ColorAtOffset can scan them in order.
 */
#include "framework/graphics/IPattern.h"

#include <algorithm>
#include <cmath>

IPattern::IPattern(const IColor& color)
{
  // A solid pattern keeps its colour as a single stop at offset 0, which ColorAtOffset reads as
  // the front stop.
  mStops.push_back({color, 0.f});
}

IPattern IPattern::CreateLinearGradient(float x1, float y1, float x2, float y2, std::initializer_list<IColorStop> stops)
{
  IPattern pattern;
  pattern.mType = EPatternType::Linear;
  // The default constructor leaves a black stop; clearing it leaves a gradient with only the stops
  // it is given.
  pattern.mStops.clear();
  pattern.mX1 = x1;
  pattern.mY1 = y1;
  pattern.mX2 = x2;
  pattern.mY2 = y2;
  for (const IColorStop& stop : stops)
    pattern.AddStop(stop.mColor, stop.mOffset);
  return pattern;
}

IPattern IPattern::CreateLinearGradient(const IRECT& bounds, EDirection direction, std::initializer_list<IColorStop> stops)
{
  if (direction == EDirection::Vertical)
    return CreateLinearGradient(bounds.MW(), bounds.T, bounds.MW(), bounds.B, stops);
  return CreateLinearGradient(bounds.L, bounds.MH(), bounds.R, bounds.MH(), stops);
}

IPattern IPattern::CreateRadialGradient(float x, float y, float radius, std::initializer_list<IColorStop> stops)
{
  IPattern pattern;
  pattern.mType = EPatternType::Radial;
  pattern.mStops.clear();
  pattern.mX1 = x;
  pattern.mY1 = y;
  pattern.mX2 = x;
  pattern.mY2 = y;
  pattern.mRadius = radius;
  for (const IColorStop& stop : stops)
    pattern.AddStop(stop.mColor, stop.mOffset);
  return pattern;
}

bool IPattern::operator==(const IPattern& other) const
{
  return mType == other.mType && mStops == other.mStops && mX1 == other.mX1 && mY1 == other.mY1 &&
         mX2 == other.mX2 && mY2 == other.mY2 && mRadius == other.mRadius;
}

void IPattern::AddStop(const IColor& color, float offset)
{
  // NaN fails every comparison, so it is mapped to 0 before clamping. upper_bound finds the first
  // stop with a greater offset: adding a stop at 0.5 to stops at 0, 0.5 and 1 puts it between the
  // existing 0.5 stop and the 1 stop.
  const float clamped = std::isnan(offset) ? 0.f : std::clamp(offset, 0.f, 1.f);
  auto after = std::upper_bound(mStops.begin(), mStops.end(), clamped,
                                [](float value, const IColorStop& stop) { return value < stop.mOffset; });
  mStops.insert(after, {color, clamped});
}

IColor IPattern::ColorAtOffset(float t) const
{
  if (mType == EPatternType::Solid)
    return mStops.empty() ? COLOR_TRANSPARENT : mStops.front().mColor;
  if (mStops.empty())
    return COLOR_TRANSPARENT;
  const float offset = std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f);
  if (offset <= mStops.front().mOffset)
    return mStops.front().mColor;
  for (std::size_t i = 1; i < mStops.size(); ++i)
  {
    const IColorStop& lower = mStops[i - 1];
    const IColorStop& upper = mStops[i];
    if (offset < upper.mOffset)
    {
      const float span = upper.mOffset - lower.mOffset;
      // Example: stops at 0.2 and 0.6 and t = 0.5 give progress (0.5 - 0.2) / 0.4 = 0.75. A zero
      // span takes the upper colour and avoids a division by zero.
      const float progress = span > 0.f ? (offset - lower.mOffset) / span : 1.f;
      return IColor::LinearInterpolateBetween(lower.mColor, upper.mColor, progress);
    }
  }
  // Reached when the offset is at or past the last stop.
  return mStops.back().mColor;
}

float IPattern::OffsetAt(float x, float y) const
{
  float t = 0.f;
  if (mType == EPatternType::Linear)
  {
    const double dx = static_cast<double>(mX2) - mX1;
    const double dy = static_cast<double>(mY2) - mY1;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared <= 0.0)
      return 1.f;
    // The point's projection onto the start-end vector over its squared length: from (0, 0) to
    // (10, 0), the point (5, 3) gives 50 / 100 = 0.5.
    t = static_cast<float>(((x - mX1) * dx + (y - mY1) * dy) / lengthSquared);
  }
  else if (mType == EPatternType::Radial)
  {
    if (mRadius <= 0.f)
      return 1.f;
    // Example: centre (0, 0), radius 10 and point (3, 4) give 5 / 10 = 0.5.
    t = static_cast<float>(std::hypot(static_cast<double>(x) - mX1, static_cast<double>(y) - mY1) / mRadius);
  }
  // A solid pattern skips both branches and answers 0.
  return std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f);
}
