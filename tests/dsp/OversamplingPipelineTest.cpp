#include "dsp/AudioProcessor.h"
#include "dsp/OversamplingPipeline.h"
#include "dsp/VCA160.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

TEST(OversamplingPipeline, RateTimesFactorIsExactBeyondTheIntRange)
{
  struct Case
  {
    int rate;
    int factor;
    long long exact;
    int asInt;
  };
  for (const Case c : {Case{44100, 2, 88200, 88200}, Case{11025, 8, 88200, 88200}, Case{1, 88200, 88200, 88200},
                       Case{1000000000, 4, 4000000000LL, INT_MAX}, Case{INT_MAX, 88200, 189408057665400LL, INT_MAX},
                       Case{-1000000000, 3, -3000000000LL, INT_MIN}})
  {
    EXPECT_EQ(OversampledRate(c.rate, c.factor), c.exact) << c.rate << " x" << c.factor;
    EXPECT_EQ(OversampledRateAsInt(c.rate, c.factor), c.asInt) << c.rate << " x" << c.factor;
  }
}

TEST(OversamplingPipeline, CutoffIsTheBaseNyquistAtTheRaisedRate)
{
  for (const auto& [rate, factor] : std::vector<std::pair<int, int>>{
         {44100, 1}, {44100, 2}, {32000, 3}, {11025, 8}, {1000000000, 4}, {2000000000, 7}})
    EXPECT_DOUBLE_EQ(OversamplingCutoff(rate, factor), 0.5 / factor) << rate << " x" << factor;
}

TEST(OversamplingPipeline, SlicesCoverTheBlockWithinTheCapacity)
{
  struct Case
  {
    int nFrames;
    int factor;
    std::vector<std::pair<int, int>> slices;
  };
  const Case cases[] = {
    {0, 2, {}},
    {100, 1, {{0, 100}}},
    {16384, 2, {{0, 16384}}},
    {16385, 2, {{0, 16384}, {16384, 1}}},
    {20000, 6, {{0, 5461}, {5461, 5461}, {10922, 5461}, {16383, 3617}}},
    {3, 32768, {{0, 1}, {1, 1}, {2, 1}}},
    // A factor below 1 counts as 1.
    {40000, 0, {{0, 32768}, {32768, 7232}}},
  };
  for (const Case& c : cases)
  {
    std::vector<std::pair<int, int>> slices;
    EXPECT_TRUE(ForEachOversamplingSlice(c.nFrames, c.factor, [&](int offset, int n) { slices.emplace_back(offset, n); }));
    EXPECT_EQ(slices, c.slices) << c.nFrames << " frames x" << c.factor;
  }

  bool called = false;
  EXPECT_FALSE(ForEachOversamplingSlice(10, 32769, [&](int, int) { called = true; }));
  EXPECT_FALSE(called);
}

// An algorithm that leaves the signal alone: what comes out is the pipeline's own work.
class PassThrough final : public AudioProcessor
{
public:
  void Process(double*, int) override {}
  void Prepare() override {}
};

// The drive and transient base and the compressor run one pipeline: with a gain computer that
// applies unity gain, the compressor's audio path equals the base's to the last bit, also across
// slices and at factor 1.
TEST(OversamplingPipeline, ProcessorAndCompressorShareOnePath)
{
  struct Case
  {
    int rate;
    int factor;
    double mix;
    int nFrames;
  };
  for (const Case c : {Case{44100, 1, 0.3, 1000}, Case{44100, 2, 0.3, 1000}, Case{22050, 4, 0.7, 9000},
                       Case{8000, 12, 0.5, 6000}})
  {
    PassThrough processor;
    processor.SetSampleRate(c.rate);
    processor.SetOversampling(c.factor);
    processor.SetMix(c.mix);
    auto compressor = std::make_unique<VCA160>();
    compressor->SetSampleRate(c.rate);
    compressor->SetOversampling(c.factor);
    compressor->SetRatio(0.0);
    compressor->SetMix(c.mix);

    std::vector<double> a(2 * static_cast<std::size_t>(c.nFrames));
    for (int i = 0; i < c.nFrames; ++i)
    {
      a[2 * i] = 0.9 * std::sin(0.013 * i);
      a[2 * i + 1] = 0.5 * std::cos(0.41 * i);
    }
    std::vector<double> b = a;
    processor.ProcessFrames(a.data(), c.nFrames);
    compressor->ProcessFrames(b.data(), c.nFrames, b.data());
    EXPECT_EQ(a, b) << c.rate << " x" << c.factor;
    EXPECT_EQ(compressor->GetMinGain(), 1.0);
  }
}

// A rate whose product with the factor leaves the int range still designs at the base Nyquist
// and gives the int-valued records the largest rate they can hold.
TEST(OversamplingPipeline, RatesBeyondTheIntRangeStayDefined)
{
  auto compressor = std::make_unique<VCA160>();
  compressor->SetSampleRate(1000000000);
  compressor->SetOversampling(4);
  EXPECT_EQ(compressor->mDetector.mSampleRate, INT_MAX);
  EXPECT_EQ(compressor->mSaturation.GetSampleRate(), INT_MAX);
  EXPECT_DOUBLE_EQ(compressor->mDetector.mAttackCoefficient, std::exp(-1.0 / (4.0e9 * 0.015)));

  std::vector<double> frames(2 * 64, 0.25);
  compressor->ProcessFrames(frames.data(), 64, frames.data());
  for (double sample : frames)
    ASSERT_TRUE(std::isfinite(sample));
}

} // namespace
