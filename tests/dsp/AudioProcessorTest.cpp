/*
 * Tests the oversampling wrapper of AudioProcessor through a subclass that applies a fixed cubic
 * curve scaled by a gain recomputed in each Prepare, so a skipped Prepare or a skipped filter
 * shows up in the samples. A separately built reference runs the same two low-pass filters frame
 * by frame, and many tests demand bit-identical output against it or against a second processor
 * fed differently. Settings go through SetSampleRate, SetOversampling and SetMix before
 * ProcessFrames. The tests pin which of these call Prepare or redesign the filters, and how long,
 * short, empty or oversized calls are split into blocks that carry the filter histories over.
 */
#include "dsp/AudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A memoryless algorithm whose gain follows the oversampled rate, so that a missing or extra
// Prepare shows in the output; it counts its calls.
class TestProcessor final : public AudioProcessor
{
public:
  // A cubic curve applied sample by sample with no history: 1 maps to 0.75 and 0.5 to 0.46875.
  static double Shape(double x) { return x - 0.25 * x * x * x; }

  // nFrames counts stereo frames, and the buffer holds them interleaved, hence the 2 * nFrames
  // samples.
  void Process(double* frames, int nFrames) override
  {
    ++mProcessCalls;
    // Records the largest frame count one call received, so tests can check the block size limit.
    mLargestBlock = std::max(mLargestBlock, nFrames);
    for (int i = 0; i < 2 * nFrames; ++i)
      frames[i] = Shape(frames[i]) * mGain;
  }

  void Prepare() override
  {
    ++mPrepareCalls;
    // Rate times factor over 88200: 44100 Hz at factor 2 gives exactly 1.0, at factor 1 gives 0.5,
    // and 96000 Hz at factor 2 gives 192000/88200, about 2.18.
    mGain = (mSampleRate * mOversampling) / 88200.0;
  }

  using AudioProcessor::mAntiAliasingFilter;
  using AudioProcessor::mAntiImagingFilter;
  using AudioProcessor::mDryBuffer;
  using AudioProcessor::mWorkBuffer;

  // Stays 1.0 until the first Prepare.
  double mGain = 1.0;
  int mProcessCalls = 0;
  int mPrepareCalls = 0;
  int mLargestBlock = 0;
};

// Builds nFrames interleaved stereo frames. The same seed gives the same noise, so copies fed to
// different processors stay comparable.
std::vector<double> Signal(int nFrames, unsigned seed)
{
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> distribution(-1.0, 1.0);
  std::vector<double> frames(2 * nFrames);
  for (int i = 0; i < nFrames; ++i)
  {
    // A low tone on the left, noise on the right: distinct channels.
    frames[2 * i] = 0.8 * std::sin(0.01 * i);
    frames[2 * i + 1] = distribution(generator);
  }
  return frames;
}

// The oversampling scheme worked out step by step on its own filters: repeat every frame factor
// times, low-pass at the base rate's Nyquist frequency, mix the processed signal with that dry
// signal, low-pass again and keep the first frame of every group.
std::vector<double> Reference(const std::vector<double>& input, int factor, double mix, double gain)
{
  // Two separate filter objects keep their per-channel histories independent, like the processor's
  // imaging and aliasing pair.
  DspOld::ButterLowPass<9, 2> imaging;
  DspOld::ButterLowPass<9, 2> aliasing;
  // A cutoff of 0.5 / factor of the oversampled rate is the base rate's Nyquist frequency; factor
  // 2 gives 0.25, the value the last test checks.
  imaging.Setup(0.5 / factor);
  aliasing.Setup(0.5 / factor);
  const int nFrames = static_cast<int>(input.size() / 2);
  std::vector<double> output(input.size());
  for (int i = 0; i < nFrames; ++i)
    for (int k = 0; k < factor; ++k)
    {
      // The same input sample is fed factor times, held rather than zero-stuffed, so the filter
      // state advances at the oversampled rate.
      double left = imaging.ProcessSample(0, input[2 * i]);
      double right = imaging.ProcessSample(1, input[2 * i + 1]);
      // The mix comes before the anti-aliasing filter, so even at mix 0 the dry signal passes both
      // filters.
      left = (TestProcessor::Shape(left) * gain) * mix + left * (1.0 - mix);
      right = (TestProcessor::Shape(right) * gain) * mix + right * (1.0 - mix);
      left = aliasing.ProcessSample(0, left);
      right = aliasing.ProcessSample(1, right);
      // Only the first output of each group is kept; the other factor - 1 outputs only advance the
      // aliasing filter's state.
      if (k == 0)
      {
        output[2 * i] = left;
        output[2 * i + 1] = right;
      }
    }
  return output;
}

void ExpectSameFrames(const std::vector<double>& actual, const std::vector<double>& expected)
{
  // ASSERT stops at the first mismatch, and the message names frame and channel: sample index 7 is
  // frame 3 right.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    ASSERT_EQ(actual[i], expected[i]) << "frame " << i / 2 << (i % 2 ? " right" : " left");
}

TEST(AudioProcessor, StartsAt44100HzFactorOneFullyWet)
{
  TestProcessor p;
  EXPECT_EQ(p.GetSampleRate(), 44100);
  EXPECT_EQ(p.GetOversampling(), 1);
  EXPECT_EQ(p.GetMix(), 1.0);
  // Construction alone does not call Prepare.
  EXPECT_EQ(p.mPrepareCalls, 0);
}

TEST(AudioProcessor, WorkBuffersAreAlignedAndHoldTheCapacity)
{
  TestProcessor p;
  for (const AlignedBuffer* buffer : {&p.mWorkBuffer, &p.mDryBuffer})
  {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer->Get()) % 16, 0u);
    // 0x80000 bytes hold 65536 doubles, which is 32768 interleaved stereo frames and matches
    // kProcessorBufferFrames.
    EXPECT_EQ(buffer->GetBytes(), 0x80000u);
  }
  EXPECT_EQ(kProcessorBufferFrames, 32768);
}

// The buffers are not cleared when they are made, and touching writes only the part blocks of the
// announced size reach: whatever they held before must never reach the output, whether a block
// stays within the touched part or runs past it.
TEST(AudioProcessor, OutputDoesNotDependOnWhatTheBuffersHeld)
{
  const int n = 3000;
  const std::vector<double> input = Signal(n, 7);
  for (int factor : {1, 2, 5})
    for (int touched : {0, 64, n})
    {
      TestProcessor clean;
      TestProcessor stale;
      for (TestProcessor* p : {&clean, &stale})
      {
        p->SetSampleRate(44100);
        p->SetMix(0.6);
        p->SetOversampling(factor);
      }
      for (AlignedBuffer* buffer : {&stale.mWorkBuffer, &stale.mDryBuffer})
        std::fill(buffer->Get(), buffer->Get() + buffer->GetBytes() / sizeof(double), std::nan(""));
      clean.TouchBuffers(n);
      // Touched sizes 0, 64 and n cover none, a small leading part, or all of what blocks of n
      // frames reach.
      stale.TouchBuffers(touched);
      std::vector<double> expected = input;
      std::vector<double> actual = input;
      clean.ProcessFrames(expected.data(), n);
      stale.ProcessFrames(actual.data(), n);
      SCOPED_TRACE(testing::Message() << "factor " << factor << ", touched " << touched);
      ExpectSameFrames(actual, expected);
    }
}

TEST(AudioProcessor, FactorsBelowTwoRunWithoutFiltersAndMixWithTheUntouchedInput)
{
  const int n = 600;
  const std::vector<double> input = Signal(n, 1);
  // Factors 0 and -3 are clamped to 1, as GetOversampling shows, while the mix is kept as given,
  // even 1.5.
  for (int factor : {1, 0, -3})
    for (double mix : {1.0, 0.0, 0.3, 1.5})
    {
      TestProcessor p;
      p.SetSampleRate(44100);
      p.SetOversampling(factor);
      p.SetMix(mix);
      EXPECT_EQ(p.GetOversampling(), 1) << factor;
      EXPECT_EQ(p.GetMix(), mix);

      std::vector<double> frames = input;
      p.ProcessFrames(frames.data(), n);
      std::vector<double> expected(input.size());
      for (size_t i = 0; i < input.size(); ++i)
        expected[i] = (TestProcessor::Shape(input[i]) * p.mGain) * mix + input[i] * (1.0 - mix);
      ExpectSameFrames(frames, expected);
      if (mix == 0.0)
      {
        ExpectSameFrames(frames, input);
      }
      if (mix == 1.0)
      {
        for (size_t i = 0; i < input.size(); ++i)
          ASSERT_EQ(frames[i], TestProcessor::Shape(input[i]) * p.mGain);
      }
    }
}

TEST(AudioProcessor, OversampledPathUpsamplesFiltersMixesFiltersAndDecimates)
{
  const int n = 2000;
  const std::vector<double> input = Signal(n, 2);
  for (int factor : {2, 3, 4})
    for (double mix : {0.0, 1.0, 0.3})
    {
      TestProcessor p;
      p.SetSampleRate(44100);
      p.SetOversampling(factor);
      p.SetMix(mix);
      std::vector<double> frames = input;
      p.ProcessFrames(frames.data(), n);
      SCOPED_TRACE(testing::Message() << "factor " << factor << " mix " << mix);
      // Bit-exact equality requires the processor to use the same filters, order of steps and
      // arithmetic as Reference.
      ExpectSameFrames(frames, Reference(input, factor, mix, p.mGain));
    }
}

// At mix 0 the signal still passes both low-passes: it is delayed and not bit-identical to the
// input, while a tone far below the cutoff keeps its level.
TEST(AudioProcessor, DryPathAtFactorTwoCarriesTheFiltersDelay)
{
  const int n = 4000;
  const std::vector<double> input = Signal(n, 3);
  TestProcessor p;
  p.SetOversampling(2);
  p.SetMix(0.0);
  std::vector<double> frames = input;
  p.ProcessFrames(frames.data(), n);
  // The filter delay makes the output differ from the input even though the wet share is zero.
  EXPECT_NE(frames, input);
  double peak = 0.0;
  // The second half skips the filters' start-up. The tone at 0.01 radians per frame repeats about
  // every 628 frames, so 2000 frames hold several peaks.
  for (int i = n / 2; i < n; ++i)
    peak = std::max(peak, std::abs(frames[2 * i]));
  EXPECT_NEAR(peak, 0.8, 0.001);
}

TEST(AudioProcessor, SixteenThousandFramesAtFactorTwoFitOneBlock)
{
  // At factor 2, 16384 frames become 32768 oversampled frames, exactly the capacity, so one
  // Process call suffices.
  const int n = 16384;
  const std::vector<double> input = Signal(n, 4);
  TestProcessor p;
  p.SetOversampling(2);
  p.SetMix(0.7);
  std::vector<double> frames = input;
  p.ProcessFrames(frames.data(), n);
  EXPECT_EQ(p.mProcessCalls, 1);
  EXPECT_EQ(p.mLargestBlock, 32768);
  ExpectSameFrames(frames, Reference(input, 2, 0.7, p.mGain));
}

TEST(AudioProcessor, HistoriesCarryOverSoShorterCallsEqualOneCall)
{
  const int n = 3000;
  const std::vector<double> input = Signal(n, 5);
  TestProcessor whole;
  TestProcessor pieces;
  for (TestProcessor* p : {&whole, &pieces})
  {
    p->SetOversampling(2);
    p->SetMix(0.6);
  }
  std::vector<double> a = input;
  whole.ProcessFrames(a.data(), n);

  std::vector<double> b = input;
  // The lengths sum to 3000 and include a zero-length call and single frames.
  const int lengths[] = {1, 1, 0, 7, 500, 1, 1490, 1000};
  int at = 0;
  for (int length : lengths)
  {
    pieces.ProcessFrames(b.data() + 2 * at, length);
    at += length;
  }
  ASSERT_EQ(at, n);
  ExpectSameFrames(b, a);
}

// Calls beyond the buffers' capacity are processed in consecutive slices, which the carried-over
// histories make equal to one large call.
TEST(AudioProcessor, CallsLongerThanTheCapacityEqualOneLargeCall)
{
  struct Case
  {
    int factor;
    int nFrames;
  };
  // Factor 2 turns 40000 frames into 80000 oversampled frames. Factor 3 turns 11000 into 33000,
  // just over 32768. Factor 1 needs 70000 frames. Each case overflows one block.
  for (const Case& c : {Case{2, 40000}, Case{3, 11000}, Case{1, 70000}})
  {
    const std::vector<double> input = Signal(c.nFrames, 6);
    TestProcessor p;
    p.SetOversampling(c.factor);
    p.SetMix(0.4);
    std::vector<double> frames = input;
    p.ProcessFrames(frames.data(), c.nFrames);
    // No slice handed to Process exceeds 32768 frames.
    EXPECT_LE(p.mLargestBlock, 32768);
    SCOPED_TRACE(testing::Message() << "factor " << c.factor);
    if (c.factor >= 2)
    {
      // An exact match with Reference shows that slicing does not disturb the filter histories.
      ExpectSameFrames(frames, Reference(input, c.factor, 0.4, p.mGain));
    }
    else
    {
      for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(frames[i], (TestProcessor::Shape(input[i]) * p.mGain) * 0.4 + input[i] * (1.0 - 0.4)) << i;
    }
  }
}

TEST(AudioProcessor, ZeroFramesDoNothing)
{
  TestProcessor p;
  p.SetOversampling(2);
  double frame[2] = {0.5, -0.5};
  p.ProcessFrames(frame, 0);
  EXPECT_EQ(p.mProcessCalls, 0);
  EXPECT_EQ(frame[0], 0.5);
  EXPECT_EQ(frame[1], -0.5);
}

// A factor so large that not one frame fits the work buffers must not hang the audio thread.
TEST(AudioProcessor, FactorBeyondTheCapacityLeavesTheFramesUntouched)
{
  TestProcessor p;
  // At this factor one input frame needs 40000 oversampled frames, more than 32768, so no slice
  // can hold even one frame.
  p.SetOversampling(40000);
  std::vector<double> frames = Signal(8, 7);
  const std::vector<double> input = frames;
  p.ProcessFrames(frames.data(), 8);
  // Process never runs, and the input comes back unchanged rather than partly written.
  EXPECT_EQ(p.mProcessCalls, 0);
  EXPECT_EQ(frames, input);
}

TEST(AudioProcessor, SampleRateAloneChangesNothingUntilTheFactorIsSetAgain)
{
  const int n = 1000;
  const std::vector<double> input = Signal(n, 8);
  TestProcessor reference;
  TestProcessor changed;
  for (TestProcessor* p : {&reference, &changed})
  {
    p->SetSampleRate(44100);
    p->SetOversampling(2);
    p->SetMix(0.8);
  }
  // SetSampleRate alone calls no Prepare (the count stays 1), and the identical output below shows
  // the gain and filters keep their earlier values.
  changed.SetSampleRate(96000);
  EXPECT_EQ(changed.mPrepareCalls, 1);

  std::vector<double> a = input;
  std::vector<double> b = input;
  reference.ProcessFrames(a.data(), n);
  changed.ProcessFrames(b.data(), n);
  ExpectSameFrames(b, a);

  // Setting the same factor again still triggers Prepare, which picks up the new rate.
  changed.SetOversampling(2);
  EXPECT_EQ(changed.mPrepareCalls, 2);
  // 96000 Hz times 2, over 88200.
  EXPECT_EQ(changed.mGain, 192000.0 / 88200.0);
  std::vector<double> c = input;
  std::vector<double> d = input;
  reference.ProcessFrames(c.data(), n);
  changed.ProcessFrames(d.data(), n);
  EXPECT_NE(c, d);
}

template <typename Filter>
void ExpectDesign(const Filter& filter, double cutoff)
{
  // Compares only mA1, mA2 and mB0 of each section against a freshly set up filter.
  DspOld::ButterLowPass<9, 2> expected;
  expected.Setup(cutoff);
  for (int i = 0; i < Filter::kNumSections; ++i)
  {
    EXPECT_EQ(filter.GetSection(i).mA1, expected.GetSection(i).mA1) << i;
    EXPECT_EQ(filter.GetSection(i).mA2, expected.GetSection(i).mA2) << i;
    EXPECT_EQ(filter.GetSection(i).mB0, expected.GetSection(i).mB0) << i;
  }
}

template <typename Filter>
std::vector<double> History(const Filter& filter)
{
  // Flattens mW1 and mW2 per section, channel 0 before channel 1, so two snapshots compare as
  // vectors.
  std::vector<double> h;
  for (int channel = 0; channel < 2; ++channel)
    for (int section = 0; section < Filter::kNumSections; ++section)
      h.insert(h.end(), {filter.GetState(channel, section).mW1, filter.GetState(channel, section).mW2});
  return h;
}

TEST(AudioProcessor, SetOversamplingPreparesResetFiltersOnlyRedesignsAndNeitherClearsHistory)
{
  TestProcessor p;
  p.SetSampleRate(48000);
  p.SetOversampling(2);
  EXPECT_EQ(p.mPrepareCalls, 1);
  // At 48000 Hz and factor 2 the cutoff is 0.25, the same as Reference uses at 44100 Hz, so the
  // design follows only the factor.
  ExpectDesign(p.mAntiImagingFilter, 0.25);
  ExpectDesign(p.mAntiAliasingFilter, 0.25);

  std::vector<double> frames = Signal(100, 9);
  p.ProcessFrames(frames.data(), 100);
  const std::vector<double> imaging = History(p.mAntiImagingFilter);
  const std::vector<double> aliasing = History(p.mAntiAliasingFilter);
  // A nonzero history makes the later equality checks meaningful, since they tell kept state from
  // cleared state.
  EXPECT_NE(imaging[0], 0.0);

  // Wipe the designs to see ResetFilters write them again.
  for (int i = 0; i < p.mAntiImagingFilter.kNumSections; ++i)
  {
    p.mAntiImagingFilter.SetSection(i, DspOld::BiquadCoefficients{});
    p.mAntiAliasingFilter.SetSection(i, DspOld::BiquadCoefficients{});
  }
  // ResetFilters writes the designs again without calling Prepare (the count stays 1) and leaves
  // the histories as they were.
  p.ResetFilters();
  EXPECT_EQ(p.mPrepareCalls, 1);
  ExpectDesign(p.mAntiImagingFilter, 0.25);
  ExpectDesign(p.mAntiAliasingFilter, 0.25);
  EXPECT_EQ(History(p.mAntiImagingFilter), imaging);
  EXPECT_EQ(History(p.mAntiAliasingFilter), aliasing);

  p.SetOversampling(4);
  EXPECT_EQ(p.mPrepareCalls, 2);
  // Factor 4 gives 0.5 / 4 = 0.125.
  ExpectDesign(p.mAntiImagingFilter, 0.125);
  ExpectDesign(p.mAntiAliasingFilter, 0.125);
  EXPECT_EQ(History(p.mAntiImagingFilter), imaging);
  EXPECT_EQ(History(p.mAntiAliasingFilter), aliasing);

  p.SetMix(0.5);
  // SetMix calls no Prepare.
  EXPECT_EQ(p.mPrepareCalls, 2);
}

} // namespace
