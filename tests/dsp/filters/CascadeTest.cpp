/*
 * Tests the biquad section cascades of the DspOld filter classes. Setup must rewrite coefficients
 * while keeping each channel's history, and interleaved channels must stay independent. Block,
 * per-sample and unevenly sliced processing must agree bit for bit, an undesigned filter must pass
 * its input through, and ClearState must drop history but keep the design. Noise gives seeded
 * input that repeats on every run, and States flattens all per-channel section states for exact
 * comparison.
 */
#include "dsp/filters/Filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using DspOld::BiquadCoefficients;
using DspOld::BiquadState;

std::vector<double> Noise(int samples, unsigned seed)
{
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> distribution(-1.0, 1.0);
  std::vector<double> v(samples);
  for (double& x : v)
    x = distribution(generator);
  return v;
}

template <typename Filter>
std::vector<BiquadState> States(const Filter& filter)
{
  // Channel-major order: channel 0's sections come first, so peakBefore[0] is the left channel's
  // only peak section.
  std::vector<BiquadState> states;
  for (int channel = 0; channel < Filter::kNumChannels; ++channel)
    for (int section = 0; section < Filter::kNumSections; ++section)
      states.push_back(filter.GetState(channel, section));
  return states;
}

void ExpectSameStates(const std::vector<BiquadState>& a, const std::vector<BiquadState>& b)
{
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
  {
    // Exact equality, since a redesign must not touch history at all.
    EXPECT_EQ(a[i].mW1, b[i].mW1) << i;
    EXPECT_EQ(a[i].mW2, b[i].mW2) << i;
  }
}

TEST(SectionCascade, RedesignWritesCoefficientsAndKeepsEveryChannelsState)
{
  DspOld::ButterLowPass<9, 2> lowPass;
  DspOld::BiquadPeak<2> peak;
  lowPass.Setup(0.1);
  peak.Setup(0.05, 6.0, 0.7);
  std::vector<double> frames = Noise(2 * 300, 1);
  lowPass.Process(frames.data(), 300);
  peak.Process(frames.data(), 300);

  // Taken after 300 frames of noise so the recorded states are nonzero.
  const std::vector<BiquadState> lowPassBefore = States(lowPass);
  const std::vector<BiquadState> peakBefore = States(peak);
  const BiquadCoefficients oldPeak = peak.GetSection(0);
  lowPass.Setup(0.3);
  peak.Setup(0.2, -6.0, 2.0);
  ExpectSameStates(States(lowPass), lowPassBefore);
  ExpectSameStates(States(peak), peakBefore);
  EXPECT_NE(peak.GetSection(0).mB0, oldPeak.mB0);

  // The next output continues the old history with the new coefficients, in direct form II:
  // w = x - (a1/a0) w1 - (a2/a0) w2, y = (b0/a0) w + (b1/a0) w1 + (b2/a0) w2.
  const BiquadCoefficients& c = peak.GetSection(0);
  const BiquadState& left = peakBefore[0];
  const double x = 0.25;
  // mA1 and mA2 are added here, so compared with the formula above they hold -(a1/a0) and
  // -(a2/a0).
  const double w = x + c.mA1 * left.mW1 + c.mA2 * left.mW2;
  const double expected = c.mB0 * w + c.mB1 * left.mW1 + c.mB2 * left.mW2;
  // Exact equality, so ProcessSample must use this same order of operations.
  EXPECT_EQ(peak.ProcessSample(0, x), expected);
  EXPECT_NE(left.mW1, 0.0);
}

TEST(SectionCascade, InterleavedChannelsAreIndependent)
{
  const int n = 500;
  const std::vector<double> left = Noise(n, 2);
  const std::vector<double> right = Noise(n, 3);

  struct Case
  {
    bool leftSilent;
    bool rightSilent;
  };
  // The silent cases check that a zero channel stays exactly zero while the other carries noise.
  for (const Case& k : {Case{false, false}, Case{true, false}, Case{false, true}})
  {
    DspOld::ButterHighPass<3, 2> stereo;
    DspOld::ButterHighPass<3, 1> monoLeft;
    DspOld::ButterHighPass<3, 1> monoRight;
    stereo.Setup(0.02);
    monoLeft.Setup(0.02);
    monoRight.Setup(0.02);

    std::vector<double> frames(2 * n);
    std::vector<double> l(n);
    std::vector<double> r(n);
    for (int i = 0; i < n; ++i)
    {
      // The same samples go into the interleaved buffer and into one mono buffer per channel.
      frames[2 * i] = l[i] = k.leftSilent ? 0.0 : left[i];
      frames[2 * i + 1] = r[i] = k.rightSilent ? 0.0 : right[i];
    }
    stereo.Process(frames.data(), n);
    monoLeft.Process(l.data(), n);
    monoRight.Process(r.data(), n);
    for (int i = 0; i < n; ++i)
    {
      // Each stereo channel must equal its mono filter exactly.
      ASSERT_EQ(frames[2 * i], l[i]) << "frame " << i;
      ASSERT_EQ(frames[2 * i + 1], r[i]) << "frame " << i;
      if (k.leftSilent)
      {
        ASSERT_EQ(frames[2 * i], 0.0);
      }
      if (k.rightSilent)
      {
        ASSERT_EQ(frames[2 * i + 1], 0.0);
      }
    }
  }
}

TEST(SectionCascade, BlockSampleBySampleAndUnevenSlicesAgreeToTheBit)
{
  const int n = 1000;
  const std::vector<double> input = Noise(2 * n, 4);

  DspOld::ButterLowPass<9, 2> block;
  DspOld::ButterLowPass<9, 2> perSample;
  DspOld::ButterLowPass<9, 2> sliced;
  block.Setup(0.07);
  perSample.Setup(0.07);
  sliced.Setup(0.07);

  std::vector<double> blockOut = input;
  block.Process(blockOut.data(), n);

  std::vector<double> sampleOut(2 * n);
  for (int i = 0; i < n; ++i)
  {
    sampleOut[2 * i] = perSample.ProcessSample(0, input[2 * i]);
    sampleOut[2 * i + 1] = perSample.ProcessSample(1, input[2 * i + 1]);
  }

  std::vector<double> slicedOut = input;
  // Lengths around the number of sections catch a pipelined loop that mishandles short runs.
  const int slices[] = {1, 2, 0, 3, 4, 5, 6, 97, 300, 1, 581};
  // The slices sum to 1000 = n, checked below. The zero-length slice must change nothing.
  int at = 0;
  for (int length : slices)
  {
    // Offset by 2 * at because each frame holds two interleaved samples.
    sliced.Process(slicedOut.data() + 2 * at, length);
    at += length;
  }
  ASSERT_EQ(at, n);

  for (int i = 0; i < 2 * n; ++i)
  {
    ASSERT_EQ(blockOut[i], sampleOut[i]) << "sample " << i;
    ASSERT_EQ(blockOut[i], slicedOut[i]) << "sample " << i;
  }
}

// Neither filter is set up before Process is called.
TEST(SectionCascade, UndesignedFilterPassesTheSignalUnchanged)
{
  DspOld::ButterLowPass<3, 2> lowPass;
  DspOld::BiquadHighShelf<2> shelf;
  const std::vector<double> input = Noise(2 * 64, 5);
  std::vector<double> a = input;
  std::vector<double> b = input;
  lowPass.Process(a.data(), 64);
  shelf.Process(b.data(), 64);
  EXPECT_EQ(a, input);
  EXPECT_EQ(b, input);
}

TEST(SectionCascade, ClearStateForgetsHistoryButKeepsTheDesign)
{
  DspOld::BiquadHighPass<1> fresh;
  DspOld::BiquadHighPass<1> used;
  fresh.Setup(0.01, 0.7071);
  used.Setup(0.01, 0.7071);
  // 100 samples of constant 1 leave the high-pass history nonzero.
  for (int i = 0; i < 100; ++i)
    used.ProcessSample(0, 1.0);
  used.ClearState();
  EXPECT_EQ(used.GetState(0, 0).mW1, 0.0);
  EXPECT_EQ(used.GetState(0, 0).mW2, 0.0);
  // Matching a fresh copy sample for sample shows the coefficients survived ClearState.
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(used.ProcessSample(0, 1.0), fresh.ProcessSample(0, 1.0)) << i;
}

} // namespace
