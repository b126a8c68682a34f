/*
 * Feeds one module instance a single non-finite or huge sample and checks that its output returns
 * to that of an untouched twin. Both instances get the same preparation, program and lead tone,
 * and only the poisoned one sees the bad sample. Both then go through the same optional suspend,
 * resume and rate change before a fresh tone. From one second into that tone on, the output must
 * be finite and must stay within 0.1% of the twin's peak.
 */
#include "tests/modules/ModuleFixture.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

// A host that hands the module one bad sample (an upstream plug-in's fault) gets ordinary output
// back within a second of ordinary audio, whatever it does in between.
namespace
{
struct RecoveryCase
{
  const char* name;
  int program;
  double badSample;
  bool doublePrecision;
  bool suspendAndResume;
  // The new rate is applied only inside the suspend and resume step, so a case that sets a rate
  // must also set suspendAndResume.
  double newRate; // 0: the rate stays
};

void PrintTo(const RecoveryCase& c, std::ostream* out)
{
  *out << c.name;
}

const RecoveryCase kCases[] = {
  {"NaN, 32-bit, default program", 0, std::numeric_limits<double>::quiet_NaN(), false, false, 0.0},
  {"+inf, 64-bit, program 3", 3, std::numeric_limits<double>::infinity(), true, false, 0.0},
  {"-inf, 64-bit, program 6, then suspend and resume", 6, -std::numeric_limits<double>::infinity(), true, true, 0.0},
  {"NaN, 64-bit, program 2, then a new rate", 2, std::numeric_limits<double>::quiet_NaN(), true, true, 96000.0},
  {"1e300, 64-bit, program 5", 5, 1e300, true, false, 0.0},
};

class ModuleRecoveryTest : public PluginModuleTest, public ::testing::WithParamInterface<RecoveryCase>
{
protected:
  // Runs the signal through in blocks of kBlock; returns the output of both channels.
  template <typename Sample>
  std::vector<std::vector<double>> Run(EffectInstance& instance, const std::vector<double>& signal)
  {
    // Two output channels are always collected, whatever the signal.
    std::vector<std::vector<double>> output(2, std::vector<double>(signal.size()));
    std::vector<Sample> in[2] = {std::vector<Sample>(kBlock), std::vector<Sample>(kBlock)};
    std::vector<Sample> out[2] = {std::vector<Sample>(kBlock), std::vector<Sample>(kBlock)};
    for (std::size_t offset = 0; offset < signal.size(); offset += kBlock)
    {
      // The last block may be short: 0.2 s at 48000 Hz is 9600 frames, which gives 37 blocks of
      // 256 and one of 128.
      const std::size_t n = std::min<std::size_t>(kBlock, signal.size() - offset);
      for (std::size_t i = 0; i < n; ++i)
        in[0][i] = in[1][i] = static_cast<Sample>(signal[offset + i]);
      Sample* inputs[2] = {in[0].data(), in[1].data()};
      Sample* outputs[2] = {out[0].data(), out[1].data()};
      instance.Process(inputs, outputs, static_cast<int>(n));
      for (int c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < n; ++i)
          output[c][offset + i] = static_cast<double>(out[c][i]);
    }
    return output;
  }

  std::vector<std::vector<double>> Run(EffectInstance& instance, const std::vector<double>& signal, bool doublePrecision)
  {
    // The sample type must match the precision the instance was prepared with.
    return doublePrecision ? Run<double>(instance, signal) : Run<float>(instance, signal);
  }

  static constexpr int kBlock = 256;
};

std::vector<double> Tone(double sampleRate, double seconds)
{
  // The length is truncated to whole frames; 1.25 s at 96000 Hz gives 120000.
  std::vector<double> tone(static_cast<std::size_t>(sampleRate * seconds));
  // A 110 Hz sine at amplitude 0.5.
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.5 * std::sin(2.0 * std::numbers::pi * 110.0 * static_cast<double>(i) / sampleRate);
  return tone;
}
} // namespace

TEST_P(ModuleRecoveryTest, OutputIsFiniteAndOrdinaryOneSecondAfterABadSample)
{
  const RecoveryCase c = GetParam();
  const auto poisoned = NewInstance();
  const auto untouched = NewInstance();
  ASSERT_TRUE(poisoned && untouched);
  ProcessSetup setup;
  setup.sampleRate = 48000.0;
  setup.maxBlockFrames = kBlock;
  setup.doublePrecision = c.doublePrecision;
  for (EffectInstance* instance : {poisoned.get(), untouched.get()})
  {
    std::string error;
    ASSERT_TRUE(instance->Prepare(setup, error)) << error;
    instance->SelectProgram(c.program);
    instance->Resume();
  }

  std::vector<double> lead = Tone(setup.sampleRate, 0.2);
  // The twin processes the same lead first, so the two histories differ only in the bad sample.
  Run(*untouched, lead, c.doublePrecision);
  // The bad sample replaces the middle frame, frame 4800 of 9600.
  lead[lead.size() / 2] = c.badSample;
  Run(*poisoned, lead, c.doublePrecision);

  double rate = setup.sampleRate;
  if (c.suspendAndResume)
  {
    for (EffectInstance* instance : {poisoned.get(), untouched.get()})
    {
      instance->Suspend();
      if (c.newRate > 0.0)
        instance->Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(c.newRate));
      instance->Resume();
    }
    // The new rate sets both the tone's length and the one second that is skipped below.
    if (c.newRate > 0.0)
      rate = c.newRate;
  }

  const std::vector<double> after = Tone(rate, 1.25);
  const auto got = Run(*poisoned, after, c.doublePrecision);
  const auto want = Run(*untouched, after, c.doublePrecision);
  double peak = 0.0;
  double worst = 0.0;
  for (int ch = 0; ch < 2; ++ch)
    for (std::size_t i = static_cast<std::size_t>(rate); i < after.size(); ++i)
    {
      ASSERT_TRUE(std::isfinite(got[ch][i])) << c.name << ": channel " << ch << " frame " << i;
      peak = std::max(peak, std::fabs(want[ch][i]));
      worst = std::max(worst, std::fabs(got[ch][i] - want[ch][i]));
    }
  // This keeps a silent twin from making the relative comparison pass trivially.
  ASSERT_GT(peak, 0.01) << c.name;
  // The tolerance scales with the peak: a peak of 0.5 allows a difference below 0.0005.
  EXPECT_LT(worst, 1e-3 * peak) << c.name;
}

INSTANTIATE_TEST_SUITE_P(BadSamples, ModuleRecoveryTest, ::testing::ValuesIn(kCases));
