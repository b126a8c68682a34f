#include "dsp/TransientControl.h"
#include "math/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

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

// Per channel and sample, in this order:
//   level = |detector.ProcessSample(x)|          (only the magnitude matters, not the polarity)
//   fast = fast.Step(level); slow = slow.Step(level)
//   ratio = (fast != 0 && slow != 0) ? fast / slow : 1
//   gain = std::max(mMinGainLimit, std::min(mMaxGain, 1 - (1 - ratio) * mAmount))
//   x = (gain * x) * mTransientOutGain
// Both channels run side by side in the two lanes of one SSE2 register, each lane with its own
// channel's detector, envelopes and coefficients, and each lane meets exactly these operations:
// |level| clears the sign bit, each envelope chooses attack or release per lane, and min and max
// take their operands in the order std::min and std::max compare them (so even a NaN gain resolves
// as they resolve it).
void TransientControl::Process(double* frames, int nFrames)
{
  const DspOld::BiquadCoefficients& left = mDetectorFilterLeft.GetSection(0);
  const DspOld::BiquadCoefficients& right = mDetectorFilterRight.GetSection(0);
  const __m128d a1 = _mm_set_pd(right.mA1, left.mA1);
  const __m128d a2 = _mm_set_pd(right.mA2, left.mA2);
  const __m128d b0 = _mm_set_pd(right.mB0, left.mB0);
  const __m128d b1 = _mm_set_pd(right.mB1, left.mB1);
  const __m128d b2 = _mm_set_pd(right.mB2, left.mB2);
  const DspOld::BiquadState& leftState = mDetectorFilterLeft.GetState(0, 0);
  const DspOld::BiquadState& rightState = mDetectorFilterRight.GetState(0, 0);
  __m128d w1 = _mm_set_pd(rightState.mW1, leftState.mW1);
  __m128d w2 = _mm_set_pd(rightState.mW2, leftState.mW2);

  const __m128d fastAttack = _mm_set_pd(mFastRight.mAttackCoefficient, mFastLeft.mAttackCoefficient);
  const __m128d fastRelease = _mm_set_pd(mFastRight.mReleaseCoefficient, mFastLeft.mReleaseCoefficient);
  const __m128d slowAttack = _mm_set_pd(mSlowRight.mAttackCoefficient, mSlowLeft.mAttackCoefficient);
  const __m128d slowRelease = _mm_set_pd(mSlowRight.mReleaseCoefficient, mSlowLeft.mReleaseCoefficient);
  __m128d fast = _mm_set_pd(mFastRight.mEnvelope, mFastLeft.mEnvelope);
  __m128d slow = _mm_set_pd(mSlowRight.mEnvelope, mSlowLeft.mEnvelope);

  const __m128d one = _mm_set1_pd(1.0);
  const __m128d zero = _mm_setzero_pd();
  const __m128d signBit = _mm_set1_pd(-0.0);
  const __m128d amount = _mm_set1_pd(mAmount);
  const __m128d maxGain = _mm_set1_pd(mMaxGain);
  const __m128d minGain = _mm_set1_pd(mMinGainLimit);
  const __m128d outGain = _mm_set1_pd(mTransientOutGain);

  // attack where the level rises above the envelope, release elsewhere; then the one-pole step.
  auto follow = [one](__m128d envelope, __m128d level, __m128d attack, __m128d release) {
    const __m128d rising = _mm_cmpgt_pd(level, envelope);
    const __m128d q = _mm_or_pd(_mm_and_pd(rising, attack), _mm_andnot_pd(rising, release));
    return _mm_add_pd(_mm_mul_pd(_mm_sub_pd(one, q), level), _mm_mul_pd(q, envelope));
  };

  for (int i = 0; i < nFrames; ++i)
  {
    double* frame = frames + 2 * i;
    const __m128d x = _mm_loadu_pd(frame);
    const __m128d w = _mm_add_pd(_mm_add_pd(x, _mm_mul_pd(a1, w1)), _mm_mul_pd(a2, w2));
    const __m128d y = _mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, w), _mm_mul_pd(b1, w1)), _mm_mul_pd(b2, w2));
    w2 = w1;
    w1 = w;
    const __m128d level = _mm_andnot_pd(signBit, y);
    fast = follow(fast, level, fastAttack, fastRelease);
    slow = follow(slow, level, slowAttack, slowRelease);
    const __m128d bothNonZero = _mm_and_pd(_mm_cmpneq_pd(fast, zero), _mm_cmpneq_pd(slow, zero));
    const __m128d ratio = _mm_or_pd(_mm_and_pd(bothNonZero, _mm_div_pd(fast, slow)), _mm_andnot_pd(bothNonZero, one));
    __m128d gain = _mm_sub_pd(one, _mm_mul_pd(_mm_sub_pd(one, ratio), amount));
    gain = _mm_max_pd(_mm_min_pd(gain, maxGain), minGain);
    _mm_storeu_pd(frame, _mm_mul_pd(_mm_mul_pd(gain, x), outGain));
  }

  mDetectorFilterLeft.SetState(0, 0, {_mm_cvtsd_f64(w1), _mm_cvtsd_f64(w2)});
  mDetectorFilterRight.SetState(0, 0, {_mm_cvtsd_f64(_mm_unpackhi_pd(w1, w1)), _mm_cvtsd_f64(_mm_unpackhi_pd(w2, w2))});
  mFastLeft.mEnvelope = _mm_cvtsd_f64(fast);
  mFastRight.mEnvelope = _mm_cvtsd_f64(_mm_unpackhi_pd(fast, fast));
  mSlowLeft.mEnvelope = _mm_cvtsd_f64(slow);
  mSlowRight.mEnvelope = _mm_cvtsd_f64(_mm_unpackhi_pd(slow, slow));

  mDetectorFilterLeft.ClearStateIfNotFinite();
  mDetectorFilterRight.ClearStateIfNotFinite();
  for (EnvelopeFollower* follower : {&mFastLeft, &mSlowLeft, &mFastRight, &mSlowRight})
    follower->ClearIfNotFinite();
}
