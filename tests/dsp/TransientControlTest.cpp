/*
 * Gives TransientControl the set-up that SetUpLikeEngine applies, feeds it plucked stereo notes,
 * and checks the gain it applies against the ratio of its fast and slow envelopes. The tests set
 * and read the followers' fields, the limits and the amount directly. They rely on SetOversampling
 * resetting the envelopes and fast attacks while leaving the slow attacks and releases to the
 * caller.
 */
#include "dsp/TransientControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

namespace {
// exp(12 ln 10 / 20) is the amplitude ratio of +12 dB, about 3.981; its inverse, about 0.2512, is
// -12 dB.
const double kPlus12Db = std::exp(1.3815510557964);
const double kMinus12Db = std::exp(-1.3815510557964);

// The per-sample coefficient that leaves a one-pole follower 1% of a step after ms milliseconds.
// For example, at 48 kHz and 1 ms the step spans 48 samples, giving 0.01^(1/48), about 0.9085.
double Coefficient99(int rate, double ms) { return std::pow(0.01, 1.0 / (rate * ms * 0.001)); }

// The set-up the channel-strip engine gives its transient shaper after every reset: factor 1,
// 10 ms releases, 100 ms slow attacks, a 52 Hz detector, amount 0.2 and +/-12 dB limits.
void SetUpLikeEngine(TransientControl& shaper, int rate)
{
  shaper.SetSampleRate(rate);
  // This must come before the coefficients below, since SetOversampling resets the followers and
  // rewrites their fast attacks. The loops then read each follower's own mSampleRate, which this
  // call has just set.
  shaper.SetOversampling(1);
  for (EnvelopeFollower* follower : {&shaper.mFastLeft, &shaper.mSlowLeft, &shaper.mFastRight, &shaper.mSlowRight})
    follower->mReleaseCoefficient = Coefficient99(follower->mSampleRate, 10.0);
  for (EnvelopeFollower* follower : {&shaper.mSlowLeft, &shaper.mSlowRight})
    follower->mAttackCoefficient = Coefficient99(follower->mSampleRate, 100.0);
  shaper.mDetectorFreq = 52.0;
  // The detector filters are designed from mDetectorFreq, so this call must follow the assignment
  // above.
  shaper.DesignDetectorFilters();
  shaper.mAmount = 0.2;
  shaper.mMaxGain = kPlus12Db;
  shaper.mMinGainLimit = kMinus12Db;
}

// Notes that start abruptly and decay: a bass-like test signal with clear transients.
std::vector<double> PluckedNotes(int nFrames, int rate, double leftFreq, double rightFreq)
{
  std::vector<double> frames(2 * nFrames);
  // Each note lasts an eighth of a second, and t restarts at 0 for the next note. So every note
  // begins at full envelope, and exp(-1.5), about 0.22, of it remains at the note's end.
  const int noteLength = rate / 8;
  for (int i = 0; i < nFrames; ++i)
  {
    const double t = static_cast<double>(i % noteLength) / rate;
    const double decay = std::exp(-t * 12.0);
    frames[2 * i] = 0.8 * decay * std::sin(2.0 * std::numbers::pi * leftFreq * t);
    frames[2 * i + 1] = 0.5 * decay * std::sin(2.0 * std::numbers::pi * rightFreq * t);
  }
  return frames;
}

std::unique_ptr<TransientControl> MakeEngineShaper(int rate = 44100)
{
  auto shaper = std::make_unique<TransientControl>();
  SetUpLikeEngine(*shaper, rate);
  return shaper;
}

TEST(TransientControl, PrepareResetsEnvelopesAndSetsFastAttacksForTheOversampledRate)
{
  struct Case
  {
    int rate;
    int factor;
  };
  for (const Case c : {Case{44100, 1}, Case{48000, 1}, Case{48000, 2}, Case{22050, 4}})
  {
    auto shaper = MakeEngineShaper(c.rate);
    std::vector<double> frames = PluckedNotes(512, c.rate, 80.0, 120.0);
    // Processing first leaves the envelopes non-zero, so the zero check below shows that
    // SetOversampling cleared them.
    shaper->ProcessFrames(frames.data(), 512);
    shaper->SetOversampling(c.factor);
    // For example, 22050 x 4 gives followers at 88200 Hz.
    const int oversampled = c.rate * c.factor;
    for (const EnvelopeFollower* follower : {&shaper->mFastLeft, &shaper->mSlowLeft, &shaper->mFastRight, &shaper->mSlowRight})
    {
      EXPECT_EQ(follower->mEnvelope, 0.0) << c.rate << " x" << c.factor;
      EXPECT_EQ(follower->mSampleRate, oversampled) << c.rate << " x" << c.factor;
    }
    EXPECT_DOUBLE_EQ(shaper->mFastLeft.mAttackCoefficient, Coefficient99(oversampled, 1.0));
    EXPECT_DOUBLE_EQ(shaper->mFastRight.mAttackCoefficient, Coefficient99(oversampled, 1.0));
    // The slow attacks and the releases belong to the owner and survive.
    EXPECT_DOUBLE_EQ(shaper->mSlowLeft.mAttackCoefficient, Coefficient99(c.rate, 100.0));
    EXPECT_DOUBLE_EQ(shaper->mFastRight.mReleaseCoefficient, Coefficient99(c.rate, 10.0));
  }
}

TEST(TransientControl, FastFollowerCovers99PercentOfAStepInOneMillisecond)
{
  auto shaper = MakeEngineShaper(48000);
  // Stepping a copy leaves the shaper untouched. From the reset envelope of 0, 48 steps at 48 kHz
  // make 1 ms.
  EnvelopeFollower fast = shaper->mFastLeft;
  for (int i = 0; i < 48; ++i)
    fast.Step(1.0);
  EXPECT_NEAR(fast.mEnvelope, 0.99, 1e-12);
}

TEST(TransientControl, SilenceStaysSilentWithUnityRatio)
{
  auto shaper = MakeEngineShaper();
  std::vector<double> frames(2 * 1024, 0.0);
  shaper->ProcessFrames(frames.data(), 1024);
  for (double sample : frames)
    EXPECT_EQ(sample, 0.0);
  EXPECT_EQ(shaper->mFastLeft.mEnvelope, 0.0);
  EXPECT_EQ(shaper->mSlowRight.mEnvelope, 0.0);
}

TEST(TransientControl, RatioIsOneWhileEitherEnvelopeIsZero)
{
  // A slow follower frozen at 0 keeps r at 1, so even a large amount leaves the gain at 1.
  auto shaper = MakeEngineShaper();
  // A coefficient of 1 keeps the slow envelope at its reset value of 0 on every step.
  shaper->mSlowLeft.mAttackCoefficient = 1.0;
  shaper->mSlowRight.mAttackCoefficient = 1.0;
  shaper->mAmount = 5.0;
  // An output gain of 0.5 makes the check exact: any gain other than 1 coming from the ratio would
  // move samples off input * 0.5.
  shaper->mTransientOutGain = 0.5;
  const std::vector<double> input = PluckedNotes(2048, 44100, 70.0, 200.0);
  std::vector<double> frames = input;
  shaper->ProcessFrames(frames.data(), 2048);
  for (std::size_t i = 0; i < frames.size(); ++i)
    ASSERT_EQ(frames[i], input[i] * 0.5) << "sample " << i;
}

TEST(TransientControl, ZeroAmountGivesInputTimesOutputGainWhenLimitsEncloseOne)
{
  struct Case
  {
    double minLimit;
    double maxLimit;
    double outGain;
  };
  // With amount 0, the gain 1 - (1 - r) * 0 is 1 whatever r is. The second case puts both limits
  // exactly at 1.
  for (const Case c : {Case{kMinus12Db, kPlus12Db, 1.0}, Case{1.0, 1.0, 0.7079458}, Case{0.0, 10.0, 2.0}})
  {
    auto shaper = MakeEngineShaper();
    shaper->mAmount = 0.0;
    shaper->mMinGainLimit = c.minLimit;
    shaper->mMaxGain = c.maxLimit;
    shaper->mTransientOutGain = c.outGain;
    const std::vector<double> input = PluckedNotes(4096, 44100, 55.0, 110.0);
    std::vector<double> frames = input;
    shaper->ProcessFrames(frames.data(), 4096);
    for (std::size_t i = 0; i < frames.size(); ++i)
      ASSERT_EQ(frames[i], input[i] * c.outGain) << "sample " << i << ", out gain " << c.outGain;
  }
}

// From envelopes at 0 the first non-zero detector sample a gives fast = (1 - qf) a and
// slow = (1 - qs) a, so r = (1 - qf) / (1 - qs): about 95.0 for 1 ms against 100 ms at 44.1 kHz.
TEST(TransientControl, FirstSampleRatioFollowsTheAttackCoefficients)
{
  const double expectedRatio =
      (1.0 - Coefficient99(44100, 1.0)) / (1.0 - Coefficient99(44100, 100.0));
  EXPECT_NEAR(expectedRatio, 95.0, 0.05);

  struct Case
  {
    double amount;
    double minLimit;
    double maxLimit;
    double expectedGain;
  };
  // Limits of plus and minus 1e9 leave the gain unclamped. In the last case the raw 19.8 exceeds
  // about 3.98, so the upper limit is what comes out.
  const Case cases[] = {
      {1.0, -1e9, 1e9, expectedRatio},                         // gain = r
      {0.2, -1e9, 1e9, 1.0 - (1.0 - expectedRatio) * 0.2},     // raw gain, about 19.8
      {0.2, kMinus12Db, kPlus12Db, kPlus12Db},                 // clamped to +12 dB
  };
  for (const Case& c : cases)
  {
    auto shaper = MakeEngineShaper();
    shaper->mAmount = c.amount;
    shaper->mMinGainLimit = c.minLimit;
    shaper->mMaxGain = c.maxLimit;
    double frame[2] = {0.25, 0.0};
    shaper->ProcessFrames(frame, 1);
    EXPECT_NEAR(frame[0] / 0.25, c.expectedGain, 1e-9 * c.expectedGain) << "amount " << c.amount;
    EXPECT_EQ(frame[1], 0.0);
  }
  EXPECT_NEAR(1.0 - (1.0 - expectedRatio) * 0.2, 19.8, 0.01);
}

TEST(TransientControl, RatioHoldsWhileDetectorOutputIsZeroAndReleasesAreShared)
{
  auto shaper = MakeEngineShaper();
  shaper->mAmount = 1.0; // gain = r
  shaper->mMinGainLimit = -1e9;
  shaper->mMaxGain = 1e9;
  std::vector<double> burst = PluckedNotes(300, 44100, 90.0, 90.0);
  shaper->ProcessFrames(burst.data(), 300);
  const double lastRatio = shaper->mFastLeft.mEnvelope / shaper->mSlowLeft.mEnvelope;
  // The burst must leave the fast and slow envelopes apart; otherwise a held ratio could not be
  // told from a ratio of 1.
  ASSERT_GT(std::fabs(lastRatio - 1.0), 0.01);

  // A detector whose output is exactly zero; the envelopes only decay from here on.
  DspOld::BiquadCoefficients mute;
  mute.mB0 = 0.0;
  // Only the left detector is muted. The right channel of frames is zero-initialised and stays
  // silent.
  shaper->mDetectorFilterLeft.SetSection(0, mute);
  std::vector<double> frames(2 * 400);
  for (int i = 0; i < 400; ++i)
    frames[2 * i] = 0.5;
  shaper->ProcessFrames(frames.data(), 400);
  // Decaying from here on by the shared release, fast / slow keeps lastRatio. A slow envelope
  // above 0 keeps that ratio from becoming 0 / 0.
  ASSERT_GT(shaper->mSlowLeft.mEnvelope, 0.0);
  for (int i = 0; i < 400; ++i)
    ASSERT_NEAR(frames[2 * i] / 0.5, lastRatio, 1e-12 * lastRatio) << "frame " << i;
}

TEST(TransientControl, GainNeverLeavesItsLimits)
{
  for (double amount : {-3.0, 0.2, 1.0, 5.0})
  {
    auto shaper = MakeEngineShaper();
    shaper->mAmount = amount;
    const std::vector<double> input = PluckedNotes(8192, 44100, 41.0, 300.0);
    std::vector<double> frames = input;
    shaper->ProcessFrames(frames.data(), 8192);
    bool reachedUpper = false;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
      // Near zero, frames[i] / input[i] is dominated by rounding rather than by the gain.
      if (std::fabs(input[i]) < 1e-6)
        continue;
      const double gain = frames[i] / input[i];
      ASSERT_GE(gain, kMinus12Db * (1.0 - 1e-12)) << "amount " << amount << ", sample " << i;
      ASSERT_LE(gain, kPlus12Db * (1.0 + 1e-12)) << "amount " << amount << ", sample " << i;
      reachedUpper = reachedUpper || gain > kPlus12Db * (1.0 - 1e-12);
    }
    // Negative amounts are checked only against the limits; positive amounts must also reach the
    // upper limit at least once.
    if (amount > 0.0)
    {
      EXPECT_TRUE(reachedUpper) << "amount " << amount;
    }
  }
}

TEST(TransientControl, ReversedLimitsGiveTheLowerLimit)
{
  auto shaper = MakeEngineShaper();
  // The amount stays 0.2 from the engine set-up. Every sample coming out exactly doubled shows
  // that the lower limit wins when the two limits cross.
  shaper->mMinGainLimit = 2.0;
  shaper->mMaxGain = 0.5;
  const std::vector<double> input = PluckedNotes(1024, 44100, 60.0, 60.0);
  std::vector<double> frames = input;
  shaper->ProcessFrames(frames.data(), 1024);
  for (std::size_t i = 0; i < frames.size(); ++i)
    ASSERT_EQ(frames[i], input[i] * 2.0) << "sample " << i;
}

TEST(TransientControl, ChannelsAreIndependent)
{
  const std::vector<double> both = PluckedNotes(4096, 44100, 50.0, 130.0);
  std::vector<double> rightOnly = both;
  std::vector<double> leftOnly = both;
  for (std::size_t i = 0; i < both.size(); i += 2)
  {
    rightOnly[i] = 0.0;
    leftOnly[i + 1] = 0.0;
  }

  auto shaperBoth = MakeEngineShaper();
  auto shaperRight = MakeEngineShaper();
  auto shaperLeft = MakeEngineShaper();
  std::vector<double> outBoth = both;
  shaperBoth->ProcessFrames(outBoth.data(), 4096);
  shaperRight->ProcessFrames(rightOnly.data(), 4096);
  shaperLeft->ProcessFrames(leftOnly.data(), 4096);
  // Exact equality shows that each channel's gain depends only on that channel, since zeroing the
  // other channel changes nothing.
  for (std::size_t i = 0; i < both.size(); i += 2)
  {
    ASSERT_EQ(outBoth[i], leftOnly[i]) << "left, frame " << i / 2;
    ASSERT_EQ(outBoth[i + 1], rightOnly[i + 1]) << "right, frame " << i / 2;
  }
}

TEST(TransientControl, ConstructedLimitsSilenceTheOutput)
{
  auto shaper = std::make_unique<TransientControl>();
  // Without SetUpLikeEngine the shaper keeps its constructed amount and limits, under which every
  // output sample is 0.
  shaper->SetSampleRate(44100);
  shaper->SetOversampling(1);
  std::vector<double> frames = PluckedNotes(1024, 44100, 80.0, 80.0);
  shaper->ProcessFrames(frames.data(), 1024);
  for (double sample : frames)
    ASSERT_EQ(sample, 0.0);
}

TEST(TransientControl, BlockSizeDoesNotChangeTheOutput)
{
  auto whole = MakeEngineShaper();
  auto sliced = MakeEngineShaper();
  std::vector<double> a = PluckedNotes(5000, 44100, 45.0, 95.0);
  std::vector<double> b = a;
  whole->ProcessFrames(a.data(), 5000);
  int done = 0;
  // 1 + 7 + 512 + 1000 + 3480 = 5000, so the slices, including a one-frame slice, cover the same
  // frames as the single call.
  for (int length : {1, 7, 512, 1000, 3480})
  {
    sliced->ProcessFrames(b.data() + 2 * done, length);
    done += length;
  }
  ASSERT_EQ(done, 5000);
  EXPECT_EQ(a, b);
}

} // namespace
