/*
 * Channel arithmetic for IColor. Each method clamps the channel it computes, so out-of-range
 * inputs and NaN factors give 0..255 values instead of wrapping or propagating.
 */
#include "framework/graphics/IColor.h"

#include <algorithm>
#include <cmath>

namespace
{
int ClampChannel(int value) { return std::clamp(value, 0, 255); }
// NaN is mapped to 0 because std::clamp would return a NaN argument unchanged.
float ClampUnit(float value) { return std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f); }
} // namespace

void IColor::Clamp()
{
  A = ClampChannel(A);
  R = ClampChannel(R);
  G = ClampChannel(G);
  B = ClampChannel(B);
}

IColor IColor::WithAlpha(int a) const
{
  IColor color = *this;
  color.A = ClampChannel(a);
  return color;
}

IColor IColor::WithOpacity(float opacity) const
{
  IColor color = *this;
  color.A = static_cast<int>(ClampUnit(opacity) * 255.f);
  return color;
}

IColor IColor::WithScaledAlpha(float factor) const
{
  IColor color = *this;
  // A is clamped before scaling so an out-of-range alpha cannot end above 255: A = 300 with factor
  // 0.5 gives 127.
  color.A = static_cast<int>(static_cast<float>(ClampChannel(A)) * ClampUnit(factor));
  return color;
}

IColor IColor::WithContrast(float contrast) const
{
  const float c = std::isnan(contrast) ? 0.f : std::clamp(contrast, -1.f, 1.f);
  // A contrast of 0.5 gives a delta of 128 (lround of 127.5), so a red of 200 ends at 255 after
  // clamping.
  const int delta = static_cast<int>(std::lround(c * 255.f));
  return IColor(A, ClampChannel(R + delta), ClampChannel(G + delta), ClampChannel(B + delta));
}

int IColor::GetLuminosity() const
{
  return static_cast<int>(std::lround(0.299 * R + 0.587 * G + 0.114 * B));
}

IColor IColor::LinearInterpolateBetween(const IColor& start, const IColor& dest, float progress)
{
  const float t = ClampUnit(progress);
  auto mix = [t](int a, int b) {
    // Rounded rather than truncated, so progress 0.5 between 0 and 255 gives 128.
    return static_cast<int>(std::lround(static_cast<float>(a) + t * static_cast<float>(b - a)));
  };
  return IColor(mix(start.A, dest.A), mix(start.R, dest.R), mix(start.G, dest.G), mix(start.B, dest.B));
}
