#pragma once

#include <cmath>

namespace DspOld {

// One second-order section, normalised by a0. The feedback terms are stored negated so that the
// direct form II step is a plain sum of products.
struct BiquadCoefficients
{
  double mA1 = 0.0; // -a1/a0
  double mA2 = 0.0; // -a2/a0
  double mB0 = 1.0; // b0/a0
  double mB1 = 0.0; // b1/a0
  double mB2 = 0.0; // b2/a0

  static BiquadCoefficients FromUnnormalised(double b0, double b1, double b2, double a0, double a1, double a2)
  {
    BiquadCoefficients c;
    c.mA1 = -a1 / a0;
    c.mA2 = -a2 / a0;
    c.mB0 = b0 / a0;
    c.mB1 = b1 / a0;
    c.mB2 = b2 / a0;
    return c;
  }
};

// The two previous intermediate values w1, w2 of one channel of one section.
struct BiquadState
{
  double mW1 = 0.0;
  double mW2 = 0.0;
};

inline bool IsFinite(const BiquadState& s)
{
  return std::isfinite(s.mW1) && std::isfinite(s.mW2);
}

// Direct form II: w = x - (a1/a0) w1 - (a2/a0) w2;  y = (b0/a0) w + (b1/a0) w1 + (b2/a0) w2.
inline double ProcessDirectForm2(const BiquadCoefficients& c, BiquadState& s, double x)
{
  const double w = x + c.mA1 * s.mW1 + c.mA2 * s.mW2;
  const double y = c.mB0 * w + c.mB1 * s.mW1 + c.mB2 * s.mW2;
  s.mW2 = s.mW1;
  s.mW1 = w;
  return y;
}

} // namespace DspOld
