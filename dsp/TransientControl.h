#pragma once

#include "dsp/AudioProcessor.h"
#include "dsp/EnvelopeFollower.h"
#include "dsp/filters/Filters.h"

// Transient shaper: a high-passed copy of each channel drives a fast and a slow envelope, and the
// channel is multiplied by 1 - (1 - fast/slow) * mAmount, clamped to [mMinGainLimit, mMaxGain].
// Where a note starts the fast envelope leads and the gain rises; where both agree it is 1. Left
// and right have their own detectors and gains.
//
// The owner writes the slow attacks, all releases, mAmount, the limits and mDetectorFreq directly
// (then calls DesignDetectorFilters), always after SetOversampling, because Prepare resets the
// envelopes and the fast attacks. Both limits start at 0, so the output is silent until the owner
// sets them. Threads: as the base class; the owner writes the members only while not processing.
class TransientControl : public AudioProcessor
{
public:
  TransientControl() = default;
  ~TransientControl() = default;

  void Process(double* frames, int nFrames) override;
  void Prepare() override;

  // Cookbook high-passes at mDetectorFreq for the oversampled rate; the filters keep their state.
  void DesignDetectorFilters();

  EnvelopeFollower mFastLeft;
  EnvelopeFollower mSlowLeft;
  EnvelopeFollower mFastRight;
  EnvelopeFollower mSlowRight;
  double mAmount = 0.0;
  DspOld::BiquadHighPass<1> mDetectorFilterLeft;
  DspOld::BiquadHighPass<1> mDetectorFilterRight;
  double mMaxGain = 0.0;
  double mMinGainLimit = 0.0;
  double mTransientOutGain = 1.0;
  double mDetectorFreq = 20.0;

  // Q of the detector high-passes.
  static constexpr double kDetectorQ = 0.707;
  // The fast followers reach 99 % of a step in this time.
  static constexpr double kFastAttackSeconds = 0.001;
};
