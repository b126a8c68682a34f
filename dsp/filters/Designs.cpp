/*
 * Designs biquad sections normalised by a0, with frequencies given as fractions of the sample
 * rate. It covers Butterworth low- and high-pass cascades through the prewarped bilinear
 * transform, and Cookbook high-pass, peak and shelf sections. A Butterworth design fills order/2
 * pair sections and, for an odd order, one real-pole section after them, so sections needs (order
 * + 1) / 2 entries. The overloads taking pairDampings reuse the values from
 * ComputeButterworthPairDampings for the same order; the others compute the sines on every call.
 */
#include "dsp/filters/Designs.h"
#include "math/PortableMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace DspOld {
namespace {

using std::numbers::pi;

double PairDamping(int order, int pair)
{
  // The damping of pair k of an order-n Butterworth is b = 2 sin((2k+1) pi / 2n): order 2 gives
  // 1.414, and order 4 gives 0.765 and 1.848.
  return 2.0 * PortableMath::Sin((2.0 * pair + 1.0) * pi / (2.0 * order));
}

// The bilinear transform maps s / wc to (z - 1) / (K (z + 1)) with K = tan(pi cutoff), which
// puts the analogue cutoff exactly on the digital one. A pair s^2 + b s + 1 then has the
// denominator (1 + bK + K^2) + 2 (K^2 - 1) z^-1 + (1 - bK + K^2) z^-2 for the low-pass and the
// high-pass alike; the numerators are K^2 (1, 2, 1) and (1, -2, 1). The real pole s + 1 gives
// (1 + K) + (K - 1) z^-1 over K (1, 1) or (1, -1).
struct Prewarped
{
  explicit Prewarped(double cutoff)
    : k(PortableMath::Tan(pi * cutoff))
    , k2(k * k)
    , pairA1(2.0 * (k2 - 1.0))
  {
  }

  double k;
  double k2;
  // The value 2(K^2 - 1) is the same for every pair and for both filter types.
  double pairA1;
};

BiquadCoefficients PairSection(const Prewarped& p, double damping, bool highPass)
{
  const double bk = damping * p.k;
  // The factor 1/a0 normalises every term. At cutoff 0.25, K = 1 and b = 1.414, so scale = 1/3.414
  // = 0.2929, mA1 = 0 and mA2 = -0.1716. The low-pass numerator is then 0.2929, 0.5858, 0.2929,
  // whose sum over 1 - mA1 - mA2 = 1.1716 gives a DC gain of 1.
  const double scale = 1.0 / (1.0 + bk + p.k2);
  BiquadCoefficients c;
  c.mA1 = -p.pairA1 * scale;
  c.mA2 = -(1.0 - bk + p.k2) * scale;
  if (highPass)
  {
    c.mB0 = scale;
    c.mB1 = -2.0 * scale;
    c.mB2 = scale;
  }
  else
  {
    const double gain = p.k2 * scale;
    c.mB0 = gain;
    c.mB1 = 2.0 * gain;
    c.mB2 = gain;
  }
  return c;
}

BiquadCoefficients RealPoleSection(const Prewarped& p, bool highPass)
{
  const double scale = 1.0 / (1.0 + p.k);
  BiquadCoefficients c;
  c.mA1 = -(p.k - 1.0) * scale;
  // A zero second feedback term and, below, a zero mB2 leave a first-order section in a biquad
  // slot.
  c.mA2 = 0.0;
  if (highPass)
  {
    c.mB0 = scale;
    c.mB1 = -scale;
  }
  else
  {
    c.mB0 = p.k * scale;
    c.mB1 = c.mB0;
  }
  c.mB2 = 0.0;
  return c;
}

void DesignButterworth(int order, const double* pairDampings, double cutoff, BiquadCoefficients* sections, bool highPass)
{
  const Prewarped p(cutoff);
  const int pairs = order / 2;
  for (int pair = 0; pair < pairs; ++pair)
    sections[pair] = PairSection(p, pairDampings[pair], highPass);
  // An odd order ends with the real pole at index order/2, after all the pairs.
  if (order % 2 == 1)
    sections[pairs] = RealPoleSection(p, highPass);
}

void DesignButterworthOneOff(int order, double cutoff, BiquadCoefficients* sections, bool highPass)
{
  const Prewarped p(cutoff);
  const int pairs = order / 2;
  for (int pair = 0; pair < pairs; ++pair)
    sections[pair] = PairSection(p, PairDamping(order, pair), highPass);
  if (order % 2 == 1)
    sections[pairs] = RealPoleSection(p, highPass);
}

// The Cookbook peak for a given A.
BiquadCoefficients PeakFromAmplitude(double freq, double a, double q)
{
  const double w0 = 2.0 * pi * freq;
  double sn;
  double cs;
  PortableMath::SinCos(w0, sn, cs);
  const double alpha = sn / (2.0 * q);
  // A scales alpha up in the numerator and down in the denominator, so the gain is A^2 at w0 and 1
  // at DC.
  return BiquadCoefficients::FromUnnormalised(1.0 + alpha * a, -2.0 * cs, 1.0 - alpha * a,
                                              1.0 + alpha / a, -2.0 * cs, 1.0 - alpha / a);
}

} // namespace

void ComputeButterworthPairDampings(int order, double* pairDampings)
{
  // Fills order/2 entries; orders below 2 write none.
  for (int pair = 0; pair < order / 2; ++pair)
    pairDampings[pair] = PairDamping(order, pair);
}

void DesignButterworthLowPass(int order, const double* pairDampings, double cutoff, BiquadCoefficients* sections)
{
  DesignButterworth(order, pairDampings, cutoff, sections, false);
}

void DesignButterworthHighPass(int order, const double* pairDampings, double cutoff, BiquadCoefficients* sections)
{
  DesignButterworth(order, pairDampings, cutoff, sections, true);
}

void DesignButterworthLowPass(int order, double cutoff, BiquadCoefficients* sections)
{
  DesignButterworthOneOff(order, cutoff, sections, false);
}

void DesignButterworthHighPass(int order, double cutoff, BiquadCoefficients* sections)
{
  DesignButterworthOneOff(order, cutoff, sections, true);
}

BiquadCoefficients DesignCookbookHighPass(double freq, double q)
{
  const double w0 = 2.0 * pi * freq;
  double sn;
  double cs;
  PortableMath::SinCos(w0, sn, cs);
  const double alpha = sn / (2.0 * q);
  // The numerator is (1 + cos w0)/2 times (1, -2, 1), which gives zero gain at DC.
  return BiquadCoefficients::FromUnnormalised((1.0 + cs) / 2.0, -(1.0 + cs), (1.0 + cs) / 2.0,
                                              1.0 + alpha, -2.0 * cs, 1.0 - alpha);
}

double AmplitudeMemo::Of(double gainDb)
{
  // Compares bit patterns, so -0.0 and +0.0 count as different and a NaN matches itself. mKept
  // forces the first call to compute.
  if (!mKept || std::bit_cast<std::uint64_t>(gainDb) != std::bit_cast<std::uint64_t>(mGainDb))
  {
    // A = 10^(dB/40) is the square root of the linear gain: 6 dB gives 1.413.
    mAmplitude = PortableMath::Exp10(gainDb / 40.0);
    mGainDb = gainDb;
    mKept = true;
  }
  return mAmplitude;
}

BiquadCoefficients DesignCookbookPeak(double freq, double gainDb, double q)
{
  // Computes the amplitude on every call; the overload taking a memo skips that step for a
  // repeated gain.
  return PeakFromAmplitude(freq, PortableMath::Exp10(gainDb / 40.0), q);
}

BiquadCoefficients DesignCookbookPeak(double freq, double gainDb, double q, AmplitudeMemo& amplitude)
{
  return PeakFromAmplitude(freq, amplitude.Of(gainDb), q);
}


BiquadCoefficients DesignCookbookLowShelf(double freq, double gainDb, double shelfSlope)
{
  const double a = PortableMath::Exp10(gainDb / 40.0);
  const double w0 = 2.0 * pi * freq;
  double sn;
  double cs;
  PortableMath::SinCos(w0, sn, cs);
  // The shelf slope S enters through (A + 1/A)(1/S - 1) + 2. S = 1 reduces this to 2, so alpha =
  // sin w0 / 2 * sqrt 2.
  const double alpha = sn / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / shelfSlope - 1.0) + 2.0);
  const double beta = 2.0 * std::sqrt(a) * alpha;
  return BiquadCoefficients::FromUnnormalised(a * ((a + 1.0) - (a - 1.0) * cs + beta),
                                              2.0 * a * ((a - 1.0) - (a + 1.0) * cs),
                                              a * ((a + 1.0) - (a - 1.0) * cs - beta),
                                              (a + 1.0) + (a - 1.0) * cs + beta,
                                              -2.0 * ((a - 1.0) + (a + 1.0) * cs),
                                              (a + 1.0) + (a - 1.0) * cs - beta);
}

BiquadCoefficients DesignCookbookHighShelf(double freq, double gainDb, double shelfSlope)
{
  const double a = PortableMath::Exp10(gainDb / 40.0);
  const double w0 = 2.0 * pi * freq;
  double sn;
  double cs;
  PortableMath::SinCos(w0, sn, cs);
  const double alpha = sn / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / shelfSlope - 1.0) + 2.0);
  const double beta = 2.0 * std::sqrt(a) * alpha;
  // Flips the sign of every cos w0 term of the low shelf.
  return BiquadCoefficients::FromUnnormalised(a * ((a + 1.0) + (a - 1.0) * cs + beta),
                                              -2.0 * a * ((a - 1.0) + (a + 1.0) * cs),
                                              a * ((a + 1.0) + (a - 1.0) * cs - beta),
                                              (a + 1.0) - (a - 1.0) * cs + beta,
                                              2.0 * ((a - 1.0) - (a + 1.0) * cs),
                                              (a + 1.0) - (a - 1.0) * cs - beta);
}

} // namespace DspOld
