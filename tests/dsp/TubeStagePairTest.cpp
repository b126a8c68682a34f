#include "dsp/TubeStagePair.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

bool SameBits(double a, double b)
{
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TubeStage MakeStage(int curve, double bias, double cathodeHz, double highPassHz)
{
  TubeStage stage;
  stage.SetSampleRate(96000);
  stage.SelectCurve(curve);
  stage.SetCathodeResistance(2700.0);
  stage.SetPlateResistance(100000.0);
  stage.SetBias(bias);
  stage.SetCathodeFilter(cathodeHz);
  stage.SetOutputHighPass(highPassHz);
  stage.SetOutputScale(334.0);
  return stage;
}

// A sweep that drives the grid through the whole table and far beyond both of its ends, with a
// few values the lookup must hold at an end point.
std::vector<double> GridSweep()
{
  std::vector<double> x;
  for (int i = 0; i < 3000; ++i)
    x.push_back(12.0 * std::sin(0.0021 * i) * std::sin(0.013 * i));
  const double inf = std::numeric_limits<double>::infinity();
  for (double special : {1e300, -1e300, inf, -inf, 0.0, -0.0})
    x.push_back(special);
  for (int i = 0; i < 200; ++i)
    x.push_back(0.001 * i);
  return x;
}

} // namespace

// Each lane must give the bits of its own stage run alone, also when the two stages differ in
// curve and bias, and leave the same state behind.
TEST(TubeStagePairTest, EachLaneMatchesItsStageSampleBySample)
{
  struct Case
  {
    double cathodeHz;
    double highPassHz;
  };
  for (const Case& c : {Case{20.0, 0.0}, Case{0.0, 0.0}, Case{20.0, 5.0}, Case{0.0, 5.0}})
  {
    TubeStage left = MakeStage(0, 2.2, c.cathodeHz, c.highPassHz);
    TubeStage right = MakeStage(1, 1.7, c.cathodeHz, c.highPassHz);
    TubeStage pairedLeft = left;
    TubeStage pairedRight = right;
    ASSERT_TRUE(TubeStagePair::CanPair(pairedLeft, pairedRight));

    const std::vector<double> x = GridSweep();
    TubeStagePair pair(pairedLeft, pairedRight);
    for (std::size_t i = 0; i < x.size(); ++i)
    {
      const double l = x[i];
      const double r = -0.5 * x[x.size() - 1 - i];
      const StereoLanes y = pair.Step(StereoLanes{l, r});
      const double expectedLeft = left.Process(l);
      const double expectedRight = right.Process(r);
      ASSERT_TRUE(SameBits(y[0], expectedLeft)) << c.cathodeHz << "/" << c.highPassHz << " sample " << i;
      ASSERT_TRUE(SameBits(y[1], expectedRight)) << c.cathodeHz << "/" << c.highPassHz << " sample " << i;
    }
    pair.StoreInto(pairedLeft, pairedRight);
    // The infinities in the sweep leave the grid history non-finite; a run clears it at its end.
    left.ClearInputStateIfNotFinite();
    right.ClearInputStateIfNotFinite();
    EXPECT_TRUE(SameBits(pairedLeft.GetFeedback(), left.GetFeedback()));
    EXPECT_TRUE(SameBits(pairedRight.GetFeedback(), right.GetFeedback()));
    EXPECT_TRUE(SameBits(pairedLeft.GetInputLowPass().y1[0], left.GetInputLowPass().y1[0]));
    EXPECT_TRUE(SameBits(pairedRight.GetCathodeLowPass().y1[0], right.GetCathodeLowPass().y1[0]));
    EXPECT_TRUE(SameBits(pairedRight.GetOutputHighPass().y1[0], right.GetOutputHighPass().y1[0]));
  }
}

TEST(TubeStagePairTest, StagesWithDifferentSwitchesDoNotPair)
{
  EXPECT_FALSE(TubeStagePair::CanPair(MakeStage(0, 2.2, 20.0, 0.0), MakeStage(0, 2.2, 0.0, 0.0)));
  EXPECT_FALSE(TubeStagePair::CanPair(MakeStage(0, 2.2, 20.0, 0.0), MakeStage(0, 2.2, 20.0, 5.0)));
}

// A non-finite grid history is cleared when the pair hands its state back, as after a run of the
// stage alone.
TEST(TubeStagePairTest, NonFiniteGridHistoryIsClearedOnStore)
{
  TubeStage left = MakeStage(0, 2.2, 20.0, 0.0);
  TubeStage right = MakeStage(0, 2.2, 20.0, 0.0);
  TubeStagePair pair(left, right);
  pair.Step(StereoLanes{std::numeric_limits<double>::quiet_NaN(), 0.1});
  pair.StoreInto(left, right);
  EXPECT_EQ(left.GetInputLowPass().y1[0], 0.0);
  EXPECT_EQ(left.GetInputLowPass().x1[0], 0.0);
  EXPECT_TRUE(std::isfinite(right.GetInputLowPass().y1[0]));
  EXPECT_NE(right.GetInputLowPass().y1[0], 0.0);
}
