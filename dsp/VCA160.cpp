#include "dsp/VCA160.h"
#include "dsp/OversampledGainSlice.h"
#include "math/LevelUnits.h"
#include "math/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInitialAttackSeconds = 0.015;
constexpr double kInitialReleaseSeconds = 0.4;
constexpr double kRatioRange = 19.0;
constexpr double kThresholdRangeDb = -60.0;

// Level ratios (instantaneous level over envelope) beyond which the programme-dependent times sit
// at their limits, set a little inside the exact bounds so that the logarithm's rounding cannot
// move a ratio across: excesses up to 9.88 dB give attack times above 15 ms (exact bound 9.97 dB),
// from 35.5 dB below 3 ms (34.9 dB); shortfalls under 0.999 dB give release times under 8 ms,
// beyond 50.006 dB over 400 ms.
constexpr double kRatioLongestAttack = 3.12;
constexpr double kRatioShortestAttack = 59.6;
constexpr double kRatioShortestRelease = 0.8914;
constexpr double kRatioLongestRelease = 0.00316;

// The highest envelope that certainly gives no gain reduction: levels at or below the knee's
// start (the threshold, for a hard knee) reduce nothing. The bound lies a part in 10^9 below the
// exact one, far beyond the logarithm's rounding, so that skipping the logarithm below it changes
// no result. -1 (never below) for thresholds far outside any level a double holds.
double EnvelopeWithoutReduction(double thresholdDb)
{
  const double kneeWidth = -thresholdDb / 10.0;
  const double boundDb = kneeWidth > 0.0 ? thresholdDb - kneeWidth / 2.0 : thresholdDb;
  if (!(boundDb > -600.0 && boundDb < 600.0))
    return -1.0;
  return PortableMath::Exp(boundDb / kLinearToDb) * (1.0 - 1e-9);
}

// Time constant: the envelope covers 1 - 1/e of a step within the given time.
double TimeConstantCoefficient(int rate, double ms)
{
  return PortableMath::Exp(-1.0 / (ms / 1000.0 * rate));
}

} // namespace

void VCA160::SetSampleRate(int sampleRate)
{
  const double rate = static_cast<double>(OversampledRate(sampleRate, mOversampling));
  mDetector.mSampleRate = OversampledRateAsInt(sampleRate, mOversampling);
  mDetector.mAttackCoefficient = PortableMath::Exp(-1.0 / (rate * kInitialAttackSeconds));
  mDetector.mReleaseCoefficient = PortableMath::Exp(-1.0 / (rate * kInitialReleaseSeconds));
  mSampleRate = sampleRate;
  mSaturation.SetSampleRate(mDetector.mSampleRate);
  DesignLowPasses();
  mSaturation.ResetFilters();
}

void VCA160::RefreshSampleRate()
{
  VCA160::SetSampleRate(mSampleRate);
}

void VCA160::ParameterChanged(int param)
{
  switch (param)
  {
  case kCompParamRatio:
    mRatio.store(mRatioControl * kRatioRange + 1.0, std::memory_order_relaxed);
    break;
  case kCompParamThreshold:
    mThresholdDb.store(mThresholdControl * kThresholdRangeDb, std::memory_order_relaxed);
    break;
  default:
    // Attack and release follow the programme; their controls change nothing.
    break;
  }
}

double VCA160::GainReductionDb(double levelDb, double thresholdDb, double slope)
{
  const double kneeWidth = -thresholdDb / 10.0;
  const double kneeLow = thresholdDb - kneeWidth / 2.0;
  const double kneeHigh = thresholdDb + kneeWidth / 2.0;
  if (kneeWidth > 0.0 && kneeLow < levelDb && levelDb < kneeHigh)
  {
    const double intoKnee = levelDb - kneeLow;
    return -slope * (intoKnee * intoKnee) / (2.0 * kneeWidth);
  }
  // An infinite distance times a zero slope would be NaN; a silent detector reduces nothing.
  if (levelDb == -std::numeric_limits<double>::infinity())
    return 0.0;
  return std::min((thresholdDb - levelDb) * slope, 0.0);
}

double VCA160::ProgrammeAttackMs(double excessDb)
{
  const double ms = std::fabs((0.60755 / (excessDb * excessDb) + 0.08924 / excessDb - 0.00006) * 1000.0);
  return std::clamp(ms, kVcaMinAttackMs, kVcaMaxAttackMs);
}

double VCA160::ProgrammeReleaseMs(double excessDb)
{
  return std::clamp(std::fabs(8.0 * excessDb), kVcaMinReleaseMs, kVcaMaxReleaseMs);
}

inline double VCA160::CoefficientCache::Get(int rate, double ms)
{
  if (rate != mRate || ms != mMs)
  {
    mRate = rate;
    mMs = ms;
    mCoefficient = TimeConstantCoefficient(rate, ms);
  }
  return mCoefficient;
}

void VCA160::UpdateProgrammeTimes(double level, double envelope)
{
  double excessDb = 0.0;
  if (envelope > 0.0)
  {
    const double ratio = std::fabs(level / envelope);
    // Where the time sits at one of its limits whatever the logarithm's last bits, the limit's
    // cached coefficient is the answer and the logarithm is not needed.
    const int rate = mDetector.mSampleRate;
    if (ratio > 1.0 && (ratio <= kRatioLongestAttack || ratio >= kRatioShortestAttack))
    {
      mDetector.mAttackCoefficient =
        mAttackCache.Get(rate, ratio <= kRatioLongestAttack ? kVcaMaxAttackMs : kVcaMinAttackMs);
      return;
    }
    if (ratio <= 1.0 && (ratio >= kRatioShortestRelease || ratio <= kRatioLongestRelease))
    {
      mDetector.mReleaseCoefficient =
        mReleaseCache.Get(rate, ratio >= kRatioShortestRelease ? kVcaMinReleaseMs : kVcaMaxReleaseMs);
      return;
    }
    excessDb = PortableMath::Log(ratio) * kLinearToDb;
  }
  // Only an infinite level over an infinite envelope gives no excess at all; a NaN time would
  // stay in the coefficient and make every later envelope NaN.
  if (std::isnan(excessDb))
    return;
  if (excessDb > 0.0)
    mDetector.mAttackCoefficient = mAttackCache.Get(mDetector.mSampleRate, ProgrammeAttackMs(excessDb));
  else
    mDetector.mReleaseCoefficient = mReleaseCache.Get(mDetector.mSampleRate, ProgrammeReleaseMs(excessDb));
}

VCA160::GainRun VCA160::StartGainRun()
{
  GainRun run;
  run.thresholdDb = mThresholdDb.load(std::memory_order_relaxed);
  run.slope = 1.0 - 1.0 / mRatio.load(std::memory_order_relaxed);
  run.quietEnvelope = EnvelopeWithoutReduction(run.thresholdDb);
  mCurrentGain = 1.0;
  mMinGain.store(1.0, std::memory_order_relaxed);
  return run;
}

inline double VCA160::NextGain(GainRun& run, double sidechainSample, bool lastFrame)
{
  const double level = std::fabs(2.0 * sidechainSample);
  const double envelope = mDetector.Step(level);
  UpdateProgrammeTimes(level, envelope);
  // Below the knee there is no reduction, and exp(0) is exactly 1. An envelope certainly below it
  // (with a slope that cannot turn the sign) skips the logarithm.
  double gain = 1.0;
  if (!(std::fabs(envelope) < run.quietEnvelope && run.slope >= 0.0 && !lastFrame))
  {
    run.levelDb = PortableMath::Log(std::fabs(envelope)) * kLinearToDb;
    const double reductionDb = GainReductionDb(run.levelDb, run.thresholdDb, run.slope);
    gain = reductionDb == 0.0 ? 1.0 : PortableMath::Exp(reductionDb * kDbToLinear);
  }
  if (gain < kVcaGainFloor)
    gain = kVcaGainFloor;
  run.gain = gain;
  run.minGain = std::min(run.minGain, gain);
  return gain;
}

void VCA160::FinishGainRun(const GainRun& run)
{
  mDetector.ClearIfNotFinite();
  mCurrentGain = run.gain;
  mMinGain.store(run.minGain, std::memory_order_relaxed);
  mDetectorLevelDb.store(run.levelDb, std::memory_order_relaxed);
}

void VCA160::ComputeGain(double* frames, const double* sidechain, int nFrames)
{
  GainRun run = StartGainRun();
  if (nFrames <= 0)
    return;
  for (int i = 0; i < nFrames; ++i)
  {
    // Read before the frame is written: the side-chain may be the audio buffer itself.
    const double gain = NextGain(run, sidechain[2 * i], i + 1 == nFrames);
    frames[2 * i] *= gain;
    frames[2 * i + 1] *= gain;
  }
  FinishGainRun(run);
}

void VCA160::ProcessSharedSidechainSlice(double* frames, int nFrames)
{
  GainRun run = StartGainRun();
  ProcessOversampledGainSlice(mAntiImagingFilter, mAntiAliasingFilter, frames, nFrames, mOversampling,
                              mMix.load(std::memory_order_relaxed), mDryBuffer.Get(),
                              [&](double detectorSample, bool lastFrame) { return NextGain(run, detectorSample, lastFrame); });
  FinishGainRun(run);
}
