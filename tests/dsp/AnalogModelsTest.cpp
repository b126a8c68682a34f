/*
 * Checks the drive stage's building blocks against independently worked numbers: the random
 * generator's sequence and range, the one-pole pole and filter responses, and AnalogModels'
 * tolerance, noise, stage gain, DC blockers, tube setup, mute after a model change, shaping curves
 * and determinism. Helpers build interleaved stereo sines, measure one frequency's amplitude by
 * correlation, feed one frame per call as the engine does, and run past the mute. The last test
 * rebuilds Process from its separate steps on plain scalars and demands identical bits across
 * calls.
 */
#include "dsp/AnalogModels.h"
#include "dsp/FirstOrderFilter.h"
#include "dsp/RandomGenerator.h"
#include "dsp/TubeCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

namespace {

// The sequence the engine's reset runs on its drive stage.
void ResetLikeEngine(AnalogModels& drive, int sampleRate, int factor)
{
  // The model changes from the constructor's tanh to tube here, which restarts the mute count.
  // Oversampling is set last; a later test shows that changing it redesigns filters set earlier
  // for the new rate.
  drive.SetSampleRate(sampleRate);
  drive.SetModel(kModelTube);
  drive.SetDrive(0.0);
  drive.mNoiseEnabled = false;
  drive.mHarmonicsEnabled = false;
  drive.SetGainDb(0.0);
  drive.SetOversampling(factor);
}

// Left is a sine and right a cosine of the same frequency. The right channel is therefore the left
// shifted by a quarter period, and the small-signal test uses it as the quadrature reference.
std::vector<double> StereoSine(double frequency, double amplitude, double rate, int nFrames)
{
  std::vector<double> frames(2 * nFrames);
  for (int i = 0; i < nFrames; ++i)
  {
    frames[2 * i] = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
    frames[2 * i + 1] = amplitude * std::cos(2.0 * std::numbers::pi * frequency * i / rate);
  }
  return frames;
}

// Amplitude of the left channel's component at frequency over nFrames frames from start, for a
// unit-amplitude input.
double MeasuredGain(const std::vector<double>& frames, double frequency, double rate, int start, int nFrames)
{
  // Over whole periods, an input A·sin(wt+φ) gives inPhase = A·n/2·cos φ and quadrature =
  // A·n/2·sin φ. So 2·hypot/n is A; a unit sine over whole periods gives exactly 1.
  double inPhase = 0.0;
  double quadrature = 0.0;
  for (int i = start; i < start + nFrames; ++i)
  {
    inPhase += frames[2 * i] * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
    quadrature += frames[2 * i] * std::cos(2.0 * std::numbers::pi * frequency * i / rate);
  }
  return 2.0 * std::hypot(inPhase, quadrature) / nFrames;
}

// Feeds one frame per call, as the engine does, and returns the output frames.
std::vector<double> ProcessFrameByFrame(AnalogModels& drive, std::vector<double> frames)
{
  // The condition skips a trailing half frame. Each call carries one left-right pair, so any
  // per-call counter, such as the mute, advances once per frame.
  for (std::size_t i = 0; i + 1 < frames.size(); i += 2)
    drive.ProcessFrames(&frames[i], 1);
  return frames;
}

// Runs the model for the mute calls so that its output is heard.
void SkipMute(AnalogModels& drive)
{
  // One frame per call is enough because the mute counts calls, not frames.
  double frame[2] = {0.0, 0.0};
  for (int i = 0; i < kModelMuteCalls; ++i)
    drive.Process(frame, 1);
}

} // namespace

TEST(RandomGeneratorTest, DrawsTheClassicSequenceFromSeedOne)
{
  RandomGenerator random;
  // The first eight draws from seed 1. StepByStepModel relies on the same sequence when it seeds
  // its own generator with 1.
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419};
  for (int value : expected)
    EXPECT_EQ(random.Next(), value);
}

TEST(RandomGeneratorTest, StaysWithinZeroTo32767)
{
  // Both ends, 0 and 32767, must actually be drawn. Other tests walk r from 0 to kMax inclusive as
  // the full set of possible draws.
  RandomGenerator random(12345);
  int lowest = RandomGenerator::kMax;
  int highest = 0;
  for (int i = 0; i < 200000; ++i)
  {
    const int r = random.Next();
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 32767);
}

TEST(FirstOrderFilterTest, OnePolePoleFormsTheRatioInSinglePrecision)
{
  struct Case
  {
    double frequency;
    double rate;
    double expected;      // e^(-2 pi r), r rounded to single precision
    double doubleRatio;   // the same with r in double, which must not be what comes out
  };
  // For example, r = 10.9 / 96000 is rounded to float before the exponential, giving ...11183729
  // instead of ...10799012 in the last digits.
  const Case cases[] = {
    {10.9, 96000.0, 0.9992868511183729, 0.9992868510799012},
    {20.0, 96000.0, 0.9986918593921428, 0.9986918594237979},
    {static_cast<double>(18264.863f), 96000.0, 0.30257305696306686, 0.30257306668767237},
    {static_cast<double>(4424.043f), 88200.0, 0.7296723738457219, 0.7296723657769341},
  };
  for (const Case& c : cases)
  {
    const double p = OnePolePole(c.frequency, c.rate);
    EXPECT_NEAR(p, c.expected, 1e-15) << c.frequency << " Hz at " << c.rate;
    // A gap above 1e-12 from the all-double value pins the single-precision step, which the 1e-15
    // match alone would not separate.
    EXPECT_GT(std::abs(p - c.doubleRatio), 1e-12) << c.frequency << " Hz at " << c.rate;
  }
}

TEST(FirstOrderFilterTest, MeasuredSineGainMatchesTheOnePoleResponse)
{
  const double rate = 96000.0;
  struct Case
  {
    bool highPass;
    double cutoff;
    double frequency;
  };
  // Cases at, below and above each cutoff; 18264.863 Hz is the tube stage's input cutoff checked
  // further down.
  const Case cases[] = {
    {true, 10.9, 10.9}, {true, 10.9, 100.0}, {true, 90.9, 50.0},
    {false, 20.0, 20.0}, {false, 18264.863, 1000.0}, {false, 4424.043, 4424.043},
  };
  for (const Case& c : cases)
  {
    FirstOrderFilter filter;
    if (c.highPass)
      DesignOnePoleHighPass(filter, c.cutoff, rate);
    else
      DesignOnePoleLowPass(filter, c.cutoff, rate);
    const double p = OnePolePole(c.cutoff, rate);
    const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * c.frequency / rate);
    // The reference transfer functions at z = e^(-jω). The high-pass has a zero at DC, and its
    // factor (1+p)/2 makes it exactly 1 at Nyquist (z = -1). The low-pass (1-p)/(1-pz) is exactly
    // 1 at DC.
    const std::complex<double> response = c.highPass ? (1.0 + p) / 2.0 * (1.0 - z) / (1.0 - p * z)
                                                     : (1.0 - p) / (1.0 - p * z);

    // One second at 96 kHz is about 68 time constants of the slowest pole (10.9 Hz, τ ≈ 14.6 ms),
    // so the transient is far below the 1e-4 tolerance.
    const int settle = static_cast<int>(rate);
    // A whole number of periods, so that the correlation below does not leak.
    const int measure = static_cast<int>(std::lround(std::floor(c.frequency) * rate / c.frequency));
    std::vector<double> frames = StereoSine(c.frequency, 1.0, rate, settle + measure);
    filter.Process(frames.data(), settle + measure);
    const double gain = MeasuredGain(frames, c.frequency, rate, settle, measure);
    EXPECT_NEAR(gain, std::abs(response), 1e-4) << (c.highPass ? "high-pass " : "low-pass ") << c.cutoff
                                               << " Hz at " << c.frequency << " Hz";
  }
}

TEST(FirstOrderFilterTest, HighPassBlocksDcAndKeepsTheOffsetInTheSample)
{
  FirstOrderFilter filter;
  DesignOnePoleHighPass(filter, 10.0, 48000.0);
  // A constant 0.25 through a 10 Hz high-pass for one second, about 63 time constants, must end
  // below 1e-12.
  std::vector<double> frames(2 * 48000, 0.25);
  filter.Process(frames.data(), 48000);
  EXPECT_LT(std::abs(frames[frames.size() - 2]), 1e-12);

  FirstOrderFilter silent;
  double frame[2] = {0.0, 0.0};
  // With c0 = 1 and the other coefficients 0, the output is the input plus the offset. Silence
  // therefore comes out as exactly kDenormalOffset, and that offset input is what the right
  // channel stores as x1.
  silent.SetCoefficients(1.0, 0.0, 0.0);
  silent.Process(frame, 1);
  EXPECT_EQ(frame[0], FirstOrderFilter::kDenormalOffset);
  EXPECT_EQ(silent.x1[1], FirstOrderFilter::kDenormalOffset);
}

TEST(AnalogModelsTest, ConstructsWithTanhNoiseOnAndNoGainYet)
{
  auto drive = std::make_unique<AnalogModels>();
  EXPECT_EQ(drive->GetModel(), kModelTanh);
  EXPECT_TRUE(drive->mNoiseEnabled);
  EXPECT_FALSE(drive->mHarmonicsEnabled);
  EXPECT_EQ(drive->GetDriveAmount(), 0.0);
  // The linear stage gain is still 0 although the level starts at 18 dB; it is filled in by later
  // setters.
  EXPECT_EQ(drive->GetStageGain(), 0.0);
  EXPECT_EQ(drive->GetStageGainDb(), 18.0);
  EXPECT_EQ(drive->GetMuteCalls(), 20);
  EXPECT_EQ(drive->GetCallsSinceModelChange(), 0);
  EXPECT_EQ(drive->GetSampleRate(), 44100);
  EXPECT_EQ(drive->GetOversampling(), 1);
  EXPECT_EQ(drive->GetMix(), 1.0);
}

TEST(AnalogModelsTest, ToleranceIsOneOfTwentyHundredthsAndNeverMinusATenth)
{
  std::set<double> seen;
  // All 32768 possible draws map onto the twenty hundredths from -0.09 to 0.10; -0.10 is never
  // produced.
  for (int r = 0; r <= RandomGenerator::kMax; ++r)
    seen.insert(AnalogModels::ToleranceFromRandom(r));
  std::set<double> expected;
  for (int k = -9; k <= 10; ++k)
    expected.insert(k / 100.0);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(seen.count(-0.10), 0u);

  auto a = std::make_unique<AnalogModels>();
  auto b = std::make_unique<AnalogModels>();
  EXPECT_EQ(expected.count(a->GetTolerance()), 1u);
  EXPECT_EQ(a->GetTolerance(), b->GetTolerance()) << "every instance draws from the same seed";
}

TEST(AnalogModelsTest, NoiseStaysWithinMinus106DbAndIsRoundedToSinglePrecision)
{
  // 10^(-106/20) ≈ 5.01e-6, the noise peak. The loop scans every possible draw for the peak
  // magnitude and the mean.
  const double level = std::pow(10.0, -106.0 / 20.0);
  double highest = 0.0;
  double sum = 0.0;
  for (int r = 0; r <= RandomGenerator::kMax; ++r)
  {
    const double n = AnalogModels::NoiseFromRandom(r);
    highest = std::max(highest, std::abs(n));
    sum += n;
  }
  // exp(-12.2037009928682) lies a few parts in 1e16 above 10^(-106/20).
  EXPECT_LE(highest, level * (1.0 + 1e-12));
  EXPECT_NEAR(highest, level, level * 1e-12) << "the draw 0 gives -1 exactly";
  EXPECT_NEAR(sum / 32768.0, 0.0, level * 1e-3);

  // 16384 / 16383.5 rounds to 1 + 2^-15 in single precision; in double it would be 1 + 3.05185e-5.
  EXPECT_EQ(AnalogModels::NoiseFromRandom(16384), std::ldexp(1.0, -15) * std::exp(-12.2037009928682));
}

TEST(AnalogModelsTest, StageGainFollowsGainAndDrive)
{
  struct Case
  {
    double gainDb;
    double drive;
  };
  const Case cases[] = {{0.0, 0.0}, {18.0, 0.0}, {18.0, 1.0}, {-6.0, 0.5}, {12.0, 0.25}};
  for (const Case& c : cases)
  {
    auto drive = std::make_unique<AnalogModels>();
    drive->SetSampleRate(48000);
    drive->SetOversampling(2);
    drive->SetGainDb(c.gainDb);
    drive->SetDrive(c.drive);
    // The level is lowered by half of drive times itself before conversion. For example, 18 dB at
    // drive 1 gives 9 dB ≈ 2.818, and -6 dB at drive 0.5 gives -4.5 dB.
    const double expected = std::pow(10.0, (c.gainDb - 0.5 * c.drive * c.gainDb) / 20.0);
    EXPECT_NEAR(drive->GetStageGain(), expected, expected * 1e-12) << c.gainDb << " dB, drive " << c.drive;
  }
  auto drive = std::make_unique<AnalogModels>();
  ResetLikeEngine(*drive, 48000, 2);
  // The engine's reset sets 0 dB at drive 0, so the gain is exactly 1.
  EXPECT_EQ(drive->GetStageGain(), 1.0);
}

TEST(AnalogModelsTest, DcBlockersMoveWithToleranceAndDriveAtTheOversampledRate)
{
  const double drives[] = {0.0, 0.3, 1.0};
  for (double amount : drives)
  {
    auto drive = std::make_unique<AnalogModels>();
    ResetLikeEngine(*drive, 48000, 2);
    drive->SetDrive(amount);
    // The blockers' corner is 10 Hz, moved by ten times the tolerance (-0.9 to +1 Hz) and raised
    // by 80 Hz at full drive. For example, tolerance 0.03 at drive 0.3 gives 34.3 Hz, designed at
    // 48 kHz × 2.
    const double frequency = 10.0 + 10.0 * drive->GetTolerance() + 80.0 * amount;
    const double p = OnePolePole(frequency, 96000.0);
    const FirstOrderFilter& pre = drive->GetPreFilter();
    const FirstOrderFilter& post = drive->GetPostFilter();
    // Both blockers are the same one-pole high-pass: pole p, with feed-forward (1+p)/2 and
    // -(1+p)/2.
    EXPECT_EQ(pre.c2, p) << "drive " << amount;
    EXPECT_EQ(pre.c0, (1.0 + p) / 2.0) << "drive " << amount;
    EXPECT_EQ(pre.c1, -(1.0 + p) / 2.0) << "drive " << amount;
    EXPECT_EQ(post.c0, pre.c0);
    EXPECT_EQ(post.c1, pre.c1);
    EXPECT_EQ(post.c2, pre.c2);
  }

  // A drive set before the factor changes is redesigned for the new oversampled rate.
  auto drive = std::make_unique<AnalogModels>();
  drive->SetSampleRate(48000);
  drive->SetDrive(0.5);
  // Drive 0.5 gives 10 + 40 = 50 Hz plus the tolerance term. It is designed first at 48 kHz under
  // the default factor 1, then again at 96 kHz.
  EXPECT_EQ(drive->GetPreFilter().c2, OnePolePole(50.0 + 10.0 * drive->GetTolerance(), 48000.0));
  drive->SetOversampling(2);
  EXPECT_EQ(drive->GetPreFilter().c2, OnePolePole(50.0 + 10.0 * drive->GetTolerance(), 96000.0));
}

TEST(AnalogModelsTest, PrepareSetsUpBothTubeStages)
{
  auto drive = std::make_unique<AnalogModels>();
  ResetLikeEngine(*drive, 44100, 2);
  for (int ch = 0; ch < 2; ++ch)
  {
    const TubeStage& stage = drive->GetTubeStage(ch);
    // At 44.1 kHz × 2, both channel stages run at 88200 Hz on the first curve with fixed component
    // values. The cathode feedback runs through a 20 Hz low-pass, the output high-pass is off, and
    // the input low-pass sits at the float-rounded 18264.863 Hz.
    EXPECT_EQ(stage.GetSampleRate(), 88200);
    EXPECT_EQ(stage.GetCurveIndex(), 0);
    EXPECT_EQ(stage.GetInputCutoff(), static_cast<double>(18264.863f));
    EXPECT_EQ(stage.GetCathodeResistance(), 2700.0);
    EXPECT_EQ(stage.GetPlateResistance(), 100000.0);
    EXPECT_EQ(stage.GetBias(), 2.2);
    EXPECT_EQ(stage.GetOutputScale(), 334.0);
    EXPECT_FALSE(stage.IsCathodeFeedbackOff());
    EXPECT_EQ(stage.GetCathodeLowPass().c2, OnePolePole(20.0, 88200.0));
    EXPECT_TRUE(stage.IsOutputHighPassOff());
    EXPECT_EQ(stage.GetOutputHighPassHz(), 0);
    EXPECT_EQ(stage.GetInputLowPass().c2, OnePolePole(18264.863f, 88200.0));
  }
}

// The engine's first reset switches from tanh to tube and so mutes the processed signal for
// the next 20 frames; the dry share keeps passing.
TEST(AnalogModelsTest, FirstTwentyFramesAfterResetCarryOnlyTheDryShare)
{
  const std::vector<double> input = StereoSine(1000.0, 0.5, 48000.0, 64);

  // Three instances that differ only in mix (1, 0.5, 0) receive the same 64 frames.
  auto wetOnly = std::make_unique<AnalogModels>();
  ResetLikeEngine(*wetOnly, 48000, 2);
  const std::vector<double> wet = ProcessFrameByFrame(*wetOnly, input);

  auto half = std::make_unique<AnalogModels>();
  ResetLikeEngine(*half, 48000, 2);
  half->SetMix(0.5);
  const std::vector<double> mixed = ProcessFrameByFrame(*half, input);

  auto dryOnly = std::make_unique<AnalogModels>();
  ResetLikeEngine(*dryOnly, 48000, 2);
  dryOnly->SetMix(0.0);
  const std::vector<double> dry = ProcessFrameByFrame(*dryOnly, input);

  // kModelMuteCalls frames, two samples each, since every call here carries one frame.
  for (int i = 0; i < 2 * kModelMuteCalls; ++i)
  {
    EXPECT_EQ(wet[i], 0.0) << "sample " << i;
    // Halving is exact in binary floating point, so a silent wet path leaves exactly half the dry.
    EXPECT_EQ(mixed[i], 0.5 * dry[i]) << "sample " << i;
  }
  // Sample 10 is the left channel of frame 5. A non-zero dry value there keeps the halving check
  // above from being 0 = 0 throughout.
  EXPECT_NE(dry[2 * 5], 0.0);
  double later = 0.0;
  for (std::size_t i = 2 * kModelMuteCalls; i < wet.size(); ++i)
    later = std::max(later, std::abs(wet[i]));
  EXPECT_GT(later, 0.01) << "the processed signal is heard after the mute";
}

TEST(AnalogModelsTest, MuteCountsCallsWhateverTheirLength)
{
  auto drive = std::make_unique<AnalogModels>();
  ResetLikeEngine(*drive, 48000, 1);
  // Three-frame calls: 20 calls carry 60 frames and all stay silent. The next call is heard, as
  // frames[2], frame 1's left sample, shows (frame 0's left input is 0).
  std::vector<double> block = StereoSine(500.0, 1.0, 48000.0, 3);
  for (int call = 0; call < kModelMuteCalls; ++call)
  {
    std::vector<double> frames = block;
    drive->Process(frames.data(), 3);
    for (double x : frames)
      EXPECT_EQ(x, 0.0) << "call " << call;
  }
  EXPECT_EQ(drive->GetCallsSinceModelChange(), kModelMuteCalls);
  std::vector<double> frames = block;
  drive->Process(frames.data(), 3);
  EXPECT_NE(frames[2], 0.0);
}

TEST(AnalogModelsTest, SelectingTheSameModelAgainDoesNotMute)
{
  auto drive = std::make_unique<AnalogModels>();
  ResetLikeEngine(*drive, 48000, 1);
  SkipMute(*drive);

  // Resetting selects tube again, which leaves the finished count alone. Switching to tanh
  // restarts it from 0 and silences the next call.
  ResetLikeEngine(*drive, 48000, 1);
  EXPECT_EQ(drive->GetCallsSinceModelChange(), kModelMuteCalls);
  double frame[2] = {0.5, -0.5};
  drive->Process(frame, 1);
  EXPECT_NE(frame[0], 0.0);

  drive->SetModel(kModelTanh);
  EXPECT_EQ(drive->GetCallsSinceModelChange(), 0);
  frame[0] = 0.5;
  frame[1] = -0.5;
  drive->Process(frame, 1);
  EXPECT_EQ(frame[0], 0.0);
  EXPECT_EQ(frame[1], 0.0);
}

TEST(AnalogModelsTest, TanhModelAtUnityGainLimitsALoudSineToAboutOne)
{
  auto drive = std::make_unique<AnalogModels>();
  ResetLikeEngine(*drive, 48000, 1);
  drive->SetModel(kModelTanh);
  SkipMute(*drive);

  // Amplitude 10 drives tanh deep into saturation. The run lasts 0.2 s in 48-frame calls and is
  // judged on the last 480 frames, ten 1 kHz periods, after the DC blockers have settled.
  const int nFrames = 48000 / 5;
  std::vector<double> frames = StereoSine(1000.0, 10.0, 48000.0, nFrames);
  for (int i = 0; i < nFrames; i += 48)
    drive->Process(&frames[2 * i], 48);
  double highest = -10.0;
  double lowest = 10.0;
  for (int i = nFrames - 480; i < nFrames; ++i)
  {
    highest = std::max(highest, frames[2 * i]);
    lowest = std::min(lowest, frames[2 * i]);
  }
  // The DC blockers let the flat tops sag and the edges overshoot by a few per cent.
  EXPECT_NEAR(highest, 1.0, 0.05);
  EXPECT_NEAR(lowest, -1.0, 0.05);
}

TEST(AnalogModelsTest, AsymmetricModelMapsZeroToZeroAndStaysInItsRange)
{
  EXPECT_EQ(AnalogModels::ShapeAsymmetricTanh(0.0), 0.0);
  const double t = std::tanh(0.5);
  // 2·tanh(0.5) - 1 plus this constant must come to exactly zero in double arithmetic, evaluated
  // in this order.
  EXPECT_EQ(t + t - 1.0 + 0.07576568547998053, 0.0);

  // The same make-up factor StepByStepModel applies. With it, the curve approaches -3.669 for
  // large negative input and 1.350 for large positive input, and stays strictly inside both bounds
  // over ±20.
  const double makeUp = 1.25458;
  EXPECT_NEAR(AnalogModels::ShapeAsymmetricTanh(-100.0) * makeUp, -3.669, 5e-4);
  EXPECT_NEAR(AnalogModels::ShapeAsymmetricTanh(100.0) * makeUp, 1.350, 5e-4);
  for (double x = -20.0; x <= 20.0; x += 0.01)
  {
    const double y = AnalogModels::ShapeAsymmetricTanh(x) * makeUp;
    EXPECT_GT(y, -3.6695);
    EXPECT_LT(y, 1.3505);
  }

  // Silence in gives (next to) silence out.
  auto drive = std::make_unique<AnalogModels>();
  ResetLikeEngine(*drive, 48000, 1);
  drive->SetModel(kModelAsymmetricTanh);
  SkipMute(*drive);
  std::vector<double> frames(2 * 256, 0.0);
  drive->Process(frames.data(), 256);
  for (double x : frames)
    EXPECT_LT(std::abs(x), 1e-20);
}

TEST(AnalogModelsTest, SameInputFromSameStateGivesSameOutput)
{
  for (EAnalogModel model : {kModelTanh, kModelAsymmetricTanh, kModelTube})
  {
    for (bool noise : {false, true})
    {
      auto a = std::make_unique<AnalogModels>();
      auto b = std::make_unique<AnalogModels>();
      // Two fresh instances with identical settings must give identical samples even with noise,
      // because each instance's generator starts from the same seed.
      for (AnalogModels* drive : {a.get(), b.get()})
      {
        ResetLikeEngine(*drive, 48000, 2);
        drive->SetModel(model);
        drive->mNoiseEnabled = noise;
        drive->SetMix(0.7);
      }
      const std::vector<double> input = StereoSine(220.0, 2.0, 48000.0, 512);
      EXPECT_EQ(ProcessFrameByFrame(*a, input), ProcessFrameByFrame(*b, input))
        << "model " << model << (noise ? " with noise" : "");
    }
  }
}

TEST(AnalogModelsTest, ProcessGivesTheSameOutputInOneCallOrInSlices)
{
  auto whole = std::make_unique<AnalogModels>();
  auto sliced = std::make_unique<AnalogModels>();
  for (AnalogModels* drive : {whole.get(), sliced.get()})
  {
    ResetLikeEngine(*drive, 48000, 2);
    drive->mNoiseEnabled = true;
    SkipMute(*drive);
  }
  std::vector<double> a = StereoSine(330.0, 3.0, 96000.0, 1000);
  std::vector<double> b = a;
  whole->Process(a.data(), 1000);
  // Slices of 1 + 7 + 300 + 2 + 690 = 1000 frames, all after the mute. Equal output with noise on
  // means the draws follow the samples processed, not how the samples are split into calls.
  const int slices[] = {1, 7, 300, 2, 690};
  int offset = 0;
  for (int n : slices)
  {
    sliced->Process(&b[2 * offset], n);
    offset += n;
  }
  EXPECT_EQ(a, b);
}

TEST(AnalogModelsTest, AddedNoiseIsSmallAndDrawnPerSample)
{
  auto quiet = std::make_unique<AnalogModels>();
  auto noisy = std::make_unique<AnalogModels>();
  for (AnalogModels* drive : {quiet.get(), noisy.get()})
  {
    ResetLikeEngine(*drive, 48000, 1);
    drive->SetModel(kModelTanh);
    SkipMute(*drive);
  }
  noisy->mNoiseEnabled = true;

  // A 100 Hz sine for 0.1 s; the only difference between the two instances is the noise switch.
  std::vector<double> a = StereoSine(100.0, 0.3, 48000.0, 4800);
  std::vector<double> b = a;
  quiet->Process(a.data(), 4800);
  noisy->Process(b.data(), 4800);
  // The post DC blocker's impulse response sums to at most 2 in magnitude.
  const double bound = 2.0 * std::pow(10.0, -106.0 / 20.0) * (1.0 + 1e-12);
  double largest = 0.0;
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
  {
    const double n = b[i] - a[i];
    largest = std::max(largest, std::abs(n));
    differing += n != 0.0;
  }
  EXPECT_LE(largest, bound);
  // At least half a noise peak must survive the post blocker.
  EXPECT_GT(largest, 0.5 * std::pow(10.0, -106.0 / 20.0));
  // More than 90% of the 9600 samples differ, as a fresh draw per sample gives.
  EXPECT_GT(differing, static_cast<int>(a.size()) * 9 / 10);
  // Products of the left and right differences, pair by pair. Independent draws keep the sum small
  // next to largest², whereas one draw shared by both channels would not.
  double correlation = 0.0;
  for (std::size_t i = 0; i < a.size(); i += 2)
    correlation += (b[i] - a[i]) * (b[i + 1] - a[i + 1]);
  EXPECT_LT(std::abs(correlation), 0.1 * largest * largest * 2400) << "left and right draw separately";
}

TEST(AnalogModelsTest, TubeModelSettlesOnItsOperatingPointWithTheOffsetBlocked)
{
  auto drive = std::make_unique<AnalogModels>();
  ResetLikeEngine(*drive, 48000, 2);
  // Two seconds of silence at 48 kHz in 96-frame calls.
  std::vector<double> frames(2 * 96000, 0.0);
  for (int i = 0; i < 96000; i += 96)
    drive->Process(&frames[2 * i], 96);

  for (int ch = 0; ch < 2; ++ch)
  {
    // The tube's feedback settles between 1.6 and 1.8. The DC blockers then remove the constant
    // output this operating point produces.
    const double plate = drive->GetTubeStage(ch).GetFeedback();
    EXPECT_GT(plate, 1.6);
    EXPECT_LT(plate, 1.8);
  }
  EXPECT_LT(std::abs(frames[frames.size() - 2]), 1e-9);
  EXPECT_LT(std::abs(frames[frames.size() - 1]), 1e-9);
}

TEST(AnalogModelsTest, TubeModelSmallSignalGainIsTheCurveSlopeAtItsOperatingPoint)
{
  // 2 kHz lies far above the cathode low-pass (20 Hz), whose feedback then barely moves, and far
  // below the input low-pass; the gain is the table's slope at the operating point, scaled.
  auto drive = std::make_unique<AnalogModels>();
  ResetLikeEngine(*drive, 48000, 2);
  SkipMute(*drive);
  const double rate = 96000.0;
  const int nFrames = 96000;
  const double amplitude = 0.01;
  std::vector<double> frames = StereoSine(2000.0, amplitude, rate, nFrames);
  const std::vector<double> input = frames;
  for (int i = 0; i < nFrames; i += 64)
    drive->Process(&frames[2 * i], 64);

  double inPhase = 0.0;
  double quadrature = 0.0;
  // The second half, after half a second of settling. The left output is correlated with the input
  // sine and with its cosine channel.
  for (int i = nFrames / 2; i < nFrames; ++i)
  {
    inPhase += frames[2 * i] * input[2 * i];
    quadrature += frames[2 * i] * input[2 * i + 1];
  }
  // Dividing by A²·N, with N the frames summed, turns the correlation into the gain: an output
  // g·A·sin gives inPhase = g·A²·N/2, so the value is g.
  const double measured = 2.0 * std::hypot(inPhase, quadrature) / (amplitude * amplitude * (nFrames / 2));
  EXPECT_GT(inPhase, 0.0) << "the plate falls as the grid rises and the stage inverts it back";

  // The grid voltage at the operating point is 0.027 × feedback minus the 2.2 bias. With feedback
  // ≈ 1.7 it is about -2.154.
  const double u = 0.027 * drive->GetTubeStage(0).GetFeedback() - 2.2;
  const TubeCurve& curve = kTubeCurves[0];
  // The table starts at -5 with 200 points per unit, so u ≈ -2.154 gives i = 569.
  const int i = static_cast<int>((u + 5.0) * 200.0);
  // Neighbouring points are 1/200 apart in u, so their difference × 200 is the slope, taken as
  // fall per rise.
  const double slope = (curve.mPoints[i] - curve.mPoints[i + 1]) * 200.0;
  // The slope is scaled by the output scale 334 and the fixed factor shown. The 3% tolerance
  // covers the little that the cathode feedback still moves at 2 kHz.
  const double expected = slope / 334.0 * std::exp(1.794865079988823);
  EXPECT_NEAR(measured, expected, 0.03 * expected);
}

TEST(AnalogModelsTest, HarmonicsSwitchAloneChangesNothing)
{
  auto plain = std::make_unique<AnalogModels>();
  auto switched = std::make_unique<AnalogModels>();
  for (AnalogModels* drive : {plain.get(), switched.get()})
    ResetLikeEngine(*drive, 48000, 2);
  // With everything else as after the engine's reset, the switch alone must leave every output
  // sample unchanged.
  switched->mHarmonicsEnabled = true;
  const std::vector<double> input = StereoSine(440.0, 1.0, 48000.0, 256);
  EXPECT_EQ(ProcessFrameByFrame(*plain, input), ProcessFrameByFrame(*switched, input));
}

namespace {

// The model's steps one after another on plain scalars, from copies of its filters and stages:
// the reading Process must reproduce to the bit.
class StepByStepModel
{
public:
  // Copies the filters, tube stages, gain, model, noise switch and mute count. The reference and
  // the model under test thus start from one state and then evolve separately.
  explicit StepByStepModel(const AnalogModels& drive)
    : mPre(drive.GetPreFilter())
    , mPost(drive.GetPostFilter())
    , mStages{drive.GetTubeStage(0), drive.GetTubeStage(1)}
    , mGain(drive.GetStageGain())
    , mModel(drive.GetModel())
    , mNoise(drive.mNoiseEnabled)
    , mCalls(drive.GetCallsSinceModelChange())
  {
    mRandom.Next(); // the draw of the tolerance
  }

  // Runs each step over the whole interleaved block before the next, with i & 1 selecting the
  // channel. The mute is decided before processing, and the count rises once per muted call.
  void Process(double* frames, int nFrames)
  {
    const int samples = 2 * nFrames;
    const bool muted = mCalls < kModelMuteCalls;
    for (int i = 0; i < samples; ++i)
      frames[i] *= 1.0 / mGain;
    for (int i = 0; i < samples; ++i)
      frames[i] = Step(mPre, i & 1, frames[i]);
    for (int i = 0; i < samples; ++i)
    {
      if (mModel == kModelTanh)
        frames[i] = std::tanh(frames[i]);
      else if (mModel == kModelAsymmetricTanh)
        frames[i] = AnalogModels::ShapeAsymmetricTanh(frames[i]) * 1.25458;
      else
        frames[i] = mStages[i & 1].Process(frames[i]);
    }
    if (mNoise)
      for (int i = 0; i < samples; ++i)
        frames[i] += AnalogModels::NoiseFromRandom(mRandom.Next());
    for (int i = 0; i < samples; ++i)
      frames[i] = Step(mPost, i & 1, frames[i]) * mGain;
    if (muted)
    {
      // Multiplying by zero yields -0.0 for negative samples. The comparison is bitwise, so the
      // form of the silencing matters.
      for (int i = 0; i < samples; ++i)
        frames[i] *= 0.0;
      ++mCalls;
    }
  }

private:
  static double Step(FirstOrderFilter& f, int channel, double in)
  {
    // The offset is added to the input and stored as x1, as the filter test shows for Process.
    const double x = in + FirstOrderFilter::kDenormalOffset;
    const double y = f.c0 * x + f.c1 * f.x1[channel] + f.c2 * f.y1[channel];
    f.x1[channel] = x;
    f.y1[channel] = y;
    return y;
  }

  FirstOrderFilter mPre;
  FirstOrderFilter mPost;
  TubeStage mStages[2];
  double mGain;
  int mModel;
  bool mNoise;
  int mCalls;
  // Seed 1, the sequence the first test checks, advanced once in the constructor.
  RandomGenerator mRandom{1};
};

} // namespace

// Process takes each frame through every step in one pass, both channels at once; the result
// must be that of the steps one after another, across calls, through the end of the mute, for
// every model, with and without noise, with inputs that drive the tube beyond its table.
TEST(AnalogModelsTest, ProcessGivesTheBitsOfItsStepsOneAfterAnother)
{
  for (EAnalogModel model : {kModelTanh, kModelAsymmetricTanh, kModelTube})
  {
    for (bool noise : {false, true})
    {
      auto drive = std::make_unique<AnalogModels>();
      ResetLikeEngine(*drive, 48000, 2);
      drive->SetModel(model);
      // -12 dB at drive 0.3 makes the stage gain differ from 1, so the divide and multiply steps
      // both act.
      drive->SetGainDb(-12.0);
      drive->SetDrive(0.3);
      drive->mNoiseEnabled = noise;
      StepByStepModel reference(*drive);

      std::vector<double> a = StereoSine(90.0, 6.0, 96000.0, 600);
      std::vector<double> b = a;
      // Seven calls of uneven length, 600 frames in all, so state carried between calls, including
      // over one-frame calls, is compared too.
      const int calls[] = {3, 1, 1, 17, 200, 1, 377};
      int offset = 0;
      for (int n : calls)
      {
        drive->Process(&a[2 * offset], n);
        reference.Process(&b[2 * offset], n);
        offset += n;
      }
      // Bit patterns distinguish -0.0 from 0.0, which == would accept. ASSERT stops at the first
      // mismatch.
      for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a[i]), std::bit_cast<std::uint64_t>(b[i]))
          << "model " << model << (noise ? " with noise" : "") << " sample " << i;
    }
  }
}
