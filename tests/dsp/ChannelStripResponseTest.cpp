// The whole chain measured with steady sines once the settings have settled, against theory: the
// Butterworth magnitudes of the high-pass and low-pass, the bass boost's peak, the equaliser bands
// from their designs' analytic response, and the fixed gains.

#include "dsp/ChannelStrip.h"
#include "dsp/FastShelf.h"
#include "tests/dsp/ChannelStripTestSupport.h"
#include "tests/dsp/filters/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kCutoffDb = -3.010299956639812; // 20 log10(1 / sqrt(2))

double ToDb(double gain)
{
  return 20.0 * std::log10(gain);
}

// Magnitude of a 3rd-order Butterworth by the bilinear transform with pre-warping, frequencies in
// cycles per sample.
double ButterworthLowPassDb(double freq, double cutoff)
{
  const double ratio = std::tan(std::numbers::pi * freq) / std::tan(std::numbers::pi * cutoff);
  return -10.0 * std::log10(1.0 + std::pow(ratio, 6.0));
}

double ButterworthHighPassDb(double freq, double cutoff)
{
  const double ratio = std::tan(std::numbers::pi * cutoff) / std::tan(std::numbers::pi * freq);
  return -10.0 * std::log10(1.0 + std::pow(ratio, 6.0));
}

// Audio EQ Cookbook peaking filter, evaluated from its formulas.
double CookbookPeakDb(double freq, double centre, double gainDb, double q)
{
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w0 = 2.0 * std::numbers::pi * centre;
  const double alpha = std::sin(w0) / (2.0 * q);
  const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * freq);
  const std::complex<double> z2 = z1 * z1;
  const std::complex<double> num = (1.0 + alpha * a) - 2.0 * std::cos(w0) * z1 + (1.0 - alpha * a) * z2;
  const std::complex<double> den = (1.0 + alpha / a) - 2.0 * std::cos(w0) * z1 + (1.0 - alpha / a) * z2;
  return ToDb(std::abs(num / den));
}

// Runs a sine of the given frequency through both channels for a second, then measures the left
// output over about a second more (a whole number of periods) and returns its complex gain.
std::complex<double> MeasureGain(ChannelStrip& strip, int rate, double hz)
{
  constexpr double kAmplitude = 0.25;
  const int settle = rate;
  const double periods = std::round(hz);
  const int measure = static_cast<int>(std::lround(periods * rate / hz));
  const int frames = settle + measure;
  StripTest::Stereo signal;
  signal.left.resize(frames);
  for (int i = 0; i < frames; ++i)
    signal.left[i] = kAmplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate);
  signal.right = signal.left;
  StripTest::ProcessInBlocks(strip, signal, {512});

  double sine = 0.0;
  double cosine = 0.0;
  for (int i = settle; i < frames; ++i)
  {
    const double phase = 2.0 * std::numbers::pi * hz * i / rate;
    sine += signal.left[i] * std::sin(phase);
    cosine += signal.left[i] * std::cos(phase);
  }
  return std::complex<double>(sine, cosine) * (2.0 / measure) / kAmplitude;
}

// A strip reset at the rate, with the defaults handed over afterwards so that frequencies are
// normalised by that rate, then configured.
std::unique_ptr<ChannelStrip> MakeStrip(int rate, const std::function<void(ChannelStrip&)>& configure)
{
  auto strip = std::make_unique<ChannelStrip>();
  strip->Reset(rate);
  ApplyParameterDefaultsToEngine(*strip);
  configure(*strip);
  return strip;
}

// Gain in dB that switching from `off` to `on` settings adds at the frequency.
double DifferenceDb(int rate, double hz, const std::function<void(ChannelStrip&)>& off,
                    const std::function<void(ChannelStrip&)>& on)
{
  auto reference = MakeStrip(rate, off);
  auto changed = MakeStrip(rate, on);
  return ToDb(std::abs(MeasureGain(*changed, rate, hz))) - ToDb(std::abs(MeasureGain(*reference, rate, hz)));
}

void Nothing(ChannelStrip&) {}

TEST(ChannelStripResponse, DefaultChainIsTheTwoButterworthFilters)
{
  constexpr int kRate = 48000;
  for (double hz : {30.0, 100.0, 1000.0, 15000.0, 19000.0})
  {
    auto strip = MakeStrip(kRate, Nothing);
    const double expected =
      ButterworthHighPassDb(hz / kRate, 20.0 / kRate) + ButterworthLowPassDb(hz / kRate, 20000.0 / kRate);
    EXPECT_NEAR(ToDb(std::abs(MeasureGain(*strip, kRate, hz))), expected, 0.002) << hz << " Hz";
  }
}

TEST(ChannelStripResponse, HighPassAndLowPassAreThreeDecibelsDownAtTheirCutoffs)
{
  constexpr int kRate = 48000;
  auto highPass = MakeStrip(kRate, [](ChannelStrip& s) { s.SetHighPassFreq(100.0); });
  EXPECT_NEAR(ToDb(std::abs(MeasureGain(*highPass, kRate, 100.0))),
              kCutoffDb + ButterworthLowPassDb(100.0 / kRate, 20000.0 / kRate), 0.002);
  EXPECT_NEAR(kCutoffDb, -3.01, 0.0005);

  auto lowPass = MakeStrip(kRate, [](ChannelStrip& s) { s.SetLowPassFreq(7000.0); });
  EXPECT_NEAR(ToDb(std::abs(MeasureGain(*lowPass, kRate, 7000.0))),
              kCutoffDb + ButterworthHighPassDb(7000.0 / kRate, 20.0 / kRate), 0.002);
}

// Set at 44.1 kHz, 100 Hz acts at 217.69 Hz after a reset to 96 kHz.
TEST(ChannelStripResponse, HighPassSetBeforeARateChangeActsAtTheScaledFrequency)
{
  auto strip = std::make_unique<ChannelStrip>();
  strip->Reset(44100);
  ApplyParameterDefaultsToEngine(*strip);
  strip->SetHighPassFreq(100.0);
  strip->Reset(96000);
  const double hz = 100.0 * 96000.0 / 44100.0;
  EXPECT_NEAR(hz, 217.69, 0.005);
  EXPECT_NEAR(ToDb(std::abs(MeasureGain(*strip, 96000, hz))),
              kCutoffDb + ButterworthLowPassDb(hz / 96000.0, 20000.0 / 44100.0), 0.002);
}

TEST(ChannelStripResponse, BassBoostAddsFiveDecibelsAtOneHundredHertz)
{
  const auto on = [](ChannelStrip& s) { s.SetBassBoost(true); };
  EXPECT_NEAR(DifferenceDb(48000, 100.0, Nothing, on), 5.0, 0.002);
  EXPECT_NEAR(DifferenceDb(48000, 100.0 * 8.0, Nothing, on), CookbookPeakDb(800.0 / 48000, 100.0 / 48000, 5.0, 0.93),
              0.002);
}

// Each band alone, against the analytic response of its own design: the fast shelves from the
// coefficients their design gives, the mid band from the Cookbook formulas.
TEST(ChannelStripResponse, EqualiserBandsGiveTheirDesignsGains)
{
  constexpr int kRate = 44100;
  DspOld::BiquadLowShelf<2> low;
  DesignFastLowShelf(low, 100.0 / kRate, 6.0, 0.93);
  DspOld::BiquadHighShelf<2> high;
  DesignFastHighShelf(high, 7500.0 / kRate, 6.0, 1.0);

  struct Case
  {
    const char* band;
    double hz;
    double expectedDb;
    double shownDb; // the band's gain to the digits its worked examples give
    std::function<void(ChannelStrip&)> configure;
  };
  const auto lowBand = [](ChannelStrip& s) {
    s.SetEqEnabled(true);
    s.SetEqLowFreq(100.0);
    s.SetEqLowGain(6.0);
  };
  const auto highBand = [](ChannelStrip& s) {
    s.SetEqEnabled(true);
    s.SetEqHighFreq(7500.0);
    s.SetEqHighGain(6.0);
  };
  const auto midBand = [](ChannelStrip& s) {
    s.SetEqEnabled(true);
    s.SetEqMidFreq(1200.0);
    s.SetEqMidGain(-4.0);
    s.SetEqMidQ(1.0);
  };
  const Case cases[] = {
    {"low", 100.0, FilterResponse::SectionDb(low.GetSection(0), 100.0 / kRate), 2.983, lowBand},
    {"low", 200.0, FilterResponse::SectionDb(low.GetSection(0), 200.0 / kRate), 0.595, lowBand},
    {"high", 5000.0, FilterResponse::SectionDb(high.GetSection(0), 5000.0 / kRate), 1.060, highBand},
    {"high", 10000.0, FilterResponse::SectionDb(high.GetSection(0), 10000.0 / kRate), 4.672, highBand},
    {"mid", 1200.0, CookbookPeakDb(1200.0 / kRate, 1200.0 / kRate, -4.0, 1.0), -4.0, midBand},
    {"mid", 600.0, CookbookPeakDb(600.0 / kRate, 1200.0 / kRate, -4.0, 1.0), 0.0, midBand},
  };
  for (const Case& c : cases)
  {
    const std::string name = std::string(c.band) + " at " + std::to_string(c.hz) + " Hz";
    if (c.shownDb != 0.0)
    {
      EXPECT_NEAR(c.expectedDb, c.shownDb, 0.0005) << name;
    }
    EXPECT_NEAR(DifferenceDb(kRate, c.hz, Nothing, c.configure), c.expectedDb, 0.002) << name;
  }

  // All at 0 dB the equaliser passes the signal unchanged.
  const auto flat = [](ChannelStrip& s) { s.SetEqEnabled(true); };
  EXPECT_NEAR(DifferenceDb(kRate, 1000.0, Nothing, flat), 0.0, 1e-9);
}

TEST(ChannelStripResponse, FixedGainsAndPhaseReverse)
{
  constexpr int kRate = 48000;
  struct Case
  {
    const char* name;
    std::function<void(ChannelStrip&)> configure;
    double expectedDb;
  };
  const Case cases[] = {
    {"pad", [](ChannelStrip& s) { s.SetInputPad(true); }, -20.0},
    {"input gain 0.5", [](ChannelStrip& s) { s.SetInputGain(0.5); }, ToDb(0.5)},
    {"output gain 2", [](ChannelStrip& s) { s.SetOutputGain(2.0); }, ToDb(2.0)},
    {"pad and input gain 4", [](ChannelStrip& s) {
       s.SetInputPad(true);
       s.SetInputGain(4.0);
     }, -20.0 + ToDb(4.0)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DifferenceDb(kRate, 440.0, Nothing, c.configure), c.expectedDb, 0.0005) << c.name;

  auto reference = MakeStrip(kRate, Nothing);
  auto reversed = MakeStrip(kRate, [](ChannelStrip& s) { s.SetPhaseReverse(true); });
  const std::complex<double> ratio = MeasureGain(*reversed, kRate, 440.0) / MeasureGain(*reference, kRate, 440.0);
  EXPECT_NEAR(ratio.real(), -1.0, 1e-9);
  EXPECT_NEAR(ratio.imag(), 0.0, 1e-9);
}

} // namespace
