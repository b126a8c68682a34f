// Frequencies act at their set values whatever rate the host sets after opening the plug-in, and
// every design stays finite at every rate with every setting.

#include "tests/plugin/PluginFixture.h"

#include "dsp/FastShelf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

// Opens the plug-in at its construction rate (44100 Hz), sets the parameters as a host does before
// it sets the rate, then resets at the rate under test.
class RatePlugin
{
public:
  // mEffect is initialised from mPlugin, which is declared first and so built first. Open, rate
  // and resume follow a host's start-up order and leave the plug-in running at 44100 Hz.
  RatePlugin() : mEffect(&mPlugin.GetAEffect())
  {
    mEffect->dispatcher(mEffect, effOpen, 0, 0, nullptr, 0.0f);
    mEffect->dispatcher(mEffect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    mEffect->dispatcher(mEffect, effMainsChanged, 0, 1, nullptr, 0.0f);
  }

  // Sets the value and then notifies the plug-in, as a host's parameter change does, while the
  // plug-in still runs at its old rate.
  void Set(int paramIdx, double value)
  {
    mPlugin.GetParam(paramIdx)->Set(value);
    mPlugin.OnParamChange(paramIdx);
  }

  // Suspends, sets the rate and resumes, so the plug-in resets at the new rate. mRate then sizes
  // and times the test signals.
  void SetRate(double rate)
  {
    mEffect->dispatcher(mEffect, effMainsChanged, 0, 0, nullptr, 0.0f);
    mEffect->dispatcher(mEffect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    mEffect->dispatcher(mEffect, effMainsChanged, 0, 1, nullptr, 0.0f);
    mRate = rate;
  }

  // Gain in dB of a steady sine at freq, measured after the settings have settled.
  double MeasureGainDb(double freq)
  {
    // One second of settling plus half a second of measuring: at 48000 Hz that is 48000 + 24000 =
    // 72000 samples. Both channels carry the same 0.25-amplitude sine, and only the left channel
    // is measured.
    const int settle = static_cast<int>(mRate);
    const int measure = static_cast<int>(mRate / 2);
    std::vector<double> left(settle + measure);
    std::vector<double> right(left.size());
    for (std::size_t i = 0; i < left.size(); ++i)
      left[i] = right[i] = 0.25 * std::sin(2.0 * std::numbers::pi * freq * static_cast<double>(i) / mRate);
    const std::vector<double> input = left;
    Process(left, right);
    double in = 0.0;
    double out = 0.0;
    for (std::size_t i = static_cast<std::size_t>(settle); i < left.size(); ++i)
    {
      in += input[i] * input[i];
      out += left[i] * left[i];
    }
    // Power ratio over the measured part only, in dB, so a half-power corner reads -3.0103.
    return 10.0 * std::log10(out / in);
  }

  // Runs the channels through processDoubleReplacing in 8192-frame blocks and copies each output
  // back over its input. For 72000 samples the last block holds 6464 frames.
  void Process(std::vector<double>& left, std::vector<double>& right)
  {
    constexpr int kBlock = 8192;
    std::vector<double> outLeft(kBlock);
    std::vector<double> outRight(kBlock);
    for (std::size_t offset = 0; offset < left.size(); offset += kBlock)
    {
      const int frames = static_cast<int>(std::min<std::size_t>(kBlock, left.size() - offset));
      double* inputs[2] = {left.data() + offset, right.data() + offset};
      double* outputs[2] = {outLeft.data(), outRight.data()};
      mEffect->processDoubleReplacing(mEffect, inputs, outputs, frames);
      std::copy(outLeft.begin(), outLeft.begin() + frames, left.begin() + static_cast<std::ptrdiff_t>(offset));
      std::copy(outRight.begin(), outRight.begin() + frames, right.begin() + static_cast<std::ptrdiff_t>(offset));
    }
  }

  ObservedPlugin& Plugin() { return mPlugin; }

private:
  ObservedPlugin mPlugin;
  AEffect* mEffect;
  double mRate = 44100.0;
};

// Evaluates H = (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2) with z^-1 = e^(-j2πf), f in
// cycles per sample, and returns 20 * log10|H|. The a coefficients therefore enter with the
// opposite sign to the b coefficients.
double SectionGainDb(const DspOld::BiquadCoefficients& c, double freq)
{
  const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * freq);
  const std::complex<double> z2 = z1 * z1;
  const std::complex<double> h = (c.mB0 + c.mB1 * z1 + c.mB2 * z2) / (1.0 - c.mA1 * z1 - c.mA2 * z2);
  return 20.0 * std::log10(std::abs(h));
}

// Expected gain at the shelf's own frequency, from DesignFastLowShelf at hz / rate. Only section 0
// is evaluated.
double FastLowShelfGainDb(double hz, double gainDb, double rate)
{
  DspOld::BiquadLowShelf<2> shelf;
  DesignFastLowShelf(shelf, hz / rate, gainDb, 0.93);
  return SectionGainDb(shelf.GetSection(0), hz / rate);
}

double FastHighShelfGainDb(double hz, double gainDb, double rate)
{
  DspOld::BiquadHighShelf<2> shelf;
  DesignFastHighShelf(shelf, hz / rate, gainDb, 1.0);
  return SectionGainDb(shelf.GetSection(0), hz / rate);
}

class RateTest : public testing::TestWithParam<double>
{
};

// Each filter is set while the plug-in runs at 44100 Hz, and then the rate changes. A corner
// measured at -3.0103 dB at the new rate shows the design was made again for that rate.
TEST_P(RateTest, FiltersActAtTheirSetFrequenciesAfterTheHostSetsTheRate)
{
  const double rate = GetParam();
  {
    RatePlugin plugin;
    plugin.Set(kHiPassFreq, 100.0);
    plugin.SetRate(rate);
    EXPECT_NEAR(plugin.MeasureGainDb(100.0), -3.0103, 0.05) << "high-pass at " << rate;
  }
  {
    RatePlugin plugin;
    plugin.Set(kLowPassFreq, 7000.0);
    plugin.SetRate(rate);
    EXPECT_NEAR(plugin.MeasureGainDb(7000.0), -3.0103, 0.05) << "low-pass at " << rate;
  }
}

TEST_P(RateTest, EqualiserBandsActAtTheirSetFrequenciesAfterTheHostSetsTheRate)
{
  const double rate = GetParam();
  struct Band
  {
    const char* name;
    int freqParam;
    int gainParam;
    double hz;
    double expectedDb;
  };
  // The shelf targets come from the shelf designs at the same rate. The mid band must reach its
  // full 12 dB at its centre.
  const Band bands[] = {
    {"low shelf", kEQLowFreq, kEQLowGain, 100.0, FastLowShelfGainDb(100.0, 12.0, rate)},
    {"mid peak", kEQMidFreq, kEQMidGain, 1200.0, 12.0},
    {"high shelf", kEQHighFreq, kEQHighGain, 7500.0, FastHighShelfGainDb(7500.0, 12.0, rate)},
  };
  for (const Band& band : bands)
  {
    RatePlugin plugin;
    plugin.Set(kEQEnable, 1.0);
    plugin.Set(band.freqParam, band.hz);
    plugin.Set(band.gainParam, 12.0);
    plugin.SetRate(rate);
    EXPECT_NEAR(plugin.MeasureGainDb(band.hz), band.expectedDb, 0.1) << band.name << " at " << rate;
  }
}

// Both rates differ from the 44100 Hz the plug-in opens at.
INSTANTIATE_TEST_SUITE_P(HostRates, RateTest, testing::Values(48000.0, 96000.0));

// Every switch on, so that every design of the chain runs.
void SwitchEverythingOn(RatePlugin& plugin)
{
  for (const int s : {kInputPad, kPhaseReverse, kDriveEnable, kBassBoost, kTransient, kEQEnable, kCompEnable})
    plugin.Set(s, 1.0);
}

// The steps are fixed in radians per sample, so the test frequencies scale with the rate. t runs
// on across blocks, so the signal has no seam between them. Returns false at the first non-finite
// sample in either channel.
bool ProcessesFinite(RatePlugin& plugin, int blocks)
{
  std::vector<double> left(8192);
  std::vector<double> right(8192);
  for (int block = 0; block < blocks; ++block)
  {
    for (std::size_t i = 0; i < left.size(); ++i)
    {
      const double t = static_cast<double>(i + left.size() * static_cast<std::size_t>(block));
      // The left channel peaks at most at 0.9 + 0.1 = 1.0.
      left[i] = 0.9 * std::sin(0.05 * t) + 0.1 * std::sin(1.3 * t);
      right[i] = 0.7 * std::sin(0.11 * t + 0.5);
    }
    plugin.Process(left, right);
    for (std::size_t i = 0; i < left.size(); ++i)
      if (!std::isfinite(left[i]) || !std::isfinite(right[i]))
        return false;
  }
  return true;
}

class EveryRateTest : public testing::TestWithParam<double>
{
};

// One instance per rate, reset for every setting (building one allocates several megabytes of
// work buffers); a setting that left a non-finite value behind fails at once anyway.
TEST_P(EveryRateTest, OutputStaysFiniteWithEverySetting)
{
  // Runs the defaults, then the 8 presets, then each parameter at its minimum and its maximum with
  // every switch on: 1 + 8 + 48 runs at each of the 11 rates.
  const double rate = GetParam();
  RatePlugin plugin;
  plugin.SetRate(rate);
  EXPECT_TRUE(ProcessesFinite(plugin, 2)) << "defaults at " << rate;
  for (int preset = 0; preset < 8; ++preset)
  {
    // SetRate after each restore makes every setting run from a reset at the rate under test.
    plugin.Plugin().RestorePreset(preset);
    plugin.SetRate(rate);
    EXPECT_TRUE(ProcessesFinite(plugin, 2)) << "preset " << preset << " at " << rate;
  }
  for (int param = 0; param < kNumParams; ++param)
    for (const bool atMax : {false, true})
    {
      plugin.Plugin().RestorePreset(0);
      SwitchEverythingOn(plugin);
      const IParam& p = *plugin.Plugin().GetParam(param);
      // For a switch, the minimum turns that one switch off again.
      plugin.Set(param, atMax ? p.GetMax() : p.GetMin());
      plugin.SetRate(rate);
      EXPECT_TRUE(ProcessesFinite(plugin, 1)) << "parameter " << param << (atMax ? " at max" : " at min") << " at " << rate;
    }
}

INSTANTIATE_TEST_SUITE_P(AllRates, EveryRateTest,
                         testing::Values(8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0,
                                         176400.0, 192000.0, 384000.0));

} // namespace
