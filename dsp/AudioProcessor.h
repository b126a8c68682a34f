#pragma once

#include "dsp/AlignedBuffer.h"
#include "dsp/OversamplingPipeline.h"

// Base of the single-stage processors. ProcessFrames upsamples interleaved stereo by repetition,
// removes the images, runs the derived Process at the raised rate, mixes with the dry signal,
// filters again and keeps every factor-th frame. Derived classes supply Process and Prepare.
//
// Threads: every operation of one instance runs on one thread at a time (the audio thread while
// processing, the reset thread otherwise); there is no lock.
class AudioProcessor
{
public:
  AudioProcessor();

  AudioProcessor(const AudioProcessor&) = delete;
  AudioProcessor& operator=(const AudioProcessor&) = delete;

  // Stores max(factor, 1), redesigns both low-passes, then calls Prepare.
  virtual void SetOversampling(int factor);
  // 0 = dry only, 1 = processed only; used unchanged.
  virtual void SetMix(double mix);
  // Redesigns both low-passes for the current rate and factor, without Prepare.
  virtual void ResetFilters();
  // Stores the base rate only; nothing is redesigned until SetOversampling or ResetFilters.
  virtual void SetSampleRate(int sampleRate);
  // The algorithm, in place, at the oversampled rate.
  virtual void Process(double* frames, int nFrames) = 0;
  // Recomputes everything that depends on the oversampled rate.
  virtual void Prepare() = 0;

  // Processes nFrames base-rate frames in place. A call longer than the work buffers hold is
  // processed in consecutive slices; since the filters carry their history across calls the
  // result equals one large call for any Process that keeps no per-call state.
  void ProcessFrames(double* frames, int nFrames);
  // ProcessFrames with frame i mixed at mixes[i] in place of the stored mix, which stays as it is:
  // the frames of a moving mix pass in one call with the samples of one call per frame.
  void ProcessFramesWithMixes(double* frames, int nFrames, const double* mixes);
  // Touches the pages of the work buffers that calls of up to maxFrames base-rate frames reach at
  // the present factor, so that processing meets no page fault; the pages beyond stay untouched.
  void TouchBuffers(int maxFrames);

  int GetSampleRate() const { return mSampleRate; }
  int GetOversampling() const { return mOversampling; }
  double GetMix() const { return mMix; }

protected:
  // Held by value in their owners and never deleted through a base pointer.
  ~AudioProcessor() = default;

  int mSampleRate = 44100;
  int mOversampling = 1;
  double mMix = 1.0;
  AlignedBuffer mWorkBuffer{kProcessorBufferBytes};
  AlignedBuffer mDryBuffer{kProcessorBufferBytes};
  OversamplingLowPass mAntiImagingFilter;
  OversamplingLowPass mAntiAliasingFilter;

private:
  void DesignLowPasses();
};
