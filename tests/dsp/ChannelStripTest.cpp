// The engine's settings, smoothing and reset: what the setters store, what Reset designs and
// leaves alone, when a smoothed value steps, and the drive stage's start-up mute.

#include "dsp/ChannelStrip.h"
#include "dsp/FastShelf.h"
#include "tests/dsp/ChannelStripTestAccess.h"
#include "tests/dsp/ChannelStripTestSupport.h"
#include "tests/dsp/filters/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Access = ChannelStripTestAccess;
using StripTest::SameBits;

// Every section of two filters has bit-identical coefficients.
template <typename Filter>
bool SameDesign(const Filter& a, const Filter& b)
{
  for (int i = 0; i < Filter::kNumSections; ++i)
  {
    const DspOld::BiquadCoefficients& x = a.GetSection(i);
    const DspOld::BiquadCoefficients& y = b.GetSection(i);
    if (!SameBits(x.mA1, y.mA1) || !SameBits(x.mA2, y.mA2) || !SameBits(x.mB0, y.mB0) || !SameBits(x.mB1, y.mB1) ||
        !SameBits(x.mB2, y.mB2))
      return false;
  }
  return true;
}

double SmoothingStep(double coefficient, double target, double current)
{
  return (1.0 - coefficient) * target + coefficient * current;
}

// The current farthest above the target (some hundred units in the last place for a coefficient
// near 1) from which the smoothing step does not move any more: the glide has stopped short of its
// target.
double StuckCurrent(double coefficient, double target)
{
  double stuck = std::numeric_limits<double>::quiet_NaN();
  double current = target;
  for (int i = 0; i < 4096; ++i)
  {
    current = std::nextafter(current, std::numeric_limits<double>::infinity());
    if (SameBits(SmoothingStep(coefficient, target, current), current))
      stuck = current;
  }
  return stuck;
}

// Frequency in Hz at which a filter's analytic magnitude crosses level dB, by bisection between
// two frequencies on either side of it.
template <typename Filter>
double CrossingHz(const Filter& filter, double sampleRate, double levelDb, double lowHz, double highHz)
{
  const double lowSide = FilterResponse::MagnitudeDb(filter, lowHz / sampleRate) - levelDb;
  for (int i = 0; i < 200; ++i)
  {
    const double mid = 0.5 * (lowHz + highHz);
    const double value = FilterResponse::MagnitudeDb(filter, mid / sampleRate) - levelDb;
    if ((value < 0.0) == (lowSide < 0.0))
      lowHz = mid;
    else
      highHz = mid;
  }
  return 0.5 * (lowHz + highHz);
}

TEST(ChannelStripSettings, FrequencyIsNormalisedByTheRateInForceWhenSet)
{
  auto strip = std::make_unique<ChannelStrip>();
  strip->SetHighPassFreq(100.0);
  EXPECT_NEAR(Access::HighPassFreq(*strip), 0.0022675737, 5e-11);
  EXPECT_TRUE(SameBits(Access::HighPassSmoother(*strip).Target(), Access::HighPassFreq(*strip)));

  // Reset does not renormalise: the stored value now acts at 100 * 96000 / 44100 Hz.
  strip->Reset(96000);
  EXPECT_NEAR(Access::HighPassFreq(*strip), 0.0022675737, 5e-11);
  const double cutoffHz = CrossingHz(Access::HighPass(*strip), 96000.0, -3.010299956639812, 50.0, 1000.0);
  EXPECT_NEAR(cutoffHz, 217.69, 0.005);

  // Set again, it is normalised by the new rate.
  strip->SetHighPassFreq(100.0);
  EXPECT_DOUBLE_EQ(Access::HighPassFreq(*strip), 100.0 / 96000.0);
  strip->SetLowPassFreq(9600.0);
  EXPECT_DOUBLE_EQ(Access::LowPassFreq(*strip), 0.1);
  strip->SetEqMidFreq(960.0);
  EXPECT_DOUBLE_EQ(Access::EqMidFreqSmoother(*strip).Target(), 0.01);
}

TEST(ChannelStripSettings, DriveLevelSpansOneToAHundred)
{
  struct Case
  {
    double normalised;
    double level;
  };
  for (const Case& c : {Case{0.0, 1.0}, Case{0.5, 50.5}, Case{1.0, 100.0}})
  {
    auto strip = std::make_unique<ChannelStrip>();
    strip->SetDriveLevel(c.normalised);
    EXPECT_DOUBLE_EQ(Access::DriveLevel(*strip), c.level) << c.normalised;
    EXPECT_DOUBLE_EQ(Access::DriveLevelSmoother(*strip).Target(), c.level) << c.normalised;
  }
}

TEST(ChannelStripSettings, CompressorThresholdIsHandedOverInvertedAndRatioUnchanged)
{
  struct ThresholdCase
  {
    double normalised;
    double thresholdDb;
  };
  for (const ThresholdCase& c : {ThresholdCase{0.25, -45.0}, ThresholdCase{0.0, -60.0}, ThresholdCase{0.5, -30.0},
                                 ThresholdCase{1.0, 0.0}})
  {
    auto strip = std::make_unique<ChannelStrip>();
    strip->SetCompThreshold(c.normalised);
    EXPECT_DOUBLE_EQ(Access::Compressor(*strip).GetThresholdDb(), c.thresholdDb) << c.normalised;
  }
  struct RatioCase
  {
    double normalised;
    double ratio;
  };
  for (const RatioCase& c : {RatioCase{1.0, 20.0}, RatioCase{0.0, 1.0}, RatioCase{3.0 / 19.0, 4.0}})
  {
    auto strip = std::make_unique<ChannelStrip>();
    strip->SetCompRatio(c.normalised);
    EXPECT_DOUBLE_EQ(Access::Compressor(*strip).GetRatio(), c.ratio) << c.normalised;
  }
  auto strip = std::make_unique<ChannelStrip>();
  strip->SetCompMix(0.3);
  EXPECT_EQ(Access::Compressor(*strip).GetMix(), 0.3);
}

TEST(ChannelStripSettings, CompressorOutputGainFromDecibels)
{
  struct Case
  {
    double db;
    double gain;
  };
  for (const Case& c : {Case{6.0, 1.9952623}, Case{-6.0, 0.5011872}, Case{0.0, 1.0}, Case{20.0, 10.0}})
  {
    auto strip = std::make_unique<ChannelStrip>();
    strip->SetCompOutGain(c.db);
    EXPECT_NEAR(Access::CompOutGain(*strip), c.gain, 5e-8) << c.db;
  }
}

TEST(ChannelStripReset, SmoothingCoefficientsAndOversamplingFollowTheRate)
{
  struct Case
  {
    int rate;
    double coefficient; // 0: not given to more digits than the formula itself
    int oversampling;
  };
  const Case cases[] = {
    {44100, 0.9977349953, 2}, {48000, 0.9979188353, 2}, {96000, 0.9989588757, 1}, {88200, 0.0, 1},
    {192000, 0.0, 1},         {32000, 0.0, 3},          {22050, 0.0, 4},          {11025, 0.0, 8},
  };
  for (const Case& c : cases)
  {
    auto strip = std::make_unique<ChannelStrip>();
    strip->Reset(c.rate);
    const std::string name = std::to_string(c.rate) + " Hz";
    const double expected = c.coefficient != 0.0 ? c.coefficient : std::exp(-1.0 / (c.rate * 0.01));
    for (SmoothedValue* smoother : Access::Smoothers(*strip))
      EXPECT_NEAR(smoother->coefficient, expected, 5e-11) << name;
    EXPECT_EQ(Access::SampleRate(*strip), c.rate) << name;
    EXPECT_EQ(Access::Drive(*strip).GetOversampling(), c.oversampling) << name;
    EXPECT_EQ(Access::Drive(*strip).GetSampleRate(), c.rate) << name;
    EXPECT_EQ(Access::Compressor(*strip).GetOversampling(), c.oversampling) << name;
    EXPECT_EQ(Access::Compressor(*strip).GetSampleRate(), c.rate) << name;
    EXPECT_EQ(Access::Transient(*strip).GetOversampling(), 1) << name;
    EXPECT_EQ(Access::Transient(*strip).GetSampleRate(), c.rate) << name;
  }
}

TEST(ChannelStripReset, SetsTheDriveTransientShaperAndBassBoostUp)
{
  auto strip = std::make_unique<ChannelStrip>();
  strip->Reset(44100);
  const AnalogModels& drive = Access::Drive(*strip);
  EXPECT_EQ(drive.GetModel(), kModelTube);
  EXPECT_EQ(drive.GetDriveAmount(), 0.0);
  EXPECT_FALSE(drive.mNoiseEnabled);
  EXPECT_FALSE(drive.mHarmonicsEnabled);
  EXPECT_EQ(drive.GetStageGain(), 1.0);

  const TransientControl& transient = Access::Transient(*strip);
  EXPECT_NEAR(transient.mFastLeft.mReleaseCoefficient, 0.9896117715, 5e-11);
  EXPECT_NEAR(transient.mSlowRight.mReleaseCoefficient, 0.9896117715, 5e-11);
  EXPECT_NEAR(transient.mSlowLeft.mAttackCoefficient, 0.9989562888, 5e-11);
  EXPECT_NEAR(transient.mSlowRight.mAttackCoefficient, 0.9989562888, 5e-11);
  EXPECT_EQ(transient.mDetectorFreq, 52.0);
  EXPECT_EQ(transient.mAmount, 0.2);
  EXPECT_NEAR(transient.mMaxGain, 3.981072, 5e-7);
  EXPECT_NEAR(transient.mMinGainLimit, 0.251189, 5e-7);

  // +5 dB at 100 Hz, and the bandwidth that Q 0.93 gives.
  const DspOld::BiquadPeak<2>& boost = Access::BassBoostFilter(*strip);
  EXPECT_NEAR(FilterResponse::MagnitudeDb(boost, 100.0 / 44100.0), 5.0, 1e-9);
  DspOld::BiquadPeak<2> reference;
  reference.Setup(100.0 / 44100.0, 5.0, 0.93);
  EXPECT_TRUE(SameDesign(boost, reference));
}

TEST(ChannelStripReset, MovesNoSmoothedValue)
{
  auto strip = StripTest::MakeStrip(44100, StripTest::EnableEverything);
  StripTest::Stereo signal = StripTest::BassSignal(300, 44100);
  StripTest::ProcessInBlocks(*strip, signal, {300});

  std::vector<double> currents;
  std::vector<double> targets;
  for (SmoothedValue* smoother : Access::Smoothers(*strip))
  {
    currents.push_back(smoother->current);
    targets.push_back(smoother->Target());
    EXPECT_NE(smoother->current, 0.0); // every value has started gliding
  }
  for (int rate : {48000, 96000})
  {
    strip->Reset(rate);
    const auto smoothers = Access::Smoothers(*strip);
    for (std::size_t i = 0; i < smoothers.size(); ++i)
    {
      EXPECT_TRUE(SameBits(smoothers[i]->current, currents[i])) << i;
      EXPECT_TRUE(SameBits(smoothers[i]->Target(), targets[i])) << i;
    }
  }
}

// Values set before the first Reset still glide from 0 in the first frames processed.
TEST(ChannelStripSmoothing, FirstFramesGlideFromZero)
{
  auto strip = std::make_unique<ChannelStrip>();
  strip->SetLowPassFreq(1000.0);
  strip->SetHighPassFreq(50.0);
  strip->Reset(48000);
  const double c = Access::LowPassSmoother(*strip).coefficient;
  const double lowPassTarget = 1000.0 / 44100.0;

  double left = 0.25;
  double right = -0.25;
  double* channels[2] = {&left, &right};
  strip->Process(channels, 1);
  const double first = SmoothingStep(c, lowPassTarget, 0.0);
  EXPECT_TRUE(SameBits(Access::LowPassSmoother(*strip).current, first));
  DspOld::ButterLowPass<3, 2> reference;
  reference.Setup(first);
  EXPECT_TRUE(SameDesign(Access::LowPass(*strip), reference));

  strip->Process(channels, 1);
  EXPECT_TRUE(SameBits(Access::LowPassSmoother(*strip).current, SmoothingStep(c, lowPassTarget, first)));
  // Some 10 ms later the low-pass has covered about 1 - 1/e of its way.
  std::vector<double> block(478, 0.0);
  double* blockChannels[2] = {block.data(), block.data()};
  strip->SetNumChannels(1);
  strip->Process(blockChannels, 478);
  EXPECT_NEAR(Access::LowPassSmoother(*strip).current / lowPassTarget, 1.0 - std::exp(-1.0), 1e-3);
}

// The high-pass and low-pass glide on every frame; the drive's and equaliser's values only while
// their stage runs, and from where they stopped when it runs again.
TEST(ChannelStripSmoothing, ValuesMoveOnlyWhileTheirStageRuns)
{
  auto strip = StripTest::MakeStrip(48000);
  strip->SetEqLowGain(3.0);
  StripTest::Stereo signal = StripTest::BassSignal(64, 48000);
  StripTest::ProcessInBlocks(*strip, signal, {64});

  EXPECT_NE(Access::HighPassSmoother(*strip).current, 0.0);
  EXPECT_NE(Access::LowPassSmoother(*strip).current, 0.0);
  for (SmoothedValue* smoother : Access::Smoothers(*strip))
  {
    if (smoother == &Access::HighPassSmoother(*strip) || smoother == &Access::LowPassSmoother(*strip))
      continue;
    EXPECT_EQ(smoother->current, 0.0);
  }

  strip->SetDriveEnabled(true);
  StripTest::ProcessInBlocks(*strip, signal, {64});
  EXPECT_NE(Access::DriveLevelSmoother(*strip).current, 0.0);
  EXPECT_NE(Access::DriveMixSmoother(*strip).current, 0.0);
  EXPECT_EQ(Access::EqLowGainSmoother(*strip).current, 0.0);

  strip->SetDriveEnabled(false);
  strip->SetEqEnabled(true);
  const double driveLevel = Access::DriveLevelSmoother(*strip).current;
  StripTest::ProcessInBlocks(*strip, signal, {64});
  EXPECT_EQ(Access::DriveLevelSmoother(*strip).current, driveLevel);
  EXPECT_NE(Access::EqLowGainSmoother(*strip).current, 0.0);
  // A value at its target (0 dB from the start) does not step.
  EXPECT_EQ(Access::EqMidGainSmoother(*strip).current, 0.0);
}

TEST(ChannelStripEqualiser, DesignedFromTargetsAtResetAndFromCurrentsInTheNextFrame)
{
  auto strip = std::make_unique<ChannelStrip>();
  strip->SetEqLowFreq(120.0);
  strip->SetEqLowGain(6.0);
  strip->SetEqMidFreq(900.0);
  strip->SetEqMidGain(-4.0);
  strip->SetEqMidQ(2.0);
  strip->SetEqHighFreq(6000.0);
  strip->SetEqHighGain(3.0);
  strip->Reset(48000);

  // Normalised by the construction rate, since they were set before the first Reset.
  DspOld::BiquadLowShelf<2> low;
  DesignFastLowShelf(low, 120.0 / 44100.0, 6.0, 0.93);
  DspOld::BiquadPeak<2> mid;
  mid.Setup(900.0 / 44100.0, -4.0, 2.0);
  DspOld::BiquadHighShelf<2> high;
  DesignFastHighShelf(high, 6000.0 / 44100.0, 3.0, 1.0);
  EXPECT_TRUE(SameDesign(Access::EqLow(*strip), low));
  EXPECT_TRUE(SameDesign(Access::EqMid(*strip), mid));
  EXPECT_TRUE(SameDesign(Access::EqHigh(*strip), high));

  strip->SetEqEnabled(true);
  double left = 0.1;
  double right = 0.2;
  double* channels[2] = {&left, &right};
  strip->Process(channels, 1);
  const double lowFreq = Access::EqLowFreqSmoother(*strip).current;
  const double lowGain = Access::EqLowGainSmoother(*strip).current;
  EXPECT_NE(lowFreq, Access::EqLowFreqSmoother(*strip).Target());
  DesignFastLowShelf(low, lowFreq, lowGain, 0.93);
  mid.Setup(Access::EqMidFreqSmoother(*strip).current, Access::EqMidGainSmoother(*strip).current,
            Access::EqMidQSmoother(*strip).current);
  DesignFastHighShelf(high, Access::EqHighFreqSmoother(*strip).current, Access::EqHighGainSmoother(*strip).current,
                      1.0);
  EXPECT_TRUE(SameDesign(Access::EqLow(*strip), low));
  EXPECT_TRUE(SameDesign(Access::EqMid(*strip), mid));
  EXPECT_TRUE(SameDesign(Access::EqHigh(*strip), high));
}

// Each gliding filter is redesigned from its own currents when only its settings move, the
// others keeping their designs.
TEST(ChannelStripSmoothing, EachGlidingFilterIsRedesignedOnItsOwn)
{
  using Change = void (*)(ChannelStrip&);
  struct Case
  {
    const char* name;
    Change change;
  };
  const Case cases[] = {
    {"high-pass", [](ChannelStrip& s) { s.SetHighPassFreq(80.0); }},
    {"low-pass", [](ChannelStrip& s) { s.SetLowPassFreq(9000.0); }},
    {"low shelf", [](ChannelStrip& s) { s.SetEqLowGain(-5.0); }},
    {"mid band", [](ChannelStrip& s) { s.SetEqMidQ(2.0); }},
    {"high shelf", [](ChannelStrip& s) { s.SetEqHighFreq(5000.0); }},
  };
  for (const Case& c : cases)
  {
    auto strip = StripTest::MakeStrip(48000, [](ChannelStrip& s) { s.SetEqEnabled(true); });
    StripTest::Stereo settle = StripTest::BassSignal(48000, 48000);
    StripTest::ProcessInBlocks(*strip, settle, {4096});

    const DspOld::ButterHighPass<3, 2> highPass = Access::HighPass(*strip);
    const DspOld::ButterLowPass<3, 2> lowPass = Access::LowPass(*strip);
    const DspOld::BiquadLowShelf<2> low = Access::EqLow(*strip);
    const DspOld::BiquadPeak<2> mid = Access::EqMid(*strip);
    const DspOld::BiquadHighShelf<2> high = Access::EqHigh(*strip);
    c.change(*strip);
    StripTest::Stereo block = StripTest::BassSignal(3, 48000);
    StripTest::ProcessInBlocks(*strip, block, {3});

    DspOld::ButterHighPass<3, 2> expectedHighPass;
    expectedHighPass.Setup(Access::HighPassSmoother(*strip).current);
    DspOld::ButterLowPass<3, 2> expectedLowPass;
    expectedLowPass.Setup(Access::LowPassSmoother(*strip).current);
    DspOld::BiquadLowShelf<2> expectedLow;
    DesignFastLowShelf(expectedLow, Access::EqLowFreqSmoother(*strip).current,
                       Access::EqLowGainSmoother(*strip).current, 0.93);
    DspOld::BiquadPeak<2> expectedMid;
    expectedMid.Setup(Access::EqMidFreqSmoother(*strip).current, Access::EqMidGainSmoother(*strip).current,
                      Access::EqMidQSmoother(*strip).current);
    DspOld::BiquadHighShelf<2> expectedHigh;
    DesignFastHighShelf(expectedHigh, Access::EqHighFreqSmoother(*strip).current,
                        Access::EqHighGainSmoother(*strip).current, 1.0);

    const std::string name = c.name;
    EXPECT_TRUE(SameDesign(Access::HighPass(*strip), expectedHighPass)) << name;
    EXPECT_TRUE(SameDesign(Access::LowPass(*strip), expectedLowPass)) << name;
    EXPECT_TRUE(SameDesign(Access::EqLow(*strip), expectedLow)) << name;
    EXPECT_TRUE(SameDesign(Access::EqMid(*strip), expectedMid)) << name;
    EXPECT_TRUE(SameDesign(Access::EqHigh(*strip), expectedHigh)) << name;
    // Only the filter whose setting moved has a new design.
    EXPECT_EQ(!SameDesign(Access::HighPass(*strip), highPass), name == "high-pass") << name;
    EXPECT_EQ(!SameDesign(Access::LowPass(*strip), lowPass), name == "low-pass") << name;
    EXPECT_EQ(!SameDesign(Access::EqLow(*strip), low), name == "low shelf") << name;
    EXPECT_EQ(!SameDesign(Access::EqMid(*strip), mid), name == "mid band") << name;
    EXPECT_EQ(!SameDesign(Access::EqHigh(*strip), high), name == "high shelf") << name;
  }
}

// A glide that has stopped short of its target still counts as moving: Reset designs from the
// target, so the next frame must redesign from the current value even though the step left it
// where it was.
TEST(ChannelStripSmoothing, GlideStuckShortOfItsTargetIsRedesignedAfterReset)
{
  auto strip = StripTest::MakeStrip(48000);
  strip->SetHighPassFreq(100.0);
  strip->SetEqLowGain(5.0);
  SmoothedValue& highPass = Access::HighPassSmoother(*strip);
  SmoothedValue& lowFreq = Access::EqLowFreqSmoother(*strip);
  SmoothedValue& lowGain = Access::EqLowGainSmoother(*strip);
  const double c = highPass.coefficient;
  highPass.current = StuckCurrent(c, highPass.Target());
  lowFreq.current = StuckCurrent(c, lowFreq.Target());
  lowGain.current = StuckCurrent(c, lowGain.Target());
  ASSERT_FALSE(std::isnan(highPass.current));
  ASSERT_FALSE(std::isnan(lowFreq.current));
  ASSERT_FALSE(std::isnan(lowGain.current));

  strip->Reset(48000);
  DspOld::ButterHighPass<3, 2> fromTarget;
  fromTarget.Setup(highPass.Target());
  EXPECT_TRUE(SameDesign(Access::HighPass(*strip), fromTarget));

  strip->SetEqEnabled(true);
  double left = 0.1;
  double right = 0.2;
  double* channels[2] = {&left, &right};
  strip->Process(channels, 1);

  DspOld::ButterHighPass<3, 2> fromCurrent;
  fromCurrent.Setup(highPass.current);
  ASSERT_FALSE(SameDesign(fromTarget, fromCurrent));
  EXPECT_TRUE(SameDesign(Access::HighPass(*strip), fromCurrent));
  DspOld::BiquadLowShelf<2> low;
  DesignFastLowShelf(low, lowFreq.current, lowGain.current, 0.93);
  EXPECT_TRUE(SameDesign(Access::EqLow(*strip), low));
}

// The drive's processed share is silent for its first 20 calls after the first Reset, one frame
// per call; a drive dry/wet of exactly 0 leaves the drive's own mix at 1.0 (processed share only)
// with a make-up of 1, so those frames come out exactly zero.
TEST(ChannelStripDrive, FirstResetMutesTheProcessedShareForTwentyFramesLaterResetsDoNot)
{
  for (int rate : {48000, 96000})
  {
    auto strip = std::make_unique<ChannelStrip>();
    strip->SetDriveEnabled(true);
    strip->SetDriveLevel(0.5);
    strip->SetDriveMix(0.0);
    strip->Reset(rate);
    const std::string name = std::to_string(rate) + " Hz";

    std::vector<double> frames(2 * 40, 0.3);
    Access::ProcessDrive(*strip, frames.data(), 40);
    for (int i = 0; i < 20; ++i)
    {
      EXPECT_EQ(frames[2 * i], 0.0) << name << " frame " << i;
      EXPECT_EQ(frames[2 * i + 1], 0.0) << name << " frame " << i;
    }
    EXPECT_NE(frames[2 * 20], 0.0) << name;
    EXPECT_EQ(Access::Drive(*strip).GetMix(), 1.0) << name;
    EXPECT_EQ(Access::DriveMix(*strip), 0.0) << name;

    strip->Reset(rate);
    EXPECT_EQ(Access::Drive(*strip).GetCallsSinceModelChange(), 20) << name;
    std::vector<double> more(2 * 4, 0.3);
    Access::ProcessDrive(*strip, more.data(), 4);
    EXPECT_NE(more[0], 0.0) << name;
  }
}

// At rest (no glide) the drive stage gives level x mix x make-up exactly as the formula orders
// it; during the mute only the dry share (1 - mix) passes, which shows the make-up on its own.
TEST(ChannelStripDrive, MakeUpIsOnePlusLevelTimesMixOverFifty)
{
  struct Case
  {
    double level;
    double mix;
    double makeUp;
  };
  for (const Case& c : {Case{1.0, 0.5, 1.01}, Case{100.0, 0.5, 2.0}, Case{50.5, 0.25, 1.2525}, Case{100.0, 0.0, 1.0}})
  {
    auto strip = std::make_unique<ChannelStrip>();
    strip->SetDriveEnabled(true);
    strip->SetDriveLevel((c.level - 1.0) / 99.0);
    strip->SetDriveMix(c.mix);
    strip->Reset(96000);
    SmoothedValue& level = Access::DriveLevelSmoother(*strip);
    SmoothedValue& mix = Access::DriveMixSmoother(*strip);
    level.current = level.Target();
    mix.current = mix.Target();
    Access::Drive(*strip).SetMix(mix.current);
    const double l = Access::DriveLevel(*strip);
    const double m = Access::DriveMix(*strip);

    // One call for all frames: the mute still ends after the 20th frame.
    const double x = 0.37;
    std::vector<double> frames(2 * 24, x);
    Access::ProcessDrive(*strip, frames.data(), 24);
    const double makeUp = (l * m / 100.0) * 2.0 + 1.0;
    EXPECT_NEAR(makeUp, c.makeUp, 1e-12);
    const double expected = (((x * l) * (1.0 - m)) * makeUp) * (1.0 / l);
    for (int i = 0; i < 40; ++i)
      EXPECT_TRUE(SameBits(frames[i], expected)) << c.level << " / " << c.mix << " sample " << i;
    EXPECT_NEAR(frames[0] / (x * (1.0 - c.mix)), c.makeUp, 1e-12);
    if (c.mix > 0.0)
    {
      EXPECT_NE(frames[40], expected) << c.level << " / " << c.mix;
    }
  }
}

TEST(ChannelStripDrive, DryWetOfZeroBeforeTheFirstFrameLeavesTheDriveMixAtOne)
{
  auto strip = std::make_unique<ChannelStrip>();
  strip->SetDriveEnabled(true);
  strip->SetDriveMix(0.0);
  strip->Reset(44100);
  StripTest::Stereo signal = StripTest::BassSignal(100, 44100);
  StripTest::ProcessInBlocks(*strip, signal, {100});
  EXPECT_EQ(Access::Drive(*strip).GetMix(), 1.0);
  EXPECT_EQ(Access::DriveMixSmoother(*strip).current, 0.0);

  // The first change starts a glide and hands the drive its mix.
  strip->SetDriveMix(0.5);
  double left = 0.0;
  double right = 0.0;
  double* channels[2] = {&left, &right};
  strip->Process(channels, 1);
  const double expected = SmoothingStep(Access::DriveMixSmoother(*strip).coefficient, 0.5, 0.0);
  EXPECT_TRUE(SameBits(Access::Drive(*strip).GetMix(), expected));
  EXPECT_TRUE(SameBits(Access::DriveMix(*strip), expected));
}

TEST(ChannelStripReset, RateOfZeroOrBelowChangesNothing)
{
  auto reference = StripTest::MakeStrip(48000, StripTest::EnableEverything);
  auto strip = StripTest::MakeStrip(48000, StripTest::EnableEverything);
  StripTest::Stereo a = StripTest::BassSignal(4800, 48000);
  StripTest::Stereo b = a;
  StripTest::ProcessInBlocks(*reference, a, {256}, 0, 2400);
  StripTest::ProcessInBlocks(*strip, b, {256}, 0, 2400);

  strip->Reset(0);
  strip->Reset(-1);
  strip->Reset(std::numeric_limits<int>::min());
  EXPECT_EQ(Access::SampleRate(*strip), 48000);
  EXPECT_EQ(Access::Drive(*strip).GetOversampling(), 2);
  for (SmoothedValue* smoother : Access::Smoothers(*strip))
    EXPECT_NEAR(smoother->coefficient, 0.9979188353, 5e-11);

  StripTest::ProcessInBlocks(*reference, a, {256}, 2400);
  StripTest::ProcessInBlocks(*strip, b, {256}, 2400);
  EXPECT_EQ(StripTest::FirstDifference(a.left, b.left), -1);
  EXPECT_EQ(StripTest::FirstDifference(a.right, b.right), -1);

  strip->SetHighPassFreq(96.0);
  EXPECT_DOUBLE_EQ(Access::HighPassFreq(*strip), 0.002);
}

// At a rate of a few hertz the oversampling factor (ceil(88200 / rate)) comes near or beyond what
// the work buffers hold; processing must still come back with finite samples. Beyond the capacity
// (1 and 2 Hz) the oversampling processors leave the audio alone: the output is the same as with
// the compressor off, and it reports no gain reduction. At 3 Hz one frame fits and it compresses.
TEST(ChannelStripReset, RateOfAFewHertzStillProcesses)
{
  struct Case
  {
    int rate;
    bool beyondCapacity;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}})
  {
    const int rate = c.rate;
    auto strip = StripTest::MakeStrip(rate);
    strip->SetCompEnabled(true);
    strip->SetDriveEnabled(true);
    auto withoutCompressor = StripTest::MakeStrip(rate);
    withoutCompressor->SetDriveEnabled(true);
    const StripTest::Stereo input = StripTest::BassSignal(100, 44100);
    StripTest::Stereo signal = input;
    StripTest::Stereo reference = input;
    StripTest::ProcessInBlocks(*strip, signal, {100});
    StripTest::ProcessInBlocks(*withoutCompressor, reference, {100});

    if (c.beyondCapacity)
    {
      EXPECT_EQ(StripTest::FirstDifference(signal.left, reference.left), -1) << rate << " Hz";
      EXPECT_EQ(StripTest::FirstDifference(signal.right, reference.right), -1) << rate << " Hz";
      EXPECT_EQ(strip->GetCompMinGain(), 1.0) << rate << " Hz";
    }
    else
    {
      EXPECT_NE(StripTest::FirstDifference(signal.left, reference.left), -1) << rate << " Hz";
    }
    for (std::size_t i = 0; i < signal.left.size(); ++i)
      ASSERT_TRUE(std::isfinite(signal.left[i]) && std::isfinite(signal.right[i])) << rate << " Hz, frame " << i;
    EXPECT_NE(StripTest::FirstDifference(signal.left, input.left), -1) << "the audio still passes the chain";
  }
}

// The designs are unstable at or above half the rate: a 20 kHz low-pass or a 16 kHz high shelf
// set while running at 22.05 or 32 kHz is designed just below half the rate and stays finite.
TEST(ChannelStripFilters, FrequenciesAtOrAboveHalfTheRateAreDesignedJustBelowIt)
{
  for (int rate : {22050, 32000})
  {
    auto strip = StripTest::MakeStrip(rate, StripTest::EnableEverything);
    strip->SetLowPassFreq(20000.0);
    strip->SetEqHighFreq(16000.0);
    strip->SetEqHighGain(6.0);
    StripTest::Stereo signal = StripTest::BassSignal(2 * rate, rate);
    StripTest::ProcessInBlocks(*strip, signal, {512});
    const std::string name = std::to_string(rate) + " Hz";
    for (int i = 0; i < signal.Frames(); ++i)
    {
      ASSERT_TRUE(std::isfinite(signal.left[i]) && std::abs(signal.left[i]) < 10.0) << name << " frame " << i;
      ASSERT_TRUE(std::isfinite(signal.right[i]) && std::abs(signal.right[i]) < 10.0) << name << " frame " << i;
    }
    DspOld::ButterLowPass<3, 2> highest;
    highest.Setup(DspOld::kHighestDesignFreq);
    EXPECT_TRUE(SameDesign(Access::LowPass(*strip), highest)) << name;
    // The shelf's target is exactly half the rate, which its glide approaches from below; where
    // the design there stops being a usable filter the shelf keeps its last stable one.
    EXPECT_TRUE(DspOld::IsStable(Access::EqHigh(*strip).GetSection(0))) << name;
  }

  // Below that limit a setting is designed where it is: 20 kHz at 44.1 kHz.
  auto strip = StripTest::MakeStrip(44100);
  DspOld::ButterLowPass<3, 2> reference;
  reference.Setup(20000.0 / 44100.0);
  EXPECT_TRUE(SameDesign(Access::LowPass(*strip), reference));
}

} // namespace
