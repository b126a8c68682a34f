/*
 * Tests the VCA160 compressor on interleaved stereo buffers, reading its detector and saturation
 * members directly as well as its getters. The helpers build a compressor in the order the strip's
 * reset uses and generate sines, constants and a fixed pseudo-random programme. The tests check
 * the default state and the control mappings, the detector time constants at the oversampled rate,
 * and the soft-knee static curve and its edge cases. They also cover a detector that reads only
 * the left side-chain sample, programme-dependent attack and release, and the oversampled path and
 * mix. Finally they confirm that long or split blocks, shared side-chain buffers and saturation
 * leave results bit-identical.
 */
#include "dsp/VCA160.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace {
// Serves both as the level a silent detector reports (minus this) and as a sample value to inject.
constexpr double kInf = std::numeric_limits<double>::infinity();

// As the channel-strip engine resets its compressor: rate, factor, then a cleared detector.
std::unique_ptr<VCA160> MakeCompressor(int rate, int factor, double ratioControl, double thresholdControl)
{
  auto compressor = std::make_unique<VCA160>();
  compressor->SetSampleRate(rate);
  compressor->SetOversampling(factor);
  // Cleared after the rate and factor are set, so the detector starts from silence whatever those
  // setters left in it.
  compressor->mDetector.mEnvelope = 0.0;
  compressor->SetRatio(ratioControl);
  compressor->SetThreshold(thresholdControl);
  return compressor;
}

// Frame i holds left at index 2i and right at 2i+1; both channels share one phase, so a negative
// amplitude gives an inverted copy.
std::vector<double> Sine(int nFrames, int rate, double freq, double leftAmp, double rightAmp)
{
  std::vector<double> frames(2 * nFrames);
  for (int i = 0; i < nFrames; ++i)
  {
    const double s = std::sin(2.0 * std::numbers::pi * freq * i / rate);
    frames[2 * i] = leftAmp * s;
    frames[2 * i + 1] = rightAmp * s;
  }
  return frames;
}

std::vector<double> Constant(int nFrames, double left, double right)
{
  std::vector<double> frames(2 * nFrames);
  for (int i = 0; i < nFrames; ++i)
  {
    frames[2 * i] = left;
    frames[2 * i + 1] = right;
  }
  return frames;
}

// A programme with large jumps both ways: bursts of noise at levels from -80 to +12 dB, steps,
// decays and stretches of silence. A fixed linear congruential generator keeps it identical on
// every platform.
std::vector<double> VariedProgramme(int nFrames, int rate)
{
  std::vector<double> frames(2 * nFrames);
  std::uint32_t state = 12345u;
  // The state advances once per call, and the top 24 of its 32 bits are divided by 2^24, giving a
  // value in [0, 1).
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0; // 0 .. 1
  };
  // A new amplitude every rate/50 frames, e.g. 960 frames at 48 kHz.
  const int segment = rate / 50;
  double amplitude = 0.0;
  for (int i = 0; i < nFrames; ++i)
  {
    if (i % segment == 0)
    {
      // A pick below 0.2 silences the segment; otherwise a second draw spreads the level evenly in
      // dB, e.g. 0.5 gives -34 dB, about 0.02 linear.
      const double pick = next();
      amplitude = pick < 0.2 ? 0.0 : std::pow(10.0, (-80.0 + 92.0 * next()) / 20.0);
    }
    // Only the left channel decays: by the end of a segment it has fallen to exp(-1/0.3), about
    // 0.036 of the start level, while the right stays steady.
    const double decay = std::exp(-static_cast<double>(i % segment) / (0.3 * segment));
    const double noise = 2.0 * next() - 1.0;
    frames[2 * i] = amplitude * decay * noise;
    // The right channel takes its own draw, so each frame uses two numbers from the sequence.
    frames[2 * i + 1] = amplitude * (2.0 * next() - 1.0);
  }
  return frames;
}

// Bit comparison also tells +0 from -0; any two NaNs count as equal whatever their payload.
bool SameBitsOrBothNaN(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(double)) == 0;
}

// One-pole coefficient for a time constant, e.g. 48000 Hz and 15 ms give exp(-1/720), about
// 0.99861; a longer time gives a value closer to 1.
double Coefficient(int rate, double seconds) { return std::exp(-1.0 / (rate * seconds)); }

TEST(Compressor, ConstructionState)
{
  VCA160 compressor;
  // Before any setter runs, the threshold reads +1 dB, the detector reports minus infinity from a
  // zero envelope, and both coefficients stay 0 until a rate is set.
  EXPECT_EQ(compressor.GetSampleRate(), 44100);
  EXPECT_EQ(compressor.GetOversampling(), 1);
  EXPECT_EQ(compressor.GetRatio(), 1.0);
  EXPECT_EQ(compressor.GetThresholdDb(), 1.0);
  EXPECT_EQ(compressor.GetMix(), 1.0);
  EXPECT_EQ(compressor.GetMinGain(), 1.0);
  EXPECT_EQ(compressor.GetCurrentGain(), 1.0);
  EXPECT_EQ(compressor.GetDetectorLevel(), -kInf);
  EXPECT_EQ(compressor.mDetector.mEnvelope, 0.0);
  EXPECT_EQ(compressor.mDetector.mSampleRate, 44100);
  EXPECT_EQ(compressor.mDetector.mAttackCoefficient, 0.0);
  EXPECT_EQ(compressor.mDetector.mReleaseCoefficient, 0.0);
  EXPECT_FALSE(compressor.GetSaturationEnabled());
  EXPECT_EQ(compressor.mSaturation.GetDriveAmount(), 0.0);
}

TEST(Compressor, ControlMapping)
{
  for (double n : {0.0, 0.25, 0.5, 0.75, 1.0})
  {
    VCA160 compressor;
    compressor.SetRatio(n);
    compressor.SetThreshold(n);
    // E.g. control 0.5 gives ratio 10.5 and threshold -30 dB; control 1 gives ratio 20 and -60 dB.
    EXPECT_DOUBLE_EQ(compressor.GetRatio(), 1.0 + 19.0 * n) << "control " << n;
    EXPECT_DOUBLE_EQ(compressor.GetThresholdDb(), -60.0 * n) << "control " << n;
  }

  // Attack and release follow the programme; their controls change nothing.
  auto compressor = MakeCompressor(48000, 2, 0.5, 0.5);
  // A copy, so the later comparison sees the coefficients as they were before the two setters.
  const EnvelopeFollower before = compressor->mDetector;
  compressor->SetAttack(0.9);
  compressor->SetRelease(0.1);
  EXPECT_EQ(compressor->mDetector.mAttackCoefficient, before.mAttackCoefficient);
  EXPECT_EQ(compressor->mDetector.mReleaseCoefficient, before.mReleaseCoefficient);
  EXPECT_DOUBLE_EQ(compressor->GetRatio(), 10.5);
  EXPECT_DOUBLE_EQ(compressor->GetThresholdDb(), -30.0);
}

TEST(Compressor, SampleRateSetsDetectorTimeConstantsAtTheOversampledRate)
{
  struct Case
  {
    int rate;
    int factor;
  };
  for (const Case c : {Case{44100, 1}, Case{48000, 2}, Case{22050, 4}, Case{96000, 1}, Case{16000, 6}})
  {
    auto compressor = MakeCompressor(c.rate, c.factor, 1.0, 1.0);
    // Programme-dependent times move the coefficients; a new rate restarts them at 15 and 400 ms.
    std::vector<double> frames = VariedProgramme(4000, c.rate);
    // Running a programme first moves the coefficients away from their rest values, so the
    // following SetSampleRate must reset them.
    compressor->ProcessFrames(frames.data(), 4000, frames.data());
    compressor->SetSampleRate(c.rate);

    // E.g. 16000 x6 runs the detector at 96000 Hz, giving an attack coefficient of exp(-1/1440).
    const int r = c.rate * c.factor;
    EXPECT_EQ(compressor->GetSampleRate(), c.rate);
    EXPECT_EQ(compressor->mDetector.mSampleRate, r) << c.rate << " x" << c.factor;
    EXPECT_DOUBLE_EQ(compressor->mDetector.mAttackCoefficient, Coefficient(r, 0.015)) << c.rate << " x" << c.factor;
    EXPECT_DOUBLE_EQ(compressor->mDetector.mReleaseCoefficient, Coefficient(r, 0.4)) << c.rate << " x" << c.factor;
    EXPECT_EQ(compressor->mSaturation.GetSampleRate(), r);
    // The saturation runs at the already oversampled rate, so it does no oversampling of its own.
    EXPECT_EQ(compressor->mSaturation.GetOversampling(), 1);
  }
}

TEST(Compressor, FactorBelowOneBecomesOne)
{
  for (int factor : {0, -3})
  {
    auto compressor = MakeCompressor(48000, 2, 1.0, 1.0);
    compressor->SetOversampling(factor);
    EXPECT_EQ(compressor->GetOversampling(), 1) << "factor " << factor;
    EXPECT_EQ(compressor->mDetector.mSampleRate, 48000) << "factor " << factor;
    EXPECT_EQ(compressor->mSaturation.GetSampleRate(), 48000) << "factor " << factor;
  }
}

TEST(Compressor, RatioOneGivesUnityGainAtEveryLevel)
{
  for (double amplitude : {0.0, 1e-6, 0.01, 0.1, 1.0, 4.0})
  {
    // Ratio control 0 gives ratio 1 and slope 0, so no gain change occurs even at amplitude 4,
    // where the detector reads about +18 dB; the output is therefore bit-identical to the input.
    auto compressor = MakeCompressor(44100, 1, 0.0, 1.0);
    const std::vector<double> input = Sine(4410, 44100, 97.0, amplitude, -amplitude);
    std::vector<double> frames = input;
    compressor->ProcessFrames(frames.data(), 4410, frames.data());
    EXPECT_EQ(frames, input) << "amplitude " << amplitude;
    EXPECT_EQ(compressor->GetMinGain(), 1.0) << "amplitude " << amplitude;
  }

  // Any mix of two equal signals is the signal again, to rounding.
  auto compressor = MakeCompressor(44100, 1, 0.0, 1.0);
  // 0.3 x + 0.7 x need not round to x exactly, hence the 1e-15 tolerance rather than equality.
  compressor->SetMix(0.3);
  const std::vector<double> input = Sine(2048, 44100, 440.0, 0.9, 0.5);
  std::vector<double> frames = input;
  compressor->ProcessFrames(frames.data(), 2048, frames.data());
  for (std::size_t i = 0; i < frames.size(); ++i)
    ASSERT_NEAR(frames[i], input[i], 1e-15) << "sample " << i;
}

TEST(Compressor, SteadyFullScaleSignalSettlesAtTheGainFloor)
{
  for (int factor : {1, 2})
  {
    auto compressor = MakeCompressor(48000, factor, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(compressor->GetThresholdDb(), -60.0);
    EXPECT_DOUBLE_EQ(compressor->GetRatio(), 20.0);
    std::vector<double> frames = Sine(24000, 48000, 1000.0, 1.0, 1.0);
    // Half a second of full scale first, so the detector has settled before the measured block.
    compressor->ProcessFrames(frames.data(), 24000, frames.data());

    const std::vector<double> input = Sine(4800, 48000, 1000.0, 1.0, 1.0);
    frames = input;
    compressor->ProcessFrames(frames.data(), 4800, frames.data());
    // The minimum gain stops at the floor even though the curve asks for far more reduction at
    // about 60 dB over the threshold.
    EXPECT_EQ(compressor->GetMinGain(), kVcaGainFloor) << "factor " << factor;
    EXPECT_EQ(compressor->GetCurrentGain(), 0.0316228) << "factor " << factor;
    if (factor == 1)
    {
      // At the base rate every sample is simply scaled by the floor, so products match bit for
      // bit.
      for (std::size_t i = 0; i < frames.size(); ++i)
        ASSERT_EQ(frames[i], input[i] * kVcaGainFloor) << "sample " << i;
    }
    else
    {
      double peak = 0.0;
      // Skips the first 480 frames of the block so the comparison starts after the low-pass
      // filters have settled.
      for (std::size_t i = 2 * 480; i < frames.size(); ++i)
        peak = std::max(peak, std::fabs(frames[i]));
      // The decimated samples miss the crest by up to half a base-rate sample of phase.
      EXPECT_NEAR(peak, kVcaGainFloor, 3e-3 * kVcaGainFloor);
    }
  }
}

TEST(Compressor, StaticCurveHasAContinuousSoftKnee)
{
  for (double threshold : {-60.0, -45.0, -30.0, -6.0, -0.5})
  {
    for (double slope : {0.05, 0.5, 0.95})
    {
      // E.g. a threshold of -30 dB gives a 3 dB knee from -31.5 to -28.5 dB; at slope 0.5 the
      // centre reduction is -0.5*3/8 = -0.1875 dB.
      const double width = -threshold / 10.0;
      const double low = threshold - width / 2.0;
      const double high = threshold + width / 2.0;
      EXPECT_NEAR(VCA160::GainReductionDb(threshold, threshold, slope), -slope * width / 8.0, 1e-12)
          << threshold << " dB, slope " << slope;
      // Both ends of the knee meet the straight lines.
      const double atHigh = (threshold - high) * slope;
      EXPECT_NEAR(VCA160::GainReductionDb(high - 1e-9, threshold, slope), atHigh, 1e-8);
      EXPECT_DOUBLE_EQ(VCA160::GainReductionDb(high, threshold, slope), atHigh);
      EXPECT_NEAR(VCA160::GainReductionDb(low + 1e-9, threshold, slope), 0.0, 1e-8);
      EXPECT_EQ(VCA160::GainReductionDb(low, threshold, slope), 0.0);
      EXPECT_EQ(VCA160::GainReductionDb(low - 20.0, threshold, slope), 0.0);
      EXPECT_DOUBLE_EQ(VCA160::GainReductionDb(high + 12.0, threshold, slope), (threshold - high - 12.0) * slope);
    }
  }
}

TEST(Compressor, StaticCurveEdges)
{
  struct Case
  {
    double level;
    double threshold;
    double slope;
    double expected;
  };
  // A threshold of 0 dB or higher gives zero or negative knee width, so the curve turns hard
  // there, e.g. level 3, threshold 1, slope 0.95 gives (1 - 3) * 0.95 = -1.9.
  const Case cases[] = {
      {-kInf, -60.0, 0.95, 0.0},  // silent detector
      {-kInf, -60.0, 0.0, 0.0},   // infinite distance times zero slope
      {-kInf, 0.0, 0.0, 0.0},
      {1.0, 0.0, 0.5, -0.5},      // threshold 0 dB: hard knee
      {0.0, 0.0, 0.5, 0.0},
      {-1.0, 0.0, 0.5, 0.0},
      {3.0, 1.0, 0.95, -1.9},     // above 0 dB the knee width is negative: hard
      {20.0, -60.0, 0.0, 0.0},    // ratio 1
  };
  for (const Case& c : cases)
  {
    const double gr = VCA160::GainReductionDb(c.level, c.threshold, c.slope);
    EXPECT_EQ(gr, c.expected) << "level " << c.level << ", threshold " << c.threshold << ", slope " << c.slope;
  }
}

TEST(Compressor, SteadyLevelAtTheKneeCentreGivesAnEighthOfTheKneeTimesSlope)
{
  // A constant left input x makes the detector settle at e = |2x|; choose L = T.
  struct Case
  {
    double thresholdControl;
    double ratioControl;
  };
  for (const Case c : {Case{0.5, 1.0}, Case{1.0, 0.5}, Case{0.25, 0.1}})
  {
    auto compressor = MakeCompressor(44100, 1, c.ratioControl, c.thresholdControl);
    const double threshold = compressor->GetThresholdDb();
    const double slope = 1.0 - 1.0 / compressor->GetRatio();
    // Since the detector settles at |2x|, this x makes it read exactly the threshold, i.e. the
    // knee centre.
    const double x = 0.5 * std::pow(10.0, threshold / 20.0);
    std::vector<double> frames = Constant(44100, x, x);
    compressor->ProcessFrames(frames.data(), 44100, frames.data());
    EXPECT_NEAR(compressor->GetDetectorLevel(), threshold, 1e-9);
    // E.g. threshold -30 dB with ratio 20: slope 0.95, knee 3 dB, reduction -0.35625 dB, gain
    // about 0.9598.
    const double expectedGain = std::pow(10.0, -slope * (-threshold / 10.0) / 8.0 / 20.0);
    EXPECT_NEAR(compressor->GetCurrentGain(), expectedGain, 1e-9) << "threshold " << threshold;
    // The last frame, after one second of settling; the right channel gets the same gain as the
    // left.
    EXPECT_NEAR(frames[2 * 44099] / x, expectedGain, 1e-9);
    EXPECT_NEAR(frames[2 * 44099 + 1] / x, expectedGain, 1e-9);
  }
}

TEST(Compressor, DetectorReadsTwiceTheLeftSidechainSample)
{
  struct Case
  {
    double left;
    double expectedDb;
  };
  // Twice the left sample in dB: 0.5 gives 1 and 0 dB, -0.05 gives -20 dB, 2.0 gives 4 and
  // 20*log10(4) dB.
  for (const Case c : {Case{0.5, 0.0}, Case{-0.05, -20.0}, Case{0.0005, -60.0}, Case{2.0, 12.0411998265592}})
  {
    // Ratio control 0 keeps the gain at unity, so only the detector reading is under test.
    auto compressor = MakeCompressor(48000, 1, 0.0, 0.0);
    std::vector<double> frames = Constant(48000, c.left, 0.0);
    compressor->ProcessFrames(frames.data(), 48000, frames.data());
    EXPECT_NEAR(compressor->GetDetectorLevel(), c.expectedDb, 1e-9) << "left " << c.left;
  }
}

TEST(Compressor, RightChannelAloneIsNotDetected)
{
  for (int factor : {1, 2})
  {
    auto compressor = MakeCompressor(48000, factor, 1.0, 1.0);
    const std::vector<double> input = Sine(9600, 48000, 200.0, 0.0, 1.0);
    std::vector<double> frames = input;
    compressor->ProcessFrames(frames.data(), 9600, frames.data());
    EXPECT_EQ(compressor->GetMinGain(), 1.0) << "factor " << factor;
    EXPECT_EQ(compressor->GetDetectorLevel(), -kInf) << "factor " << factor;
    EXPECT_EQ(compressor->mDetector.mEnvelope, 0.0) << "factor " << factor;
    // Bit equality is checked only at factor 1; at factor 2 the audio still passes the
    // oversampling filters.
    if (factor == 1)
    {
      EXPECT_EQ(frames, input);
    }
  }
}

TEST(Compressor, DetectorFollowsTheSidechainNotTheAudio)
{
  for (int factor : {1, 2})
  {
    const std::vector<double> input = VariedProgramme(12000, 48000);
    std::vector<double> aliased = input;
    std::vector<double> separate = input;
    const std::vector<double> sidechainCopy = input;
    std::vector<double> withSilentSidechain = input;
    const std::vector<double> silence(input.size(), 0.0);

    // a uses its own audio as side-chain, b a separate copy of it, c a silent side-chain, and
    // reference ratio 1 at the same threshold.
    auto a = MakeCompressor(48000, factor, 0.8, 0.7);
    auto b = MakeCompressor(48000, factor, 0.8, 0.7);
    auto c = MakeCompressor(48000, factor, 0.8, 0.7);
    auto reference = MakeCompressor(48000, factor, 0.0, 0.7);
    std::vector<double> uncompressed = input;
    a->ProcessFrames(aliased.data(), 12000, aliased.data());
    b->ProcessFrames(separate.data(), 12000, sidechainCopy.data());
    c->ProcessFrames(withSilentSidechain.data(), 12000, silence.data());
    reference->ProcessFrames(uncompressed.data(), 12000, uncompressed.data());

    EXPECT_EQ(aliased, separate) << "factor " << factor;
    EXPECT_LT(a->GetMinGain(), 0.5) << "factor " << factor;
    EXPECT_EQ(c->GetMinGain(), 1.0) << "factor " << factor;
    // With silence in the side-chain, c never reduces gain, so it must match the ratio-1 path
    // through the same filters.
    EXPECT_EQ(withSilentSidechain, uncompressed) << "factor " << factor;
  }
}

// The side-chain may be the audio buffer itself or a separate one, block by block; a shared buffer
// (which takes a shorter path) must give exactly what a separate copy of it gives, also after
// blocks with another side-chain (the side-chain filter's history then differs from the audio's)
// and after a block with an infinite sample (both filters restart from silence). Which NaN an
// operation on two NaNs returns is the compiler's choice of operand order, so any NaN matches.
TEST(Compressor, SharedSidechainBufferGivesTheBitsOfASeparateCopy)
{
  constexpr int kBlock = 300;
  constexpr int kBlocks = 12;
  for (int factor : {1, 2, 3})
  {
    // Twelve blocks of 300 frames at each of factors 1, 2 and 3.
    const std::vector<double> programme = VariedProgramme(kBlock * kBlocks, 48000);
    auto shared = MakeCompressor(48000, factor, 0.8, 0.6);
    auto separate = MakeCompressor(48000, factor, 0.8, 0.6);
    shared->SetMix(0.7);
    separate->SetMix(0.7);
    for (int block = 0; block < kBlocks; ++block)
    {
      std::vector<double> a(programme.begin() + 2 * kBlock * block, programme.begin() + 2 * kBlock * (block + 1));
      if (block == 7)
        a[2 * 100] = kInf;
      std::vector<double> b = a;
      // Blocks 1, 5 and 9 use a half-scale side-chain, so the shared path resumes afterwards with
      // side-chain history that differs from the audio's.
      const bool otherSidechain = block % 4 == 1;
      std::vector<double> sidechain = a;
      if (otherSidechain)
        for (double& sample : sidechain)
          sample *= 0.5;
      shared->ProcessFrames(a.data(), kBlock, otherSidechain ? sidechain.data() : a.data());
      separate->ProcessFrames(b.data(), kBlock, sidechain.data());
      for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_TRUE(SameBitsOrBothNaN(a[i], b[i])) << "factor " << factor << " block " << block << " sample " << i;
      // Internal state must match too, so later blocks start from the same point.
      ASSERT_EQ(shared->GetMinGain(), separate->GetMinGain());
      ASSERT_EQ(shared->mDetector.mEnvelope, separate->mDetector.mEnvelope);
      ASSERT_TRUE(SameBitsOrBothNaN(shared->GetCurrentGain(), separate->GetCurrentGain()));
      ASSERT_TRUE(SameBitsOrBothNaN(shared->GetDetectorLevel(), separate->GetDetectorLevel()));
    }
  }
}

TEST(Compressor, ProgrammeDependentTimes)
{
  struct Case
  {
    double excessDb;
    double attackMs;
    double tolerance;
  };
  // Up to about 10 dB over the threshold the attack stays at 15 ms; above that it shortens, e.g.
  // 5.92 ms at 20 dB, and reaches its 3 ms limit near 34.86 dB.
  const Case attacks[] = {
      {0.5, 15.0, 0.0}, {5.0, 15.0, 0.0}, {9.9, 15.0, 0.0}, {10.1, 14.73, 0.005},
      {20.0, 5.92, 0.005}, {34.86, 3.0, 0.001}, {40.0, 3.0, 0.0}, {200.0, 3.0, 0.0},
  };
  for (const Case& c : attacks)
    EXPECT_NEAR(VCA160::ProgrammeAttackMs(c.excessDb), c.attackMs, c.tolerance) << c.excessDb << " dB";

  // Release is 8 ms per dB below the threshold, e.g. 80 ms at -10 dB, held at 8 ms from -1 dB
  // upward and at 400 ms from -50 dB down to minus infinity.
  const Case releases[] = {
      {0.0, 8.0, 0.0}, {-0.5, 8.0, 0.0}, {-1.0, 8.0, 0.0}, {-10.0, 80.0, 0.0},
      {-49.0, 392.0, 0.0}, {-50.0, 400.0, 0.0}, {-90.0, 400.0, 0.0}, {-kInf, 400.0, 0.0},
  };
  for (const Case& c : releases)
    EXPECT_NEAR(VCA160::ProgrammeReleaseMs(c.excessDb), c.attackMs, c.tolerance) << c.excessDb << " dB";
}

TEST(Compressor, AttackAndReleaseStayWithinTheirLimitsForAnySignal)
{
  for (int factor : {1, 2})
  {
    const int rate = 44100 * factor;
    // Threshold control 0.5 (-30 dB) lets the programme's -80 to +12 dB range sit both well under
    // and well over the threshold.
    auto compressor = MakeCompressor(44100, factor, 1.0, 0.5);
    // A shorter time gives a smaller coefficient, so the fastest limit is the lower bound and the
    // slowest the upper.
    const double fastestAttack = Coefficient(rate, 0.003);
    const double slowestAttack = Coefficient(rate, 0.015);
    const double fastestRelease = Coefficient(rate, 0.008);
    const double slowestRelease = Coefficient(rate, 0.4);
    const double tolerance = 1e-12;

    std::vector<double> frames = VariedProgramme(44100, 44100);
    double minAttack = 1.0, maxAttack = 0.0, minRelease = 1.0, maxRelease = 0.0;
    for (int i = 0; i < 44100; ++i)
    {
      // One frame per call, so the coefficients can be checked after every frame.
      compressor->ProcessFrames(frames.data() + 2 * i, 1, frames.data() + 2 * i);
      const EnvelopeFollower& d = compressor->mDetector;
      ASSERT_GE(d.mAttackCoefficient, fastestAttack - tolerance) << "frame " << i;
      ASSERT_LE(d.mAttackCoefficient, slowestAttack + tolerance) << "frame " << i;
      ASSERT_GE(d.mReleaseCoefficient, fastestRelease - tolerance) << "frame " << i;
      ASSERT_LE(d.mReleaseCoefficient, slowestRelease + tolerance) << "frame " << i;
      minAttack = std::min(minAttack, d.mAttackCoefficient);
      maxAttack = std::max(maxAttack, d.mAttackCoefficient);
      minRelease = std::min(minRelease, d.mReleaseCoefficient);
      maxRelease = std::max(maxRelease, d.mReleaseCoefficient);
    }
    // The programme drives both times to both of their limits.
    EXPECT_NEAR(minAttack, fastestAttack, tolerance) << "factor " << factor;
    EXPECT_NEAR(maxAttack, slowestAttack, tolerance) << "factor " << factor;
    EXPECT_NEAR(minRelease, fastestRelease, tolerance) << "factor " << factor;
    EXPECT_NEAR(maxRelease, slowestRelease, tolerance) << "factor " << factor;
  }
}

TEST(Compressor, EmptyBlockReportsUnityMinimumAndTouchesNothing)
{
  for (int factor : {1, 2})
  {
    auto compressor = MakeCompressor(48000, factor, 1.0, 1.0);
    std::vector<double> frames = Sine(4800, 48000, 100.0, 1.0, 1.0);
    compressor->ProcessFrames(frames.data(), 4800, frames.data());
    ASSERT_LT(compressor->GetMinGain(), 1.0);
    const double level = compressor->GetDetectorLevel();
    const EnvelopeFollower detector = compressor->mDetector;

    double untouched[2] = {0.25, -0.75};
    // A zero-frame call resets the reported minimum and current gains to 1 but keeps the detector,
    // and writes nothing to the buffer.
    compressor->ProcessFrames(untouched, 0, untouched);
    EXPECT_EQ(compressor->GetMinGain(), 1.0) << "factor " << factor;
    EXPECT_EQ(compressor->GetCurrentGain(), 1.0) << "factor " << factor;
    EXPECT_EQ(compressor->GetDetectorLevel(), level) << "factor " << factor;
    EXPECT_EQ(compressor->mDetector.mEnvelope, detector.mEnvelope) << "factor " << factor;
    EXPECT_EQ(untouched[0], 0.25);
    EXPECT_EQ(untouched[1], -0.75);
  }
}

TEST(Compressor, MinimumGainRestartsWithEveryBlock)
{
  auto compressor = MakeCompressor(48000, 2, 1.0, 0.5);
  std::vector<double> loud = Sine(4800, 48000, 100.0, 1.0, 1.0);
  compressor->ProcessFrames(loud.data(), 4800, loud.data());
  const double loudMin = compressor->GetMinGain();
  ASSERT_LT(loudMin, 0.1);
  // After 4 s of silence the 400 ms release has brought the gain back; the next block reports
  // only its own frames.
  std::vector<double> silence(2 * 4800, 0.0);
  // 40 blocks of 4800 frames at 48 kHz make 4 seconds of silence.
  for (int i = 0; i < 40; ++i)
    compressor->ProcessFrames(silence.data(), 4800, silence.data());
  EXPECT_GT(compressor->GetMinGain(), 0.999);
}

// Mix 0 still passes the signal through the oversampling path, so the dry output must equal this
// reference rebuilt by hand.
TEST(Compressor, TwiceOversampledMixZeroIsTheInputThroughBothLowPasses)
{
  auto compressor = MakeCompressor(48000, 2, 1.0, 1.0);
  compressor->SetMix(0.0);
  const std::vector<double> input = VariedProgramme(3000, 48000);
  std::vector<double> frames = input;
  compressor->ProcessFrames(frames.data(), 3000, frames.data());

  DspOld::ButterLowPass<9, 2> antiImaging;
  DspOld::ButterLowPass<9, 2> antiAliasing;
  antiImaging.Setup(0.25);
  antiAliasing.Setup(0.25);
  std::vector<double> up(4 * 3000);
  // Each input frame is repeated twice at the doubled rate, not filled with zeros.
  for (int i = 0; i < 3000; ++i)
    for (int k = 0; k < 2; ++k)
    {
      up[4 * i + 2 * k] = input[2 * i];
      up[4 * i + 2 * k + 1] = input[2 * i + 1];
    }
  antiImaging.Process(up.data(), 6000);
  antiAliasing.Process(up.data(), 6000);
  for (int i = 0; i < 3000; ++i)
  {
    // Decimation keeps the first frame of each oversampled pair.
    ASSERT_EQ(frames[2 * i], up[4 * i]) << "frame " << i;
    ASSERT_EQ(frames[2 * i + 1], up[4 * i + 1]) << "frame " << i;
  }
}

TEST(Compressor, TwiceOversampledPassbandKeepsLevelAndCompresses)
{
  struct Case
  {
    double ratioControl;
    double amplitude;
    double expectedPeak;
  };
  // Ratio 1: the low-passes leave a 200 Hz tone at its level. Ratio 20 at -60 dB: the floor.
  for (const Case c : {Case{0.0, 0.5, 0.5}, Case{1.0, 0.5, 0.5 * kVcaGainFloor}})
  {
    auto compressor = MakeCompressor(48000, 2, c.ratioControl, 1.0);
    std::vector<double> frames = Sine(48000, 48000, 200.0, c.amplitude, c.amplitude);
    compressor->ProcessFrames(frames.data(), 48000, frames.data());
    double peakLeft = 0.0, peakRight = 0.0;
    // Peaks are taken over the second half second only, after the filters and detector have
    // settled.
    for (int i = 24000; i < 48000; ++i)
    {
      peakLeft = std::max(peakLeft, std::fabs(frames[2 * i]));
      peakRight = std::max(peakRight, std::fabs(frames[2 * i + 1]));
    }
    EXPECT_NEAR(peakLeft, c.expectedPeak, 2e-4 * c.expectedPeak) << "ratio control " << c.ratioControl;
    EXPECT_NEAR(peakRight, c.expectedPeak, 2e-4 * c.expectedPeak) << "ratio control " << c.ratioControl;
  }
}

TEST(Compressor, MixBlendsCompressedAndDrySignal)
{
  for (double mix : {0.0, 0.25, 0.5, 1.0})
  {
    auto compressor = MakeCompressor(48000, 1, 1.0, 1.0);
    compressor->SetMix(mix);
    std::vector<double> settle = Sine(24000, 48000, 1000.0, 1.0, 1.0);
    compressor->ProcessFrames(settle.data(), 24000, settle.data());
    const std::vector<double> input = Sine(480, 48000, 1000.0, 1.0, 0.5);
    std::vector<double> frames = input;
    compressor->ProcessFrames(frames.data(), 480, frames.data());
    // The right channel at 0.5 gets the same gain as the left because detection reads only the
    // left; e.g. mix 0.25 gives a factor of 0.25 * floor + 0.75.
    for (std::size_t i = 0; i < frames.size(); ++i)
      ASSERT_NEAR(frames[i], input[i] * (kVcaGainFloor * mix + (1.0 - mix)), 1e-15) << "mix " << mix;
  }
}

TEST(Compressor, LongBlocksAreSlicedWithTheResultOfOneCall)
{
  struct Case
  {
    int rate;
    int factor;
    int nFrames;
    int chunk;
  };
  // 40,000 and 49,152 oversampled frames: beyond the 32,768 the work buffers hold.
  for (const Case c : {Case{48000, 2, 20000, 777}, Case{16000, 6, 8192, 1000}, Case{44100, 1, 40000, 4096}})
  {
    auto whole = MakeCompressor(c.rate, c.factor, 0.6, 0.5);
    auto chunked = MakeCompressor(c.rate, c.factor, 0.6, 0.5);
    std::vector<double> a = VariedProgramme(c.nFrames, c.rate);
    std::vector<double> b = a;
    whole->ProcessFrames(a.data(), c.nFrames, a.data());
    double chunkedMin = 1.0;
    for (int done = 0; done < c.nFrames; done += c.chunk)
    {
      const int n = std::min(c.chunk, c.nFrames - done);
      chunked->ProcessFrames(b.data() + 2 * done, n, b.data() + 2 * done);
      // GetMinGain covers only the last call, so the chunks' minima are combined here to compare
      // with one whole call.
      chunkedMin = std::min(chunkedMin, chunked->GetMinGain());
    }
    EXPECT_EQ(a, b) << c.rate << " x" << c.factor;
    EXPECT_LT(chunkedMin, 0.5);
    EXPECT_EQ(whole->GetMinGain(), chunkedMin) << c.rate << " x" << c.factor;
    EXPECT_EQ(whole->GetDetectorLevel(), chunked->GetDetectorLevel());
    EXPECT_EQ(whole->GetCurrentGain(), chunked->GetCurrentGain());
    EXPECT_EQ(whole->mDetector.mEnvelope, chunked->mDetector.mEnvelope);
  }
}

TEST(Compressor, FullCapacityBlockFitsInOneCall)
{
  auto whole = MakeCompressor(44100, 2, 0.6, 0.5);
  auto halves = MakeCompressor(44100, 2, 0.6, 0.5);
  // 16384 frames at x2 is exactly 32768 oversampled frames, so the whole block is processed in one
  // pass.
  std::vector<double> a = VariedProgramme(16384, 44100);
  std::vector<double> b = a;
  whole->ProcessFrames(a.data(), 16384, a.data());
  halves->ProcessFrames(b.data(), 8192, b.data());
  halves->ProcessFrames(b.data() + 2 * 8192, 8192, b.data() + 2 * 8192);
  EXPECT_EQ(a, b);
}

TEST(Compressor, SaturationSettersReachTheEmbeddedStage)
{
  VCA160 compressor;
  compressor.SetSaturationAmount(0.5);
  // An amount of 0.5 sets the stage gain to 9 dB.
  EXPECT_DOUBLE_EQ(compressor.mSaturation.GetStageGainDb(), 9.0);
  compressor.SetNoiseEnabled(false);
  EXPECT_FALSE(compressor.mSaturation.mNoiseEnabled);
  compressor.SetHarmonicsEnabled(true);
  EXPECT_TRUE(compressor.mSaturation.mHarmonicsEnabled);
  compressor.SetSaturationEnabled(true);
  EXPECT_TRUE(compressor.GetSaturationEnabled());
  compressor.SetSpareFlag(true);
  EXPECT_TRUE(compressor.GetSpareFlag());
}

TEST(Compressor, SaturationDoesNotChangeWhatTheDetectorSees)
{
  // With one buffer as audio and side-chain the detector must see the compressor's input, also
  // when the saturation colours the audio first.
  for (int factor : {1, 2})
  {
    auto plain = MakeCompressor(48000, factor, 0.8, 0.6);
    auto saturated = MakeCompressor(48000, factor, 0.8, 0.6);
    // Noise is switched off here.
    saturated->SetNoiseEnabled(false);
    saturated->SetSaturationAmount(1.0);
    saturated->SetSaturationEnabled(true);
    std::vector<double> a = Sine(4800, 48000, 150.0, 0.8, 0.8);
    std::vector<double> b = a;
    for (int i = 0; i < 4800; i += 480)
    {
      plain->ProcessFrames(a.data() + 2 * i, 480, a.data() + 2 * i);
      saturated->ProcessFrames(b.data() + 2 * i, 480, b.data() + 2 * i);
      ASSERT_EQ(plain->GetDetectorLevel(), saturated->GetDetectorLevel()) << "factor " << factor << ", frame " << i;
      ASSERT_EQ(plain->GetMinGain(), saturated->GetMinGain()) << "factor " << factor << ", frame " << i;
    }
    // The saturation must still have changed the audio, otherwise the equal detector readings
    // would prove nothing.
    EXPECT_NE(a, b) << "factor " << factor;
  }
}

} // namespace
