// The engine's processing chain: the one-channel path, the signed peaks, the fixed gains of the
// input pad, phase reverse, transient trim and compressor make-up, and bit-identical output
// whatever the block sizes.

#include "dsp/ChannelStrip.h"
#include "tests/dsp/ChannelStripTestAccess.h"
#include "tests/dsp/ChannelStripTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Access = ChannelStripTestAccess;
using StripTest::FirstDifference;
using StripTest::SameBits;
using StripTest::Stereo;

constexpr int kRate = 48000;

// Lets every glide that starts at the first frames settle, on silence.
void Settle(ChannelStrip& strip, int frames)
{
  std::vector<double> left(frames, 0.0);
  std::vector<double> right(frames, 0.0);
  for (int offset = 0; offset < frames; offset += 4096)
  {
    double* channels[2] = {left.data() + offset, right.data() + offset};
    strip.SetNumChannels(2);
    strip.Process(channels, std::min(4096, frames - offset));
  }
}

double LargestOrZero(const Stereo& s, int begin, int end)
{
  double peak = 0.0;
  for (int i = begin; i < end; ++i)
    peak = std::max({peak, s.left[i], s.right[i]});
  return peak;
}

TEST(ChannelStripChain, OneChannelDuplicatesTheInputAndLeavesTheSecondChannelAlone)
{
  auto mono = StripTest::MakeStrip(44100, StripTest::EnableEverything);
  auto stereo = StripTest::MakeStrip(44100, StripTest::EnableEverything);
  const Stereo source = StripTest::BassSignal(3000, 44100);

  std::vector<double> monoLeft = source.left;
  std::vector<double> stereoLeft = source.left;
  std::vector<double> stereoRight = source.left;
  std::vector<double> sentinel(1500, 1234.5);

  // First half with channels[1] pointing at a sentinel, second half with no second channel at all.
  double* monoChannels[2] = {monoLeft.data(), sentinel.data()};
  mono->SetNumChannels(1);
  mono->Process(monoChannels, 1500);
  double* monoOnly[2] = {monoLeft.data() + 1500, nullptr};
  mono->SetNumChannels(1);
  mono->Process(monoOnly, 1500);

  double* first[2] = {stereoLeft.data(), stereoRight.data()};
  stereo->SetNumChannels(2);
  stereo->Process(first, 1500);
  double* second[2] = {stereoLeft.data() + 1500, stereoRight.data() + 1500};
  stereo->Process(second, 1500);

  for (double v : sentinel)
    ASSERT_EQ(v, 1234.5);
  EXPECT_EQ(FirstDifference(monoLeft, stereoLeft), -1);
  EXPECT_EQ(FirstDifference(stereoLeft, stereoRight), -1);
  EXPECT_EQ(mono->GetOutputPeak(), stereo->GetOutputPeak());
}

TEST(ChannelStripChain, EmptyBlockSetsBothPeaksToZero)
{
  auto strip = StripTest::MakeStrip(kRate);
  Stereo signal = StripTest::BassSignal(512, kRate);
  StripTest::ProcessInBlocks(*strip, signal, {512});
  ASSERT_GT(strip->GetInputPeak(), 0.0);
  ASSERT_GT(strip->GetOutputPeak(), 0.0);

  double* channels[2] = {signal.left.data(), signal.right.data()};
  strip->Process(channels, 0);
  EXPECT_EQ(strip->GetInputPeak(), 0.0);
  EXPECT_EQ(strip->GetOutputPeak(), 0.0);
}

// The peaks are the largest signed sample or 0, never a magnitude; the input peak is taken after
// the pad, phase reverse and input gain, the output peak after the output gain.
TEST(ChannelStripChain, PeaksAreSignedAndCoverTheWholeBlock)
{
  struct Case
  {
    const char* name;
    std::vector<double> left;
    std::vector<double> right;
    double inputGain;
    bool pad;
    bool phaseReverse;
    double inputPeak;
  };
  const Case cases[] = {
    {"all negative", {-0.2, -0.5, -0.1}, {-0.3, -0.9, -0.05}, 1.0, false, false, 0.0},
    {"largest 0.5, lowest -0.9", {0.1, 0.5, -0.9}, {-0.2, 0.3, 0.0}, 1.0, false, false, 0.5},
    {"silent but the last frame", {0.0, 0.0, 0.0, 0.0, 0.3}, {0.0, 0.0, 0.0, 0.0, 0.7}, 1.0, false, false, 0.7},
    {"after the input gain", {0.25, -0.1}, {0.1, 0.2}, 2.0, false, false, 0.5},
    {"after the pad", {0.5, -0.1}, {0.1, 0.2}, 1.0, true, false, 0.5 * std::exp(-2.302585092994)},
    {"after phase reverse", {0.1, -0.4}, {0.2, -0.3}, 1.0, false, true, 0.4},
  };
  for (const Case& c : cases)
  {
    auto strip = StripTest::MakeStrip(kRate);
    strip->SetInputGain(c.inputGain);
    strip->SetInputPad(c.pad);
    strip->SetPhaseReverse(c.phaseReverse);
    Settle(*strip, kRate);
    Stereo block{c.left, c.right};
    StripTest::ProcessInBlocks(*strip, block, {static_cast<int>(c.left.size())});
    EXPECT_EQ(strip->GetInputPeak(), c.inputPeak) << c.name;
    EXPECT_EQ(strip->GetOutputPeak(), LargestOrZero(block, 0, block.Frames())) << c.name;
  }

  // A negative block comes out negative through the settled filters: the output peak reads 0.
  auto strip = StripTest::MakeStrip(kRate);
  Settle(*strip, kRate);
  Stereo negative{std::vector<double>(64, -0.5), std::vector<double>(64, -0.25)};
  StripTest::ProcessInBlocks(*strip, negative, {64});
  ASSERT_LT(LargestOrZero(negative, 0, 64), 1e-300);
  EXPECT_EQ(strip->GetOutputPeak(), 0.0);
}

// Two strips with the same settings but one switch: the outputs compared sample by sample.
struct SwitchPair
{
  std::unique_ptr<ChannelStrip> off;
  std::unique_ptr<ChannelStrip> on;
  Stereo offOut;
  Stereo onOut;

  SwitchPair(int rate, void (*common)(ChannelStrip&), void (*change)(ChannelStrip&), int frames)
    : off(StripTest::MakeStrip(rate, common))
    , on(StripTest::MakeStrip(rate, common))
  {
    change(*on);
    offOut = StripTest::BassSignal(frames, rate);
    onOut = offOut;
    StripTest::ProcessInBlocks(*off, offOut, {512});
    StripTest::ProcessInBlocks(*on, onOut, {512});
  }
};

void NoChange(ChannelStrip&) {}

TEST(ChannelStripChain, PhaseReverseNegatesEverySample)
{
  SwitchPair pair(kRate, NoChange, [](ChannelStrip& s) { s.SetPhaseReverse(true); }, 4800);
  // Exactly, though a zero may change its sign.
  for (int i = 0; i < 4800; ++i)
  {
    ASSERT_EQ(pair.onOut.left[i], -pair.offOut.left[i]) << i;
    ASSERT_EQ(pair.onOut.right[i], -pair.offOut.right[i]) << i;
  }
}

TEST(ChannelStripChain, InputPadIsMinusTwentyDecibels)
{
  SwitchPair pair(kRate, NoChange, [](ChannelStrip& s) { s.SetInputPad(true); }, 4800);
  // The high-pass starts its glide near 0 Hz, where its state runs large: rounding shows at the
  // scale of the state, not of the output.
  for (int i = 0; i < 4800; ++i)
  {
    ASSERT_NEAR(pair.onOut.left[i], 0.1 * pair.offOut.left[i], 1e-11) << i;
    ASSERT_NEAR(pair.onOut.right[i], 0.1 * pair.offOut.right[i], 1e-11) << i;
  }
}

// With the shaping amount at 0 the shaper passes the signal unchanged, which leaves the trim.
TEST(ChannelStripChain, TransientShaperTrimsByThreeDecibels)
{
  const double trim = std::exp(-0.3453877639491);
  EXPECT_NEAR(trim, 0.7079458, 5e-8);
  SwitchPair pair(kRate, NoChange,
                  [](ChannelStrip& s) {
                    s.SetTransientEnabled(true);
                    Access::Transient(s).mAmount = 0.0;
                  },
                  4800);
  for (int i = 0; i < 4800; ++i)
  {
    ASSERT_TRUE(SameBits(pair.onOut.left[i], pair.offOut.left[i] * trim)) << i;
    ASSERT_TRUE(SameBits(pair.onOut.right[i], pair.offOut.right[i] * trim)) << i;
  }

  // With the engine's amount the shaper does more than trim.
  SwitchPair shaped(kRate, NoChange, [](ChannelStrip& s) { s.SetTransientEnabled(true); }, 4800);
  EXPECT_NE(FirstDifference(shaped.onOut.left, pair.onOut.left), -1);
}

TEST(ChannelStripChain, CompressorOutputGainActsOnlyWhileTheCompressorIsOn)
{
  SwitchPair off(kRate, NoChange, [](ChannelStrip& s) { s.SetCompOutGain(6.0); }, 4800);
  EXPECT_EQ(FirstDifference(off.onOut.left, off.offOut.left), -1);
  EXPECT_EQ(FirstDifference(off.onOut.right, off.offOut.right), -1);

  // At ratio 1 and without oversampling (96 kHz) the compressor itself changes nothing.
  const auto compressorAtRatioOne = [](ChannelStrip& s) {
    s.SetCompEnabled(true);
    s.SetCompRatio(0.0);
  };
  SwitchPair on(96000, compressorAtRatioOne, [](ChannelStrip& s) { s.SetCompOutGain(6.0); }, 4800);
  SwitchPair bypass(96000, NoChange, compressorAtRatioOne, 4800);
  const double gain = std::exp(6.0 * 0.1151292546497);
  for (int i = 0; i < 4800; ++i)
  {
    ASSERT_TRUE(SameBits(bypass.onOut.left[i], bypass.offOut.left[i])) << i;
    ASSERT_TRUE(SameBits(on.onOut.left[i], on.offOut.left[i] * gain)) << i;
    ASSERT_TRUE(SameBits(on.onOut.right[i], on.offOut.right[i] * gain)) << i;
  }
}

// Changes several settings at once, half-way through; every run makes it at the same frame.
void ChangeSettings(ChannelStrip& strip)
{
  strip.SetHighPassFreq(60.0);
  strip.SetLowPassFreq(9000.0);
  strip.SetDriveLevel(0.7);
  strip.SetDriveMix(0.3);
  strip.SetEqMidFreq(700.0);
  strip.SetEqLowGain(-2.0);
  strip.SetEqHighGain(5.0);
  strip.SetEqMidQ(2.5);
  strip.SetCompThreshold(0.8);
  strip.SetInputGain(3.0);
}

// Runs the signal in blocks cycling through the sizes, changing the settings at frame `change`.
Stereo RunWithChange(int rate, int frames, int change, std::initializer_list<int> sizes, bool mono)
{
  auto strip = StripTest::MakeStrip(rate, StripTest::EnableEverything);
  Stereo signal = StripTest::BassSignal(frames, rate);
  if (mono)
    signal.right = std::vector<double>(frames, 0.0);
  const std::vector<int> cycle(sizes);
  std::size_t next = 0;
  for (int offset = 0; offset < frames;)
  {
    if (offset == change)
      ChangeSettings(*strip);
    const int end = offset < change ? change : frames;
    const int n = std::min(cycle[next++ % cycle.size()], end - offset);
    double* channels[2] = {signal.left.data() + offset, signal.right.data() + offset};
    strip->SetNumChannels(mono ? 1 : 2);
    strip->Process(channels, n);
    offset += n;
  }
  return signal;
}

TEST(ChannelStripChain, SameOutputWhateverTheBlockSizes)
{
  struct Case
  {
    int rate;
    bool mono;
  };
  for (const Case& c : {Case{44100, false}, Case{96000, false}, Case{48000, true}})
  {
    // The glides started by the first frames come to rest after some 0.4 s, from when on frames
    // pass the stages in runs rather than one by one; the change at 0.7 s starts them again.
    const int frames = c.rate;
    const int change = c.rate * 7 / 10;
    const std::string name = std::to_string(c.rate) + (c.mono ? " Hz mono" : " Hz stereo");
    const Stereo whole = RunWithChange(c.rate, frames, change, {8192}, c.mono);
    const Stereo single = RunWithChange(c.rate, frames, change, {1}, c.mono);
    const Stereo uneven = RunWithChange(c.rate, frames, change, {1, 7, 64, 500, 3, 1023, 2}, c.mono);
    EXPECT_EQ(FirstDifference(whole.left, single.left), -1) << name;
    EXPECT_EQ(FirstDifference(whole.left, uneven.left), -1) << name;
    EXPECT_EQ(FirstDifference(whole.right, single.right), -1) << name;
    EXPECT_EQ(FirstDifference(whole.right, uneven.right), -1) << name;
  }
}

// Longer blocks than the interleave buffer or the compressor's oversampled buffers hold are
// processed in slices with the output of small blocks, and the peaks cover the whole block.
TEST(ChannelStripChain, LongBlocksGiveTheOutputOfSmallBlocks)
{
  struct Case
  {
    int rate;
    int frames;
  };
  for (const Case& c : {Case{48000, 20000}, Case{11025, 5000}})
  {
    const std::string name = std::to_string(c.frames) + " frames at " + std::to_string(c.rate) + " Hz";
    auto whole = StripTest::MakeStrip(c.rate, StripTest::EnableEverything);
    auto blocks = StripTest::MakeStrip(c.rate, StripTest::EnableEverything);
    Stereo a = StripTest::BassSignal(c.frames, c.rate);
    // The largest input sample comes late, in the last slice (pad and phase reverse are on).
    a.right[c.frames - 3] = -3.0;
    Stereo b = a;

    StripTest::ProcessInBlocks(*whole, a, {c.frames});
    double inputPeak = 0.0;
    double outputPeak = 0.0;
    for (int offset = 0; offset < c.frames; offset += 256)
    {
      StripTest::ProcessInBlocks(*blocks, b, {256}, offset, std::min(offset + 256, c.frames));
      inputPeak = std::max(inputPeak, blocks->GetInputPeak());
      outputPeak = std::max(outputPeak, blocks->GetOutputPeak());
    }
    EXPECT_EQ(FirstDifference(a.left, b.left), -1) << name;
    EXPECT_EQ(FirstDifference(a.right, b.right), -1) << name;
    EXPECT_EQ(whole->GetInputPeak(), inputPeak) << name;
    EXPECT_EQ(whole->GetOutputPeak(), outputPeak) << name;
    EXPECT_EQ(whole->GetOutputPeak(), LargestOrZero(a, 0, c.frames)) << name;
    EXPECT_NEAR(whole->GetInputPeak(), 3.0 * 0.1 * 6.0, 1e-12) << name;
  }
}

} // namespace
