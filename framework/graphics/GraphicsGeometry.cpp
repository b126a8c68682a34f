/*
 * Maps the editor's angles (degrees, 0 up, clockwise) to circle points and back-end radians,
 * normalises arc ends for each winding, and tests values for finiteness.
 */
#include "framework/graphics/GraphicsGeometry.h"

#include <cmath>
#include <numbers>

IVec2 PointOnCircle(float cx, float cy, float r, float angleDegrees)
{
  const double radians = static_cast<double>(angleDegrees) * std::numbers::pi / 180.0;
  // Sine gives x and minus cosine gives y because 0 points up and y grows downwards: 90 degrees
  // gives (cx + r, cy).
  return {static_cast<float>(cx + r * std::sin(radians)), static_cast<float>(cy - r * std::cos(radians))};
}

double ToScreenRadians(float angleDegrees)
{
  return (static_cast<double>(angleDegrees) - 90.0) * std::numbers::pi / 180.0;
}

float ClockwiseArcEnd(float a1, float a2)
{
  // With a1 = 350 and a2 = 10, one turn is added, so the end is 370 and the sweep is 20 degrees.
  if (a2 < a1)
    a2 += 360.f * std::ceil((a1 - a2) / 360.f);
  return a2 - a1 > 360.f ? a1 + 360.f : a2;
}

float AnticlockwiseArcEnd(float a1, float a2)
{
  if (a2 > a1)
    a2 -= 360.f * std::ceil((a2 - a1) / 360.f);
  return a1 - a2 > 360.f ? a1 - 360.f : a2;
}

bool AllFinite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }
bool AllFinite(float a, float b, float c) { return AllFinite(a, b) && std::isfinite(c); }
bool AllFinite(float a, float b, float c, float d) { return AllFinite(a, b) && AllFinite(c, d); }
