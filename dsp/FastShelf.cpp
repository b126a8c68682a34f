#include "dsp/FastShelf.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using std::numbers::pi;
constexpr double kFourOverPiSquared = 0.405284735;
constexpr double kFourOverPi = 1.27323954;
constexpr double kRefinement = 0.225;

// Parabola through the sine's zeros and extrema on [-pi, pi], then one weighted step towards
// y |y|, which brings the error from about 0.056 down to about 0.0011.
double ParabolicSine(double x)
{
  const double q = (x * kFourOverPiSquared) * x;
  const double l = x * kFourOverPi;
  double y = x < 0.0 ? q + l : l - q;
  if (y < 0.0)
    y = y - (y * y + y) * kRefinement;
  else
    y = y + (y * y - y) * kRefinement;
  return y;
}

// The coefficients common to both shelves: A, the estimated cos w0, and beta standing for the
// Cookbook's 2 sqrt(A) alpha.
struct ShelfTerms
{
  double a;
  double cw;
  double beta;
};

// False when the values make no shelf: a frequency outside (0, 0.5), a slope of 0 or below, a gain
// that is not finite, or a t of 0 or below, where the square-root estimate has no meaning (slopes
// of 0 < S <= 1 always keep t above 0).
bool ComputeShelfTerms(double freq, double gainDb, double shelfSlope, DspOld::AmplitudeMemo& amplitude,
                       ShelfTerms& terms)
{
  if (!DspOld::IsDesignFreq(freq) || !DspOld::IsPositiveFinite(shelfSlope) || !std::isfinite(gainDb))
    return false;
  const double a = amplitude.Of(gainDb);
  const double w0 = freq * (2.0 * pi);
  double sw;
  double cw;
  FastSinCos(w0, sw, cw);
  const double t = (1.0 / a + a) * (1.0 / shelfSlope - 1.0) + 2.0;
  if (!DspOld::IsPositiveFinite(a) || !DspOld::IsPositiveFinite(t))
    return false;
  const double beta = ((sw * 0.5) * EstimateSqrt(t)) * (EstimateSqrt(a) * 2.0);
  terms = {a, cw, beta};
  return true;
}

DspOld::BiquadCoefficients Normalise(double b0, double b1, double b2, double a0, double a1, double a2)
{
  const double scale = 1.0 / a0;
  DspOld::BiquadCoefficients c;
  c.mA1 = -(a1 * scale);
  c.mA2 = -(a2 * scale);
  c.mB0 = b0 * scale;
  c.mB1 = b1 * scale;
  c.mB2 = b2 * scale;
  return c;
}

} // namespace

void FastSinCos(double x, double& sine, double& cosine)
{
  // One wrap only: callers pass angles within (-3 pi, 3 pi).
  if (x < -pi)
    x = x + 2.0 * pi;
  else if (x > pi)
    x = x + -(2.0 * pi);
  sine = ParabolicSine(x);
  x = x + pi / 2.0;
  if (x > pi)
    x = x + -(2.0 * pi);
  cosine = ParabolicSine(x);
}

double EstimateSqrt(double v)
{
  // Halving the bit pattern halves the exponent and the constant restores its bias; within each
  // octave the result runs linearly, meeting the true root at the even powers of two.
  const std::int64_t bits = std::bit_cast<std::int64_t>(v);
  return std::bit_cast<double>((bits >> 1) + std::int64_t{0x1FF8000000000000});
}

void DesignFastLowShelf(DspOld::BiquadLowShelf<2>& filter, double freq, double gainDb, double shelfSlope)
{
  ShelfTerms s;
  if (!ComputeShelfTerms(DspOld::LimitDesignFreq(freq), gainDb, shelfSlope, filter.Amplitude(), s))
    return;
  const double a = s.a;
  const double cw = s.cw;
  const double beta = s.beta;
  const DspOld::BiquadCoefficients c = Normalise(a * ((a + 1.0) - (a - 1.0) * cw + beta),
                                 2.0 * a * ((a - 1.0) - (a + 1.0) * cw),
                                 a * ((a + 1.0) - (a - 1.0) * cw - beta),
                                 (a + 1.0) + (a - 1.0) * cw + beta,
                                 -2.0 * ((a - 1.0) + (a + 1.0) * cw),
                                 (a + 1.0) + (a - 1.0) * cw - beta);
  filter.SetSectionsIfStable(&c);
}

void DesignFastHighShelf(DspOld::BiquadHighShelf<2>& filter, double freq, double gainDb, double shelfSlope)
{
  ShelfTerms s;
  if (!ComputeShelfTerms(DspOld::LimitDesignFreq(freq), gainDb, shelfSlope, filter.Amplitude(), s))
    return;
  const double a = s.a;
  const double cw = s.cw;
  const double beta = s.beta;
  const DspOld::BiquadCoefficients c = Normalise(a * ((a + 1.0) + (a - 1.0) * cw + beta),
                                 -2.0 * a * ((a - 1.0) + (a + 1.0) * cw),
                                 a * ((a + 1.0) + (a - 1.0) * cw - beta),
                                 (a + 1.0) - (a - 1.0) * cw + beta,
                                 2.0 * ((a - 1.0) - (a + 1.0) * cw),
                                 (a + 1.0) - (a - 1.0) * cw - beta);
  filter.SetSectionsIfStable(&c);
}
