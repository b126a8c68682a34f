#pragma once

#include <cmath>

// One-pole envelope follower with separate attack and release coefficients. The owner computes
// the coefficients from its own time convention and this record's sample rate; a coefficient of 0
// makes the envelope follow its input at once, a coefficient of 1 freezes it.
struct EnvelopeFollower
{
  double mEnvelope = 0.0;
  int mSampleRate = 44100;
  double mAttackCoefficient = 0.0;
  double mReleaseCoefficient = 0.0;

  // One step with a non-negative input; returns the new envelope.
  double Step(double input)
  {
    const double q = input > mEnvelope ? mAttackCoefficient : mReleaseCoefficient;
    mEnvelope = (1.0 - q) * input + q * mEnvelope;
    return mEnvelope;
  }

  // An infinite input leaves an infinite envelope that no release brings down, a NaN one stays
  // NaN: either restarts from silence. A finite envelope is never touched.
  void ClearIfNotFinite()
  {
    if (!std::isfinite(mEnvelope))
      mEnvelope = 0.0;
  }
};
