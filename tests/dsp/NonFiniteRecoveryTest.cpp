#include "tests/dsp/ChannelStripTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

// A single non-finite or absurdly large input sample (an upstream fault, a glitching interface)
// must not leave the strip producing NaN or a frozen gain: one second of ordinary audio later the
// output is finite and follows an untouched strip again.
namespace {

using namespace StripTest;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class EAfter
{
  kNothing,
  kSameRateReset,
  kRateChange,
};

struct RecoveryCase
{
  const char* name;
  double badSample;
  int channel;
  bool everything;
  int sampleRate;
  EAfter after;
};

const RecoveryCase kCases[] = {
  {"NaN left, defaults", kNaN, 0, false, 44100, EAfter::kNothing},
  {"NaN left, every stage", kNaN, 0, true, 44100, EAfter::kNothing},
  {"NaN right, every stage", kNaN, 1, true, 44100, EAfter::kNothing},
  {"+inf left, every stage", kInf, 0, true, 44100, EAfter::kNothing},
  {"-inf right, every stage", -kInf, 1, true, 44100, EAfter::kNothing},
  {"1e308 left, every stage", 1e308, 0, true, 44100, EAfter::kNothing},
  {"NaN left, every stage, 4x oversampled", kNaN, 0, true, 22050, EAfter::kNothing},
  {"+inf left, every stage, 96 kHz", kInf, 0, true, 96000, EAfter::kNothing},
  {"NaN left, every stage, then suspend/resume", kNaN, 0, true, 44100, EAfter::kSameRateReset},
  {"+inf left, every stage, then rate change", kInf, 0, true, 44100, EAfter::kRateChange},
  {"NaN right, defaults, then rate change", kNaN, 1, false, 44100, EAfter::kRateChange},
};

void PrintTo(const RecoveryCase& c, std::ostream* out)
{
  *out << c.name;
}

class NonFiniteRecoveryTest : public ::testing::TestWithParam<RecoveryCase>
{
};

TEST_P(NonFiniteRecoveryTest, OneSecondOfOrdinaryAudioLaterTheOutputFollowsAnUntouchedStrip)
{
  const RecoveryCase& c = GetParam();
  auto configure = c.everything ? &EnableEverything : nullptr;
  auto poisoned = MakeStrip(c.sampleRate, configure);
  auto untouched = MakeStrip(c.sampleRate, configure);

  int rate = c.sampleRate;
  const int before = rate / 4;
  Stereo lead = BassSignal(before, rate);
  Stereo leadCopy = lead;
  (c.channel == 0 ? lead.left : lead.right)[before / 2] = c.badSample;
  ProcessInBlocks(*poisoned, lead, {64, 511});
  ProcessInBlocks(*untouched, leadCopy, {64, 511});

  if (c.after == EAfter::kSameRateReset)
  {
    poisoned->Reset(rate);
    untouched->Reset(rate);
  }
  else if (c.after == EAfter::kRateChange)
  {
    rate = 48000;
    poisoned->Reset(rate);
    untouched->Reset(rate);
  }

  // One second of ordinary audio, then a quarter second that must be ordinary.
  Stereo recovery = BassSignal(rate + rate / 4, rate);
  Stereo reference = recovery;
  ProcessInBlocks(*poisoned, recovery, {256});
  ProcessInBlocks(*untouched, reference, {256});

  double peak = 0.0;
  double worst = 0.0;
  for (int i = rate; i < recovery.Frames(); ++i)
  {
    for (const auto* channel : {&recovery, &reference})
    {
      ASSERT_TRUE(std::isfinite(channel->left[i]) && std::isfinite(channel->right[i])) << c.name << " frame " << i;
    }
    peak = std::max({peak, std::fabs(reference.left[i]), std::fabs(reference.right[i])});
    worst = std::max({worst, std::fabs(recovery.left[i] - reference.left[i]),
                      std::fabs(recovery.right[i] - reference.right[i])});
  }
  ASSERT_GT(peak, 0.01) << c.name;
  // The histories differ (the bad sample's effects were cleared, the untouched strip kept its
  // own), but after a second every state has decayed to the same audio within -60 dB.
  EXPECT_LT(worst, 1e-3 * peak) << c.name;
}

// Samples beyond +/-1e6 are no audio and read as silence; up to there they pass untouched.
struct LevelCase
{
  double sample;
  double readAs;
};

class InputLevelTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(InputLevelTest, SampleIsProcessedAsItsAudioValue)
{
  const LevelCase& c = GetParam();
  auto strip = MakeStrip(44100, EnableEverything);
  auto reference = MakeStrip(44100, EnableEverything);
  Stereo signal = BassSignal(4096, 44100);
  Stereo expected = signal;
  signal.left[1000] = c.sample;
  signal.right[2000] = -c.sample;
  expected.left[1000] = c.readAs;
  expected.right[2000] = -c.readAs;
  ProcessInBlocks(*strip, signal, {512});
  ProcessInBlocks(*reference, expected, {512});
  EXPECT_EQ(FirstDifference(signal.left, expected.left), -1) << c.sample;
  EXPECT_EQ(FirstDifference(signal.right, expected.right), -1) << c.sample;
}

INSTANTIATE_TEST_SUITE_P(Levels, InputLevelTest,
                         ::testing::Values(LevelCase{1.0, 1.0}, LevelCase{1.0e6, 1.0e6},
                                           LevelCase{1.0000001e6, 0.0}, LevelCase{1e300, 0.0},
                                           LevelCase{kInf, 0.0}, LevelCase{kNaN, 0.0},
                                           LevelCase{4.9e-324, 4.9e-324}));

INSTANTIATE_TEST_SUITE_P(BadSamples, NonFiniteRecoveryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecoveryCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

} // namespace
