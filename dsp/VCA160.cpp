#include "dsp/VCA160.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDbToLinear = 0.1151292546497;
constexpr double kLinearToDb = 8.685889638065037;
constexpr double kInitialAttackSeconds = 0.015;
constexpr double kInitialReleaseSeconds = 0.4;
constexpr double kRatioRange = 19.0;
constexpr double kThresholdRangeDb = -60.0;

// Time constant: the envelope covers 1 - 1/e of a step within the given time.
double TimeConstantCoefficient(int rate, double ms)
{
  return std::exp(-1.0 / (ms / 1000.0 * rate));
}

} // namespace

void VCA160::SetSampleRate(int sampleRate)
{
  // Formed in 64 bits: a new rate meets the previous factor here (a few hertz oversample by tens
  // of thousands) until SetOversampling brings the current one, and the product can exceed an
  // int. Such a passing rate is held at the int range; the next call overwrites it.
  const int rate = static_cast<int>(
    std::min<long long>(static_cast<long long>(sampleRate) * mOversampling, std::numeric_limits<int>::max()));
  mDetector.mSampleRate = rate;
  mDetector.mAttackCoefficient = std::exp(-1.0 / (rate * kInitialAttackSeconds));
  mDetector.mReleaseCoefficient = std::exp(-1.0 / (rate * kInitialReleaseSeconds));
  mSampleRate = sampleRate;
  mSaturation.SetSampleRate(rate);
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

void VCA160::UpdateProgrammeTimes(double level, double envelope)
{
  double excessDb = 0.0;
  if (envelope > 0.0)
    excessDb = std::log(std::fabs(level / envelope)) * kLinearToDb;
  // Only an infinite level over an infinite envelope gives no excess at all; a NaN time would
  // stay in the coefficient and make every later envelope NaN.
  if (std::isnan(excessDb))
    return;
  if (excessDb > 0.0)
    mDetector.mAttackCoefficient = mAttackCache.Get(mDetector.mSampleRate, ProgrammeAttackMs(excessDb));
  else
    mDetector.mReleaseCoefficient = mReleaseCache.Get(mDetector.mSampleRate, ProgrammeReleaseMs(excessDb));
}

double VCA160::CoefficientCache::Get(int rate, double ms)
{
  if (rate != mRate || ms != mMs)
  {
    mRate = rate;
    mMs = ms;
    mCoefficient = TimeConstantCoefficient(rate, ms);
  }
  return mCoefficient;
}

void VCA160::ComputeGain(double* frames, const double* sidechain, int nFrames)
{
  const double thresholdDb = mThresholdDb.load(std::memory_order_relaxed);
  mCurrentGain = 1.0;
  mMinGain.store(1.0, std::memory_order_relaxed);
  if (nFrames <= 0)
    return;

  double gain = 1.0;
  double minGain = 1.0;
  double levelDb = 0.0;
  for (int i = 0; i < nFrames; ++i)
  {
    // Read before the frame is written: the side-chain may be the audio buffer itself.
    const double level = std::fabs(2.0 * sidechain[2 * i]);
    const double envelope = mDetector.Step(level);
    UpdateProgrammeTimes(level, envelope);
    levelDb = std::log(std::fabs(envelope)) * kLinearToDb;
    const double slope = 1.0 - 1.0 / mRatio.load(std::memory_order_relaxed);
    // Below the knee there is no reduction, and exp(0) is exactly 1.
    const double reductionDb = GainReductionDb(levelDb, thresholdDb, slope);
    gain = reductionDb == 0.0 ? 1.0 : std::exp(reductionDb * kDbToLinear);
    if (gain < kVcaGainFloor)
      gain = kVcaGainFloor;
    frames[2 * i] *= gain;
    frames[2 * i + 1] *= gain;
    minGain = std::min(minGain, gain);
  }
  mDetector.ClearIfNotFinite();
  mCurrentGain = gain;
  mMinGain.store(minGain, std::memory_order_relaxed);
  mDetectorLevelDb.store(levelDb, std::memory_order_relaxed);
}
