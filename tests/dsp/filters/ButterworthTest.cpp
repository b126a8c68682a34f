/*
 * Checks Butterworth low- and high-pass designs against the analogue Butterworth magnitude mapped
 * through the bilinear transform. Designs come from the filter classes (orders 1 to 9) and from
 * the free design functions (orders 3, 12 and 15). The tests cover half power at the cutoff,
 * agreement across the band, a flat monotonic pass band, a roll-off of 6 dB per octave per order,
 * poles inside the unit circle, the section layout for odd orders and amplitudes of sines run
 * through the filters. Every designer returns a Design, and MagnitudeDb sums per-section responses
 * from FilterResponse. Frequencies are fractions of the sample rate, from 0 to 0.5.
 */
#include "dsp/filters/Filters.h"
#include "tests/dsp/filters/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using DspOld::BiquadCoefficients;

constexpr double kHalfPowerDb = -3.0102999566398120; // 10 log10(1/2)

// Order and type travel with the sections because AnalyticDb, Name and the odd-order test need
// them.
struct Design
{
  int order;
  bool highPass;
  std::vector<BiquadCoefficients> sections;
};

// Order is a template argument of the filter classes, so each order tested needs its own
// instantiation in AllDesigners.
template <int Order, bool HighPass>
Design DesignWithFilterClass(double cutoff)
{
  Design d{Order, HighPass, {}};
  if constexpr (HighPass)
  {
    DspOld::ButterHighPass<Order, 2> filter;
    filter.Setup(cutoff);
    for (int i = 0; i < filter.kNumSections; ++i)
      d.sections.push_back(filter.GetSection(i));
  }
  else
  {
    DspOld::ButterLowPass<Order, 2> filter;
    filter.Setup(cutoff);
    for (int i = 0; i < filter.kNumSections; ++i)
      d.sections.push_back(filter.GetSection(i));
  }
  return d;
}

// One-off designs through the free functions, for orders no filter class of the system uses.
Design DesignWithFunction(int order, bool highPass, double cutoff)
{
  // The vector is sized before the call because the functions write through data(). Order 15 needs
  // (15 + 1) / 2 = 8 sections.
  Design d{order, highPass, std::vector<BiquadCoefficients>((order + 1) / 2)};
  if (highPass)
    DspOld::DesignButterworthHighPass(order, cutoff, d.sections.data());
  else
    DspOld::DesignButterworthLowPass(order, cutoff, d.sections.data());
  return d;
}

using Designer = std::function<Design(double cutoff)>;

// 18 class designs and 3 free-function designs, each taking only the cutoff.
std::vector<Designer> AllDesigners()
{
  return {
    DesignWithFilterClass<1, false>, DesignWithFilterClass<2, false>, DesignWithFilterClass<3, false>,
    DesignWithFilterClass<4, false>, DesignWithFilterClass<5, false>, DesignWithFilterClass<6, false>,
    DesignWithFilterClass<7, false>, DesignWithFilterClass<8, false>, DesignWithFilterClass<9, false>,
    DesignWithFilterClass<1, true>,  DesignWithFilterClass<2, true>,  DesignWithFilterClass<3, true>,
    DesignWithFilterClass<4, true>,  DesignWithFilterClass<5, true>,  DesignWithFilterClass<6, true>,
    DesignWithFilterClass<7, true>,  DesignWithFilterClass<8, true>,  DesignWithFilterClass<9, true>,
    [](double fc) { return DesignWithFunction(3, false, fc); },
    [](double fc) { return DesignWithFunction(12, false, fc); },
    [](double fc) { return DesignWithFunction(15, true, fc); },
  };
}

// Section magnitudes multiply, so their dB values add.
double MagnitudeDb(const Design& d, double freq)
{
  double db = 0.0;
  for (const BiquadCoefficients& c : d.sections)
    db += FilterResponse::SectionDb(c, freq);
  return db;
}

// The bilinear transform with pre-warped cutoff maps the analogue Butterworth magnitude
// 1 / (1 + (w / wc)^(2n)) onto the digital axis through w = tan(pi f).
double AnalyticDb(const Design& d, double cutoff, double freq)
{
  // At freq = cutoff the ratio is 1, giving -10 log10(2), which is kHalfPowerDb. The high-pass
  // inverts the ratio.
  double ratio = std::tan(std::numbers::pi * freq) / std::tan(std::numbers::pi * cutoff);
  if (d.highPass)
    ratio = 1.0 / ratio;
  return -10.0 * std::log10(1.0 + std::pow(ratio, 2.0 * d.order));
}

std::string Name(const Design& d, double cutoff)
{
  return std::string(d.highPass ? "high-pass" : "low-pass") + " order " + std::to_string(d.order) + " at " +
         std::to_string(cutoff);
}

// From near DC to just below 0.5, where the tangent warping is strongest.
const double kCutoffs[] = {0.0005, 0.01, 0.1, 0.25, 0.4, 0.49};

TEST(Butterworth, HalfPowerAtTheCutoffForEveryOrder)
{
  for (const Designer& designer : AllDesigners())
    for (double cutoff : kCutoffs)
    {
      const Design d = designer(cutoff);
      EXPECT_NEAR(MagnitudeDb(d, cutoff), kHalfPowerDb, 1e-9) << Name(d, cutoff);
    }
}

TEST(Butterworth, ResponseFollowsTheWarpedAnalogueMagnitude)
{
  for (const Designer& designer : AllDesigners())
    for (double cutoff : kCutoffs)
    {
      const Design d = designer(cutoff);
      // Steps of 7 percent, about 120 points per design.
      for (double freq = 0.0001; freq < 0.5; freq *= 1.07)
      {
        const double expected = AnalyticDb(d, cutoff, freq);
        // Points below -200 dB are skipped. The tolerance widens with depth, e.g. 1.1e-6 dB at
        // -100 dB.
        if (expected > -200.0)
        {
          EXPECT_NEAR(MagnitudeDb(d, freq), expected, 1e-6 + 1e-9 * -expected) << Name(d, cutoff) << " f " << freq;
        }
      }
    }
}

// Maximally flat: unity gain at the pass-band edge (DC or half the rate), no ripple and no
// overshoot anywhere, the magnitude falling monotonically from the pass band into the stop band.
TEST(Butterworth, PassBandIsMaximallyFlatWithoutRipple)
{
  for (const Designer& designer : AllDesigners())
    for (double cutoff : kCutoffs)
    {
      const Design d = designer(cutoff);
      // The pass-band edge is DC for low-pass and 0.5 for high-pass.
      const double edge = d.highPass ? 0.5 : 0.0;
      EXPECT_NEAR(MagnitudeDb(d, edge), 0.0, 1e-6) << Name(d, cutoff);
      double previous = MagnitudeDb(d, edge);
      for (int i = 1; i < 500; ++i)
      {
        // Walks 0.001 at a time away from the edge. Overshoot of up to 1e-9 dB is tolerated.
        const double freq = d.highPass ? 0.5 - i * 0.001 : i * 0.001;
        const double db = MagnitudeDb(d, freq);
        ASSERT_LE(db, 1e-9) << Name(d, cutoff) << " f " << freq;
        // Monotonic fall is required only above -250 dB.
        if (db > -250.0)
        {
          ASSERT_LE(db, previous + 1e-9) << Name(d, cutoff) << " f " << freq;
        }
        previous = db;
      }
    }
}

TEST(Butterworth, StopBandFallsSixDbPerOctavePerOrder)
{
  for (const Designer& designer : AllDesigners())
  {
    // Far from the cutoff and well below half the rate, where the warping is negligible.
    const Design low = designer(0.0005);
    const Design high = designer(0.2);
    const Design& d = low.highPass ? high : low;
    const double f1 = d.highPass ? 0.0005 : 0.01;
    const double slope = d.highPass ? MagnitudeDb(d, 2.0 * f1) - MagnitudeDb(d, f1)
                                    : MagnitudeDb(d, f1) - MagnitudeDb(d, 2.0 * f1);
    // 6.0206 is 20 log10(2) dB per octave, allowed to be off by 0.01 dB per order.
    EXPECT_NEAR(slope, 6.0206 * d.order, 0.01 * d.order) << Name(d, d.highPass ? 0.2 : 0.0005);
  }
}

// A cutoff gliding up from rest starts a few millionths of the rate above 0, so the range reaches
// well below any audible cutoff.
TEST(Butterworth, PolesStayInsideTheUnitCircleFromTinyToNearNyquistCutoffs)
{
  // Factor 1.25 from 1e-8 to 0.49 gives about 80 cutoffs. Edge gain is only required from 1e-5 up,
  // within 1e-3 dB.
  for (const Designer& designer : AllDesigners())
    for (double cutoff = 1e-8; cutoff <= 0.49; cutoff *= 1.25)
    {
      const Design d = designer(cutoff);
      for (const BiquadCoefficients& c : d.sections)
        EXPECT_LT(FilterResponse::LargestPoleRadius(c), 1.0) << Name(d, cutoff);
      if (cutoff >= 1e-5)
      {
        const double edge = d.highPass ? 0.5 : 0.0;
        EXPECT_NEAR(MagnitudeDb(d, edge), 0.0, 1e-3) << Name(d, cutoff);
      }
    }
}

TEST(Butterworth, OddOrdersEndWithAFirstOrderSection)
{
  for (const Designer& designer : AllDesigners())
  {
    const Design d = designer(0.1);
    ASSERT_EQ(static_cast<int>(d.sections.size()), (d.order + 1) / 2);
    const BiquadCoefficients& last = d.sections.back();
    // An odd order leaves one pole for a first-order last section with zero mB2 and mA2. An even
    // order's last section is truly second-order.
    if (d.order % 2 == 1)
    {
      EXPECT_EQ(last.mB2, 0.0) << Name(d, 0.1);
      EXPECT_EQ(last.mA2, 0.0) << Name(d, 0.1);
    }
    else
    {
      EXPECT_NE(last.mA2, 0.0) << Name(d, 0.1);
    }
  }
}

// Amplitude of a steady sine in a processed signal, by correlation over whole periods.
double MeasuredDb(const std::vector<double>& frames, int channel, double freq, int start, int length)
{
  // A sine of amplitude A correlates to A * length / 2 over whole periods, hence 2 * hypot(s, c) /
  // length.
  double s = 0.0;
  double c = 0.0;
  for (int i = start; i < start + length; ++i)
  {
    // Frames are interleaved, so channel 0 sits at even indices.
    s += frames[2 * i + channel] * std::sin(2.0 * std::numbers::pi * freq * i);
    c += frames[2 * i + channel] * std::cos(2.0 * std::numbers::pi * freq * i);
  }
  return 20.0 * std::log10(2.0 * std::hypot(s, c) / length);
}

TEST(Butterworth, MeasuredSinesMatchTheDesignOnBothChannels)
{
  struct Case
  {
    double leftFreq;
    double rightFreq;
  };
  // Each channel gets its own frequency relative to the 0.05 cutoff: a quarter, a half, the cutoff
  // itself, or twice it.
  const double cutoff = 0.05;
  const Case cases[] = {{0.05, 0.0125}, {0.025, 0.1}};
  for (const Case& c : cases)
  {
    DspOld::ButterLowPass<9, 2> lowPass;
    DspOld::ButterHighPass<3, 2> highPass;
    lowPass.Setup(cutoff);
    highPass.Setup(cutoff);
    const int n = 16000;
    std::vector<double> low(2 * n);
    for (int i = 0; i < n; ++i)
    {
      low[2 * i] = std::sin(2.0 * std::numbers::pi * c.leftFreq * i);
      low[2 * i + 1] = std::sin(2.0 * std::numbers::pi * c.rightFreq * i);
    }
    std::vector<double> high = low;
    lowPass.Process(low.data(), n);
    highPass.Process(high.data(), n);

    const Design lowDesign = DesignWithFilterClass<9, false>(cutoff);
    const Design highDesign = DesignWithFilterClass<3, true>(cutoff);
    // The first 8000 samples let transients decay. The 8000 that follow hold 100, 200, 400 and 800
    // periods of the four frequencies.
    const int start = 8000;
    const int length = 8000; // whole periods of every test frequency
    // 1e-4 dB tolerance against the analytic magnitude.
    EXPECT_NEAR(MeasuredDb(low, 0, c.leftFreq, start, length), AnalyticDb(lowDesign, cutoff, c.leftFreq), 1e-4);
    EXPECT_NEAR(MeasuredDb(low, 1, c.rightFreq, start, length), AnalyticDb(lowDesign, cutoff, c.rightFreq), 1e-4);
    EXPECT_NEAR(MeasuredDb(high, 0, c.leftFreq, start, length), AnalyticDb(highDesign, cutoff, c.leftFreq), 1e-4);
    EXPECT_NEAR(MeasuredDb(high, 1, c.rightFreq, start, length), AnalyticDb(highDesign, cutoff, c.rightFreq), 1e-4);
  }
}

} // namespace
