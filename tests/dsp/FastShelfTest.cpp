/*
 * Checks the fast sine/cosine and square-root estimates and the fast shelf designs built on them.
 * FastSinCos is pinned at known angles, by its largest error over one turn, by its slope near zero
 * and by a single wrap of out-of-range angles, and EstimateSqrt by its exact points and its worst
 * overshoot. The shelf tests run DesignFastLowShelf and DesignFastHighShelf through DesignFast,
 * compare their coefficients with the kExamples tables, and compare responses with the cookbook
 * designs through SectionDb. BetaOf recovers beta from a finished section so it can be checked.
 * Further tests cover zero gain, slope 1, designs at or above half the rate, and redesign while a
 * filter holds state.
 */
#include "dsp/FastShelf.h"
#include "tests/dsp/filters/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using DspOld::BiquadCoefficients;
using FilterResponse::SectionDb;

TEST(FastSinCos, KnownAngles)
{
  struct Case
  {
    double x;
    double sine;
    double cosine;
    double tolerance;
  };
  const Case cases[] = {
    {0.0, 0.0, 0.9999999896, 5e-11},
    {1.0, 0.842167721, 0.540483721, 5e-10},
  };
  for (const Case& c : cases)
  {
    // The outputs start at -1 so a call that never writes them fails.
    double sine = -1.0;
    double cosine = -1.0;
    FastSinCos(c.x, sine, cosine);
    EXPECT_NEAR(sine, c.sine, c.tolerance) << c.x;
    EXPECT_NEAR(cosine, c.cosine, c.tolerance) << c.x;
  }
  double sine = -1.0;
  double cosine = -1.0;
  FastSinCos(0.0, sine, cosine);
  // At 0 the sine must be exactly zero, not just near it.
  EXPECT_EQ(sine, 0.0);
}

TEST(FastSinCos, LargestErrorOverOneTurnIsAboutOneThousandth)
{
  double largest = 0.0;
  // 2000001 points span -pi to pi with both ends included, a step of 2 pi / 2e6 (about 3.14e-6).
  for (int i = 0; i <= 2000000; ++i)
  {
    const double x = -std::numbers::pi + 2.0 * std::numbers::pi * i / 2000000.0;
    double sine;
    double cosine;
    FastSinCos(x, sine, cosine);
    largest = std::max({largest, std::abs(sine - std::sin(x)), std::abs(cosine - std::cos(x))});
  }
  // The largest error is pinned near 0.0011, not merely bounded, so a change to the approximation
  // shows.
  EXPECT_NEAR(largest, 0.0011, 0.00005);
}

TEST(FastSinCos, NearZeroTheSineIsAboutOnePointThreePercentLow)
{
  for (double x : {1e-6, -1e-6, 1e-4})
  {
    double sine;
    double cosine;
    FastSinCos(x, sine, cosine);
    // A ratio of 0.98676 means the estimated sine rises about 1.3% slower than x at the origin.
    EXPECT_NEAR(sine / x, 0.98676, 5e-5) << x;
  }
}

// Angles beyond half a turn are wrapped once by a full turn; +-pi themselves stay put.
TEST(FastSinCos, WrapsOnceIntoHalfATurnEitherSide)
{
  struct Case
  {
    double x;
    double same;
  };
  const Case cases[] = {
    {4.0, 4.0 + -(2.0 * std::numbers::pi)},
    {-4.0, -4.0 + 2.0 * std::numbers::pi},
    {2.0 * std::numbers::pi * 0.6, 2.0 * std::numbers::pi * 0.6 + -(2.0 * std::numbers::pi)},
    {7.0, 7.0 + -(2.0 * std::numbers::pi)},
  };
  for (const Case& c : cases)
  {
    double sine;
    double cosine;
    double sineSame;
    double cosineSame;
    FastSinCos(c.x, sine, cosine);
    FastSinCos(c.same, sineSame, cosineSame);
    EXPECT_EQ(sine, sineSame) << c.x;
    EXPECT_EQ(cosine, cosineSame) << c.x;
    EXPECT_NEAR(sine, std::sin(c.x), 0.0011) << c.x;
    EXPECT_NEAR(cosine, std::cos(c.x), 0.0011) << c.x;
  }
  // The truncated constants leave the parabola a hair off zero at +-pi, on opposite sides: pi
  // moved to -pi would show the other sign.
  struct Edge
  {
    double x;
    double sign;
  };
  for (const Edge& edge : {Edge{std::numbers::pi, -1.0}, Edge{-std::numbers::pi, 1.0}})
  {
    double sine;
    double cosine;
    FastSinCos(edge.x, sine, cosine);
    EXPECT_GT(sine * edge.sign, 0.0) << edge.x;
    EXPECT_LT(std::abs(sine), 1e-7) << edge.x;
    EXPECT_NEAR(cosine, -1.0, 1e-7) << edge.x;
  }
  // Moved once only: 10 is not brought within half a turn and its estimate is not the sine.
  double sine;
  double cosine;
  FastSinCos(10.0, sine, cosine);
  // 10 minus one turn is about 3.717, still above pi, so one wrap leaves it out of range.
  EXPECT_GT(std::abs(sine - std::sin(10.0)), 0.1);
}

TEST(EstimateSqrt, ExactAtEvenPowersOfTwoAndHighElsewhere)
{
  struct Case
  {
    double v;
    double estimate;
  };
  const Case cases[] = {
    {0.25, 0.5}, {1.0, 1.0}, {4.0, 2.0}, {16.0, 4.0}, {2.0, 1.5}, {0.5, 0.75}, {1.5, 1.25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EstimateSqrt(c.v), c.estimate) << c.v;
}

TEST(EstimateSqrt, NeverLowAndAtMostSixPointZeroSixSixPercentHigh)
{
  double largest = 0.0;
  // A geometric sweep over six decades in steps of 0.01%.
  for (double v = 1e-3; v < 1e3; v *= 1.0001)
  {
    const double relative = EstimateSqrt(v) / std::sqrt(v) - 1.0;
    // The -1e-15 allowance absorbs rounding only; the estimate must never fall below the true
    // root.
    ASSERT_GE(relative, -1e-15) << v;
    largest = std::max(largest, relative);
  }
  EXPECT_NEAR(largest, 0.06066, 0.000005);
  // The worst case sits at odd powers of two: 1.5 / sqrt(2) = 1.06066, which is 6.066% high.
  for (double v : {2.0, 8.0, 0.5, 0.125})
    EXPECT_NEAR(EstimateSqrt(v) / std::sqrt(v) - 1.0, 0.06066, 0.000005) << v;
}

// Each example stores the expected sin and cos of the centre angle, beta, the five coefficients
// with a1 and a2 in the usual sign, and dB values at two probe frequencies for both the fast and
// the cookbook design.
struct ShelfExample
{
  std::string name;
  bool high;
  double freqHz;
  double gainDb;
  double slope;
  double sw;
  double cw;
  double beta;
  double b0;
  double b1;
  double b2;
  double a1;
  double a2;
  double probeHz[2];
  double fastDb[2];
  double exactDb[2];
};

const ShelfExample kExamples[] = {
  {"low shelf 100 Hz +6 dB S 0.93", false, 100.0, 6.0, 0.93, 0.0140685706, 0.9998992100, 0.0261328647,
   1.0038163681, -1.9814568820, 0.9779226476, -1.9815272479, 0.9816686498, {100.0, 200.0}, {2.983, 0.595},
   {3.000, 0.471}},
  {"high shelf 7500 Hz +6 dB S 1", true, 7500.0, 6.0, 1.0, 0.8771245175, 0.4812917062, 1.5870718723,
   1.5601072795, -1.1696060813, 0.3805418533, -0.3938885776, 0.1649316291, {5000.0, 10000.0}, {1.060, 4.672},
   {0.852, 4.873}},
};

// Only section 0 is returned, since every check here reads a single section.
BiquadCoefficients DesignFast(const ShelfExample& e, double freq, double gainDb, double slope)
{
  if (e.high)
  {
    DspOld::BiquadHighShelf<2> filter;
    DesignFastHighShelf(filter, freq, gainDb, slope);
    return filter.GetSection(0);
  }
  DspOld::BiquadLowShelf<2> filter;
  DesignFastLowShelf(filter, freq, gainDb, slope);
  return filter.GetSection(0);
}

// beta from the section alone: a0 - a2 = 2 beta and a0 = (A + 1) -+ (A - 1) cos w0 + beta give
// beta = P (1 - a2/a0) / (1 + a2/a0), with P = (A + 1) + (A - 1) cos w0 (low) or - (high).
double BetaOf(const BiquadCoefficients& c, bool high, double a, double cw)
{
  // r = -mA2 is a2/a0 in the usual sign, because the stored coefficients are normalised and
  // negated.
  const double p = (a + 1.0) + (high ? -1.0 : 1.0) * (a - 1.0) * cw;
  const double r = -c.mA2;
  return p * (1.0 - r) / (1.0 + r);
}

TEST(FastShelf, WorkedExamplesToTheDigits)
{
  const double rate = 44100.0;
  for (const ShelfExample& e : kExamples)
  {
    // Frequencies become cycles per sample; for example 100 Hz at 44100 Hz is about 0.002268.
    const double freq = e.freqHz / rate;
    double sw;
    double cw;
    FastSinCos(freq * (2.0 * std::numbers::pi), sw, cw);
    EXPECT_NEAR(sw, e.sw, 5e-11) << e.name;
    EXPECT_NEAR(cw, e.cw, 5e-11) << e.name;

    const BiquadCoefficients c = DesignFast(e, freq, e.gainDb, e.slope);
    // A = 10^(gain/40); at +6 dB that is about 1.413.
    EXPECT_NEAR(BetaOf(c, e.high, std::pow(10.0, e.gainDb / 40.0), cw), e.beta, 5e-10) << e.name;
    EXPECT_NEAR(c.mB0, e.b0, 5e-11) << e.name;
    EXPECT_NEAR(c.mB1, e.b1, 5e-11) << e.name;
    EXPECT_NEAR(c.mB2, e.b2, 5e-11) << e.name;
    // Negated to match the table's textbook sign.
    EXPECT_NEAR(-c.mA1, e.a1, 5e-11) << e.name;
    EXPECT_NEAR(-c.mA2, e.a2, 5e-11) << e.name;

    const BiquadCoefficients exact = e.high ? DspOld::DesignCookbookHighShelf(freq, e.gainDb, e.slope)
                                            : DspOld::DesignCookbookLowShelf(freq, e.gainDb, e.slope);
    for (int i = 0; i < 2; ++i)
    {
      // The fast and cookbook responses differ by design; for example 0.595 dB against 0.471 dB at
      // 200 Hz for the low shelf.
      EXPECT_NEAR(SectionDb(c, e.probeHz[i] / rate), e.fastDb[i], 5e-4) << e.name << " at " << e.probeHz[i];
      EXPECT_NEAR(SectionDb(exact, e.probeHz[i] / rate), e.exactDb[i], 5e-4) << e.name << " at " << e.probeHz[i];
    }
  }
}

TEST(FastShelf, ZeroGainIsTheIdentityAtEveryFrequencyAndSlope)
{
  for (const ShelfExample& e : kExamples)
    for (double freq : {0.0001, 0.01, 0.1, 0.3, 0.49})
      for (double slope : {0.5, 0.93, 1.0})
      {
        // At 0 dB, A = 1, so the numerator must equal the denominator: b0 = 1, b1 = a1 and b2 = a2
        // in the usual sign.
        const BiquadCoefficients c = DesignFast(e, freq, 0.0, slope);
        EXPECT_DOUBLE_EQ(c.mB0, 1.0) << e.name << " " << freq;
        EXPECT_DOUBLE_EQ(c.mB1, -c.mA1) << e.name << " " << freq;
        EXPECT_DOUBLE_EQ(c.mB2, -c.mA2) << e.name << " " << freq;
      }
}

// With S = 1, t = 2 and est(2) = 1.5: beta = 0.75 sw 2 est(A) where the exact formula has
// sqrt(2)/2 in place of 0.75.
TEST(FastShelf, SlopeOneTakesOnePointFiveForTheRootOfTwo)
{
  for (const ShelfExample& e : kExamples)
    for (double gainDb : {6.0, -6.0, 12.0})
    {
      const double freq = 0.05;
      const double a = std::pow(10.0, gainDb / 40.0);
      double sw;
      double cw;
      FastSinCos(freq * (2.0 * std::numbers::pi), sw, cw);
      const BiquadCoefficients c = DesignFast(e, freq, gainDb, 1.0);
      // The expected beta is built from the same FastSinCos and EstimateSqrt values the design
      // uses, hence the 1e-12 tolerance.
      EXPECT_NEAR(BetaOf(c, e.high, a, cw), 0.75 * sw * 2.0 * EstimateSqrt(a), 1e-12) << e.name << " " << gainDb;
    }
}

// Past pi the sine estimate wraps and turns negative, which would turn beta negative and the shelf
// unstable; a design asked for at or above half the rate is therefore made just below it.
TEST(FastShelf, AtOrAboveHalfTheRateTheDesignIsMadeJustBelowIt)
{
  double sw;
  double cw;
  FastSinCos(0.6 * (2.0 * std::numbers::pi), sw, cw);
  // At 0.6 of a turn the sine estimate is negative.
  EXPECT_LT(sw, 0.0);
  for (const ShelfExample& e : kExamples)
    for (const double freq : {0.5, 0.6, 0.9})
    {
      const BiquadCoefficients c = DesignFast(e, freq, 6.0, e.slope);
      const BiquadCoefficients limited = DesignFast(e, DspOld::kHighestDesignFreq, 6.0, e.slope);
      EXPECT_EQ(c.mB0, limited.mB0) << e.name << " at " << freq;
      EXPECT_EQ(c.mA1, limited.mA1) << e.name << " at " << freq;
      EXPECT_EQ(c.mA2, limited.mA2) << e.name << " at " << freq;
      // The design made at or above half the rate must also be stable.
      EXPECT_TRUE(DspOld::IsStable(c)) << e.name << " at " << freq;
    }
}

TEST(FastShelf, RedesignLeavesBothChannelsStateAlone)
{
  DspOld::BiquadLowShelf<2> low;
  DspOld::BiquadHighShelf<2> high;
  DesignFastLowShelf(low, 0.002, 6.0, 0.93);
  DesignFastHighShelf(high, 0.17, 6.0, 1.0);
  // Eight values processed as 4 frames give two channels of state; the high shelf then filters the
  // low shelf's output in place.
  double frames[8] = {0.5, -0.25, 0.75, 0.1, -0.3, 0.9, 0.2, -0.6};
  low.Process(frames, 4);
  high.Process(frames, 4);
  const DspOld::BiquadState lowLeft = low.GetState(0, 0);
  const DspOld::BiquadState highRight = high.GetState(1, 0);
  DesignFastLowShelf(low, 0.004, -3.0, 0.93);
  DesignFastHighShelf(high, 0.1, 3.0, 1.0);
  EXPECT_EQ(low.GetState(0, 0).mW1, lowLeft.mW1);
  EXPECT_EQ(low.GetState(0, 0).mW2, lowLeft.mW2);
  EXPECT_EQ(high.GetState(1, 0).mW1, highRight.mW1);
  EXPECT_EQ(high.GetState(1, 0).mW2, highRight.mW2);
  // This guards against the state comparisons passing only because the state was still zero.
  EXPECT_NE(lowLeft.mW1, 0.0);
}

} // namespace
