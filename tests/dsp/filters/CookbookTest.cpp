#include "dsp/filters/Filters.h"
#include "tests/dsp/filters/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using DspOld::BiquadCoefficients;
using FilterResponse::SectionDb;

// The frequency between lo and hi at which the gain in dB crosses the level, by bisection on a
// logarithmic scale; the gain must be on different sides of the level at lo and hi.
double Crossing(const BiquadCoefficients& c, double lo, double hi, double level)
{
  const bool rising = SectionDb(c, lo) < level;
  for (int i = 0; i < 200; ++i)
  {
    const double mid = std::sqrt(lo * hi);
    if ((SectionDb(c, mid) < level) == rising)
      lo = mid;
    else
      hi = mid;
  }
  return std::sqrt(lo * hi);
}

struct PeakCase
{
  double freq;
  double gainDb;
  double q;
};

const PeakCase kPeakCases[] = {
  {100.0 / 44100.0, 5.0, 0.93}, {0.01, 12.0, 0.5}, {0.05, -9.0, 2.0}, {0.2, 6.0, 0.7}, {0.3, -15.0, 4.0},
};

TEST(CookbookPeak, FullGainAtTheCentreAndUnityAtBothEnds)
{
  for (const PeakCase& c : kPeakCases)
  {
    DspOld::BiquadPeak<2> peak;
    peak.Setup(c.freq, c.gainDb, c.q);
    const BiquadCoefficients& s = peak.GetSection(0);
    EXPECT_NEAR(SectionDb(s, c.freq), c.gainDb, 1e-9) << c.freq;
    EXPECT_NEAR(SectionDb(s, 0.0), 0.0, 1e-9) << c.freq;
    EXPECT_NEAR(SectionDb(s, 0.5), 0.0, 1e-9) << c.freq;
    EXPECT_LT(FilterResponse::LargestPoleRadius(s), 1.0) << c.freq;
  }
}

// The Cookbook's Q is that of the analogue prototype, whose bandwidth between the half-gain (in
// dB) frequencies is BW octaves with 1/Q = 2 sinh(ln 2 / 2 BW); on the digital axis those
// frequencies sit where the bilinear transform puts them, at tan(pi f).
TEST(CookbookPeak, HalfGainBandwidthMatchesQ)
{
  for (const PeakCase& c : kPeakCases)
  {
    DspOld::BiquadPeak<2> peak;
    peak.Setup(c.freq, c.gainDb, c.q);
    const BiquadCoefficients& s = peak.GetSection(0);
    const double lower = Crossing(s, 1e-7, c.freq, c.gainDb / 2.0);
    const double upper = Crossing(s, c.freq, 0.4999999, c.gainDb / 2.0);
    const double octaves = std::log2(std::tan(std::numbers::pi * upper) / std::tan(std::numbers::pi * lower));
    EXPECT_NEAR(1.0 / (2.0 * std::sinh(std::log(2.0) / 2.0 * octaves)), c.q, 1e-6) << c.freq;
  }
}

TEST(CookbookPeak, ZeroGainIsTheIdentity)
{
  DspOld::BiquadPeak<2> peak;
  peak.Setup(0.05, 0.0, 1.0);
  for (double f = 0.0; f <= 0.5; f += 0.01)
    EXPECT_NEAR(SectionDb(peak.GetSection(0), f), 0.0, 1e-12) << f;
}

struct ShelfCase
{
  double freq;
  double gainDb;
  double slope;
};

const ShelfCase kShelfCases[] = {
  {100.0 / 44100.0, 6.0, 0.93}, {0.01, -12.0, 1.0}, {0.05, 9.0, 0.5}, {7500.0 / 44100.0, 6.0, 1.0}, {0.3, -4.0, 0.8},
};

TEST(CookbookShelves, HalfTheGainAtTheShelfFrequencyAndFullGainAtTheFarEnd)
{
  for (const ShelfCase& c : kShelfCases)
  {
    DspOld::BiquadLowShelf<2> low;
    DspOld::BiquadHighShelf<2> high;
    low.Setup(c.freq, c.gainDb, c.slope);
    high.Setup(c.freq, c.gainDb, c.slope);
    EXPECT_NEAR(SectionDb(low.GetSection(0), c.freq), c.gainDb / 2.0, 1e-9) << c.freq;
    EXPECT_NEAR(SectionDb(low.GetSection(0), 0.0), c.gainDb, 1e-9) << c.freq;
    EXPECT_NEAR(SectionDb(low.GetSection(0), 0.5), 0.0, 1e-9) << c.freq;
    EXPECT_NEAR(SectionDb(high.GetSection(0), c.freq), c.gainDb / 2.0, 1e-9) << c.freq;
    EXPECT_NEAR(SectionDb(high.GetSection(0), 0.0), 0.0, 1e-9) << c.freq;
    EXPECT_NEAR(SectionDb(high.GetSection(0), 0.5), c.gainDb, 1e-9) << c.freq;
  }
}

// A slope of 1 is the steepest shelf that stays monotonic: no bump beyond either plateau.
TEST(CookbookShelves, SlopeOneIsMonotonic)
{
  for (double gainDb : {12.0, -12.0})
  {
    DspOld::BiquadLowShelf<2> low;
    DspOld::BiquadHighShelf<2> high;
    low.Setup(0.02, gainDb, 1.0);
    high.Setup(0.02, gainDb, 1.0);
    const double sign = gainDb > 0.0 ? 1.0 : -1.0;
    for (double f = 0.001; f < 0.5; f += 0.001)
    {
      EXPECT_LE(sign * SectionDb(low.GetSection(0), f), sign * SectionDb(low.GetSection(0), f - 0.001) + 1e-12) << f;
      EXPECT_GE(sign * SectionDb(high.GetSection(0), f), sign * SectionDb(high.GetSection(0), f - 0.001) - 1e-12) << f;
    }
  }
}

TEST(CookbookHighPass, MagnitudeAtTheCutoffEqualsQ)
{
  struct Case
  {
    double q;
    double expectedDb;
  };
  const Case cases[] = {
    {0.7071, -3.0104}, {1.0 / std::sqrt(2.0), -3.0103}, {0.5, -6.0206}, {1.0, 0.0}, {2.0, 6.0206},
  };
  for (double freq : {20.0 / 44100.0, 0.01, 0.1, 0.3})
    for (const Case& c : cases)
    {
      DspOld::BiquadHighPass<1> highPass;
      highPass.Setup(freq, c.q);
      const BiquadCoefficients& s = highPass.GetSection(0);
      EXPECT_NEAR(SectionDb(s, freq), c.expectedDb, 1e-4) << freq << " Q " << c.q;
      EXPECT_NEAR(SectionDb(s, 0.5), 0.0, 1e-9) << freq << " Q " << c.q;
      EXPECT_EQ(s.mB0 + s.mB1 + s.mB2, 0.0) << "no gain at DC, " << freq;
      // Second order: 12 dB per octave far below the cutoff.
      EXPECT_NEAR(SectionDb(s, freq / 50.0) - SectionDb(s, freq / 100.0), 12.041, 0.01) << freq << " Q " << c.q;
    }
}

} // namespace
