#pragma once

#include "dsp/filters/Biquad.h"

#include <cmath>

namespace DspOld {

// Half the rate is where the bilinear transform's tan(pi f) and the Cookbook's w0 = pi stop
// giving a usable filter. A design asked for at or above it is made just below instead: a
// low-pass there passes the whole band, a shelf or peak acts at the highest usable frequency.
constexpr double kHighestDesignFreq = 0.4999;

inline double LimitDesignFreq(double freq)
{
  return freq >= 0.5 ? kHighestDesignFreq : freq;
}

// A design frequency must lie strictly between 0 and half the rate (after LimitDesignFreq).
inline bool IsDesignFreq(double freq)
{
  return freq > 0.0 && freq < 0.5;
}

inline bool IsPositiveFinite(double value)
{
  return value > 0.0 && std::isfinite(value);
}

// Finite coefficients with both poles strictly inside the unit circle (the stability triangle of
// 1 + a1 z^-1 + a2 z^-2: |a2| < 1 and |a1| < 1 + a2).
inline bool IsStable(const BiquadCoefficients& c)
{
  const double a1 = -c.mA1;
  const double a2 = -c.mA2;
  return std::isfinite(c.mB0) && std::isfinite(c.mB1) && std::isfinite(c.mB2) && std::fabs(a2) < 1.0 &&
         std::fabs(a1) < 1.0 + a2;
}

} // namespace DspOld
