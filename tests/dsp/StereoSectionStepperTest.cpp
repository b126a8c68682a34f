/*
 * Checks StereoSectionStepper against the Butterworth cascade it steps through. Step loads the
 * cascade into a stepper, runs it one interleaved frame at a time and stores the histories back.
 * The tests then compare its samples and stored states with those of the cascade's own Process,
 * bit for bit.
 */
#include "dsp/StereoSectionStepper.h"

#include "dsp/filters/Filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using LowPass = DspOld::ButterLowPass<9, 2>;
using Stepper = StereoSectionStepper<LowPass::kNumSections>;

// A 32-bit linear congruential generator whose unsigned wraparound is defined behaviour. seed >> 8
// keeps 24 bits, from 0 to 16777215, so dividing by 2^23 and subtracting 1 gives values in [-1,
// 1).
std::vector<double> Noise(int nFrames, unsigned seed)
{
  std::vector<double> frames(2 * nFrames);
  for (double& sample : frames)
  {
    seed = seed * 1664525u + 1013904223u;
    sample = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
  }
  return frames;
}

// memcmp compares bit patterns, so unlike == it tells +0 from -0 and counts a NaN as equal to an
// identical NaN.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

bool SameStates(const LowPass& a, const LowPass& b)
{
  for (int section = 0; section < LowPass::kNumSections; ++section)
    for (int channel = 0; channel < 2; ++channel)
      if (std::memcmp(&a.GetState(channel, section), &b.GetState(channel, section), sizeof(DspOld::BiquadState)) != 0)
        return false;
  return true;
}

// frames is taken by value, so the caller's vector keeps the input. StoreTo must come after the
// loop; otherwise the filter keeps the histories it had before the steps.
std::vector<double> Step(LowPass& filter, std::vector<double> frames)
{
  Stepper stepper(filter);
  for (std::size_t i = 0; i < frames.size(); i += 2)
  {
    const Stepper::Lanes y = stepper.Step(Stepper::Lanes{frames[i], frames[i + 1]});
    frames[i] = y[0];
    frames[i + 1] = y[1];
  }
  stepper.StoreTo(filter);
  return frames;
}

// Frame by frame, over several calls, the stepper gives the cascade's own bits and histories.
TEST(StereoSectionStepper, StepsGiveTheBitsOfTheCascadesProcess)
{
  LowPass processed;
  LowPass stepped;
  processed.Setup(0.23);
  stepped.Setup(0.23);
  for (unsigned call = 1; call <= 3; ++call)
  {
    std::vector<double> expected = Noise(700, call);
    // actual is made before Process overwrites expected in place, so both paths see the same
    // input. Each call builds a new stepper, so loading and storing are checked across call
    // boundaries.
    const std::vector<double> actual = Step(stepped, expected);
    processed.Process(expected.data(), 700);
    EXPECT_TRUE(SameBits(expected, actual)) << "call " << call;
    EXPECT_TRUE(SameStates(processed, stepped)) << "call " << call;
  }
}

// A non-finite sample leaves a non-finite history, which StoreTo clears as Process does at the end
// of a call.
TEST(StereoSectionStepper, NonFiniteHistoryIsClearedWhenHandedBack)
{
  LowPass filter;
  filter.Setup(0.2);
  std::vector<double> frames = Noise(64, 7);
  // This is the right channel of frame 40. The last frame's right output staying non-finite shows
  // that the histories still held the infinity when StoreTo ran.
  frames[2 * 40 + 1] = std::numeric_limits<double>::infinity();
  const std::vector<double> out = Step(filter, frames);
  EXPECT_FALSE(std::isfinite(out[2 * 63 + 1]));
  for (int section = 0; section < LowPass::kNumSections; ++section)
    for (int channel = 0; channel < 2; ++channel)
    {
      EXPECT_EQ(filter.GetState(channel, section).mW1, 0.0);
      EXPECT_EQ(filter.GetState(channel, section).mW2, 0.0);
    }
}

} // namespace
