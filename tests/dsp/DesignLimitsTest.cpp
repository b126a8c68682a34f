// Designs that would make no usable filter: frequencies at or above half the rate are made just
// below it, and values that make no filter at all keep the design the filter already has.

#include "dsp/FastShelf.h"
#include "dsp/filters/Filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace {

using DspOld::BiquadCoefficients;

// Every bad value used below is either not positive or NaN; a NaN fails every comparison, so a
// guard written as !(x > 0.0) rejects it along with zero and negatives.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// GainDb evaluates the cascade's response at a frequency given in cycles per sample: z1 is e^(-j 2
// pi freq), the unit-delay term on the unit circle, and each section's ratio is multiplied into h.
// A cascade of untouched sections (b0 = 1, the rest 0) gives h = 1 and so 0 dB.
template <typename Filter>
double GainDb(const Filter& filter, double freq)
{
  std::complex<double> h = 1.0;
  const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * freq);
  for (int i = 0; i < Filter::kNumSections; ++i)
  {
    const BiquadCoefficients& c = filter.GetSection(i);
    // The denominator subtracts mA1 and mA2, so the stored feedback coefficients carry the
    // opposite sign to the textbook a1 and a2.
    h *= (c.mB0 + c.mB1 * z1 + c.mB2 * z1 * z1) / (1.0 - c.mA1 * z1 - c.mA2 * z1 * z1);
  }
  return 20.0 * std::log10(std::abs(h));
}

// Exact equality is deliberate: the tests claim a design is left bit for bit as it was, not merely
// close.
bool SameSection(const BiquadCoefficients& a, const BiquadCoefficients& b)
{
  return a.mA1 == b.mA1 && a.mA2 == b.mA2 && a.mB0 == b.mB0 && a.mB1 == b.mB1 && a.mB2 == b.mB2;
}

template <typename Filter>
bool SameDesign(const Filter& a, const Filter& b)
{
  for (int i = 0; i < Filter::kNumSections; ++i)
    if (!SameSection(a.GetSection(i), b.GetSection(i)))
      return false;
  return true;
}

TEST(DesignLimits, LowPassAtOrAboveHalfTheRatePassesTheWholeBand)
{
  // 0.5 is half the rate in these units; 3.0 lies far beyond it.
  for (const double cutoff : {0.5, 0.625, 0.9, 3.0})
  {
    DspOld::ButterLowPass<3, 2> lowPass;
    lowPass.Setup(cutoff);
    DspOld::ButterLowPass<3, 2> limited;
    limited.Setup(DspOld::kHighestDesignFreq);
    // Any cutoff at or above half the rate must give exactly the design made at
    // kHighestDesignFreq.
    EXPECT_TRUE(SameDesign(lowPass, limited)) << cutoff;
    for (int i = 0; i < lowPass.kNumSections; ++i)
      EXPECT_TRUE(DspOld::IsStable(lowPass.GetSection(i))) << cutoff;
    // Near 0 dB at both 0.1 and 0.45 means the clamped low-pass passes nearly the whole band.
    EXPECT_NEAR(GainDb(lowPass, 0.1), 0.0, 1e-6) << cutoff;
    EXPECT_NEAR(GainDb(lowPass, 0.45), 0.0, 0.01) << cutoff;
  }
}

TEST(DesignLimits, BelowHalfTheRateNothingChanges)
{
  DspOld::ButterLowPass<3, 2> lowPass;
  lowPass.Setup(0.49);
  BiquadCoefficients sections[2];
  // The 3 given to the prototype and the direct design matches the filter's first template
  // argument, and sections[2] matches its second.
  const auto dampings = DspOld::ButterworthPrototype<3>();
  DspOld::DesignButterworthLowPass(3, dampings.GetPairDampings(), 0.49, sections);
  EXPECT_TRUE(SameSection(lowPass.GetSection(0), sections[0]));
  EXPECT_TRUE(SameSection(lowPass.GetSection(1), sections[1]));

  DspOld::BiquadPeak<2> peak;
  peak.Setup(0.3, 6.0, 0.7);
  EXPECT_TRUE(SameSection(peak.GetSection(0), DspOld::DesignCookbookPeak(0.3, 6.0, 0.7)));
}

// Every design below gets values from which no filter can be made; each must leave the design it
// had untouched, and an undesigned filter passing the signal unchanged.
TEST(DesignLimits, ValuesThatMakeNoFilterKeepThePresentDesign)
{
  for (const double bad : {0.0, -0.1, kNaN, -kInf})
  {
    DspOld::ButterHighPass<3, 2> highPass;
    highPass.Setup(bad);
    // A filter never designed must still equal a default-constructed one after a bad Setup.
    EXPECT_TRUE(SameDesign(highPass, DspOld::ButterHighPass<3, 2>())) << bad;
    highPass.Setup(0.01);
    // The copy is taken after a valid design, so the next bad Setup is checked against a real
    // design rather than the default.
    const DspOld::ButterHighPass<3, 2> designed = highPass;
    highPass.Setup(bad);
    EXPECT_TRUE(SameDesign(highPass, designed)) << bad;

    DspOld::ButterLowPass<9, 2> lowPass;
    lowPass.Setup(bad);
    EXPECT_TRUE(SameDesign(lowPass, DspOld::ButterLowPass<9, 2>())) << bad;
  }

  struct Case
  {
    const char* name;
    double freq;
    double gainDb;
    double qOrSlope;
  };
  // Each case makes exactly one of the three values bad and keeps the other two usable. A gain of
  // 1e5 dB is finite, yet 10 raised to 1e5/40 = 2500 cannot be held in a double.
  const Case cases[] = {
    {"frequency 0", 0.0, 6.0, 1.0},      {"negative frequency", -0.2, 6.0, 1.0}, {"frequency NaN", kNaN, 6.0, 1.0},
    {"Q or slope 0", 0.1, 6.0, 0.0},     {"negative Q or slope", 0.1, 6.0, -1.0}, {"Q or slope NaN", 0.1, 6.0, kNaN},
    {"gain infinite", 0.1, kInf, 1.0},   {"gain NaN", 0.1, kNaN, 1.0},            {"gain overflowing", 0.1, 1.0e5, 1.0},
  };
  for (const Case& c : cases)
  {
    DspOld::BiquadPeak<2> peak;
    peak.Setup(0.2, 3.0, 1.0);
    const BiquadCoefficients before = peak.GetSection(0);
    peak.Setup(c.freq, c.gainDb, c.qOrSlope);
    EXPECT_TRUE(SameSection(peak.GetSection(0), before)) << "peak, " << c.name;

    DspOld::BiquadLowShelf<2> low;
    DesignFastLowShelf(low, c.freq, c.gainDb, c.qOrSlope);
    // The fast low shelf is compared with the default section, while the high shelf below is first
    // designed validly and then compared with that design.
    EXPECT_TRUE(SameSection(low.GetSection(0), BiquadCoefficients())) << "fast low shelf, " << c.name;

    DspOld::BiquadHighShelf<2> high;
    DesignFastHighShelf(high, 0.2, 3.0, 1.0);
    const BiquadCoefficients highBefore = high.GetSection(0);
    DesignFastHighShelf(high, c.freq, c.gainDb, c.qOrSlope);
    EXPECT_TRUE(SameSection(high.GetSection(0), highBefore)) << "fast high shelf, " << c.name;

    DspOld::BiquadHighPass<1> cookbookHighPass;
    cookbookHighPass.Setup(c.freq, c.qOrSlope);
    // The cookbook high-pass takes no gain, so it is checked only in the cases where the frequency
    // or Q itself is bad.
    if (!(c.freq > 0.0) || !(c.qOrSlope > 0.0))
    {
      EXPECT_TRUE(SameSection(cookbookHighPass.GetSection(0), BiquadCoefficients())) << "high-pass, " << c.name;
    }
  }
}

// A fast shelf slope above 1 can take t to 0 or below, where the square-root estimate means nothing.
TEST(DesignLimits, ShelfSlopeThatLeavesNoSquareRootKeepsTheDesign)
{
  DspOld::BiquadLowShelf<2> low;
  // A slope of 50 at 17 dB must leave the never-designed section at its default.
  DesignFastLowShelf(low, 0.01, 17.0, 50.0);
  EXPECT_TRUE(SameSection(low.GetSection(0), BiquadCoefficients()));
}

} // namespace
