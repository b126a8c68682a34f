#pragma once

#include "dsp/AlignedBuffer.h"
#include "dsp/AnalogModels.h"
#include "dsp/OversamplingPipeline.h"

#include <atomic>
#include <limits>

// Which control ParameterChanged refers to.
enum ECompParam
{
  kCompParamAttack = 0,
  kCompParamRelease = 1,
  kCompParamRatio = 2,
  kCompParamThreshold = 3,
};

// Base of the compressors: controls, dry/wet mix, and an oversampling scheme in which the audio
// and a separately upsampled side-chain reach the derived gain computer at the raised rate. An
// embedded saturation stage can colour the wet signal before the gain is applied.
//
// Threads: ProcessFrames on the audio thread; the getters on the UI thread; the ratio, threshold
// and mix setters on whichever thread delivers a parameter change; the sample rate and
// oversampling set-up on the reset thread, never while processing. The values shared between
// those threads are relaxed atomics, each written and read whole, so a change made during a block
// may take effect within that block.
class AudioCompressor
{
public:
  AudioCompressor();

  AudioCompressor(const AudioCompressor&) = delete;
  AudioCompressor& operator=(const AudioCompressor&) = delete;

  // Lowest linear gain applied in the last ProcessFrames call (1 after an empty one).
  virtual double GetMinGain() const;
  virtual void SetSampleRate(int sampleRate);
  virtual void SetAttack(double control);
  virtual void SetRelease(double control);
  virtual void SetRatio(double control);
  virtual void SetThreshold(double control);
  // 0 = dry only, 1 = processed only; used unchanged.
  virtual void SetMix(double mix);
  virtual void SetHarmonicsEnabled(bool enabled);
  virtual void SetSaturationEnabled(bool enabled);
  // 0..1 maps to 0..18 dB of saturation drive.
  virtual void SetSaturationAmount(double amount);
  virtual void SetNoiseEnabled(bool enabled);
  // Stores max(factor, 1), redesigns the low-passes and refreshes everything rate-dependent.
  virtual void SetOversampling(int factor);
  virtual void SetSpareFlag(bool enabled);
  // Redesigns the low-passes for the current rate and factor; filter histories are kept.
  virtual void Reset();
  // Detector level in dB at the last processed frame; -infinity while the detector is silent.
  virtual double GetDetectorLevel() const;
  virtual void ParameterChanged(int param) = 0;
  // Runs the detector over the side-chain and applies the gain to frames in place; both hold
  // nFrames interleaved stereo frames at the oversampled rate. Restarts the minimum gain at 1.
  virtual void ComputeGain(double* frames, const double* sidechain, int nFrames) = 0;
  // The whole oversampled slice of nFrames base-rate frames in place, for a side-chain that is the
  // audio itself, at a factor of 2 or more and without the saturation: the bits of the scheme that
  // anti-images, calls ComputeGain with the anti-imaged copy as side-chain, mixes and anti-aliases.
  virtual void ProcessSharedSidechainSlice(double* frames, int nFrames) = 0;
  virtual void RefreshSampleRate() = 0;

  // Compresses nFrames base-rate frames in place, detecting on sidechain, which may be the very
  // same buffer as frames: every side-chain frame is read before the audio frame it shares
  // memory with is written. A block longer than the work buffers hold at the current factor is
  // processed in consecutive slices with the result of one large call.
  void ProcessFrames(double* frames, int nFrames, const double* sidechain);
  // Touches the pages of the work buffers that calls of up to maxFrames base-rate frames reach at
  // the present factor and saturation switch; the pages beyond stay untouched.
  void TouchBuffers(int maxFrames);

  int GetSampleRate() const { return mSampleRate; }
  int GetOversampling() const { return mOversampling; }
  double GetMix() const { return mMix.load(std::memory_order_relaxed); }
  double GetCurrentGain() const { return mCurrentGain; }
  bool GetSaturationEnabled() const { return mSaturationEnabled; }
  bool GetSpareFlag() const { return mSpareFlag; }

protected:
  // Held by value by its owner and never deleted through a base pointer.
  ~AudioCompressor() = default;

  void DesignLowPasses();

  int mSampleRate = 44100;
  double mAttackControl = 0.0;
  double mReleaseControl = 0.0;
  double mRatioControl = 0.0;
  double mThresholdControl = 0.0;
  std::atomic<double> mMix{1.0};
  double mCurrentGain = 1.0;
  std::atomic<double> mMinGain{1.0};
  std::atomic<double> mDetectorLevelDb{-std::numeric_limits<double>::infinity()};
  AlignedBuffer mWorkBuffer{kProcessorBufferBytes};
  AlignedBuffer mSidechainBuffer{kProcessorBufferBytes};
  AlignedBuffer mDryBuffer{kProcessorBufferBytes};
  int mOversampling = 1;
  bool mSaturationEnabled = false;

public:
  // Runs inside the compressor's oversampled domain at factor 1; the owner picks its model.
  AnalogModels mSaturation;

protected:
  OversamplingLowPass mAntiImagingFilter;
  OversamplingLowPass mSidechainFilter;
  OversamplingLowPass mAntiAliasingFilter;
  // Kept for the switch's setter; no processing reads it.
  bool mSpareFlag = false;

private:
  void ProcessSlice(double* frames, int nFrames, const double* sidechain);
};
