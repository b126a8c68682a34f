#include "dsp/TransientControl.h"
#include "dsp/math/PortableMath.h"

#include <algorithm>
#include <cmath>

void TransientControl::Prepare()
{
  const double rate = static_cast<double>(OversampledRate(mSampleRate, mOversampling));
  for (EnvelopeFollower* follower : {&mFastLeft, &mSlowLeft, &mFastRight, &mSlowRight})
  {
    follower->mEnvelope = 0.0;
    follower->mSampleRate = OversampledRateAsInt(mSampleRate, mOversampling);
  }
  // 0.01^(1 / (R T)): the envelope covers 99 % of a step within T.
  const double fastAttack = PortableMath::Pow(0.01, 1.0 / (rate * kFastAttackSeconds));
  mFastLeft.mAttackCoefficient = fastAttack;
  mFastRight.mAttackCoefficient = fastAttack;
  DesignDetectorFilters();
}

void TransientControl::DesignDetectorFilters()
{
  const double freq = mDetectorFreq / static_cast<double>(OversampledRate(mSampleRate, mOversampling));
  mDetectorFilterLeft.Setup(freq, kDetectorQ);
  mDetectorFilterRight.Setup(freq, kDetectorQ);
}

void TransientControl::Process(double* frames, int nFrames)
{
  for (int i = 0; i < nFrames; ++i)
  {
    double* frame = frames + 2 * i;
    frame[0] = ShapeSample(frame[0], mDetectorFilterLeft, mFastLeft, mSlowLeft);
    frame[1] = ShapeSample(frame[1], mDetectorFilterRight, mFastRight, mSlowRight);
  }
  mDetectorFilterLeft.ClearStateIfNotFinite();
  mDetectorFilterRight.ClearStateIfNotFinite();
  for (EnvelopeFollower* follower : {&mFastLeft, &mSlowLeft, &mFastRight, &mSlowRight})
    follower->ClearIfNotFinite();
}

double TransientControl::ShapeSample(double sample, DspOld::BiquadHighPass<1>& detector, EnvelopeFollower& fast,
                                     EnvelopeFollower& slow) const
{
  // Only the magnitude of the detector output matters, so the filter's polarity does not.
  const double level = std::fabs(detector.ProcessSample(0, sample));
  const double fastEnvelope = fast.Step(level);
  const double slowEnvelope = slow.Step(level);
  const double ratio = (fastEnvelope != 0.0 && slowEnvelope != 0.0) ? fastEnvelope / slowEnvelope : 1.0;
  double gain = 1.0 - (1.0 - ratio) * mAmount;
  gain = std::max(mMinGainLimit, std::min(mMaxGain, gain));
  return (gain * sample) * mTransientOutGain;
}
