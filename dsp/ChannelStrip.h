#pragma once

#include "dsp/AlignedBuffer.h"
#include "dsp/AnalogModels.h"
#include "dsp/SmoothedValue.h"
#include "dsp/TransientControl.h"
#include "dsp/VCA160.h"
#include "dsp/filters/Filters.h"

#include <atomic>
#include <limits>

// The channel-strip engine: input stage, drive, bass boost, high/low-pass, transient shaper,
// three-band equaliser, compressor, output gain, and the peaks the meters read.
//
// Threads: Reset on the thread that (re)initialises processing, Process and SetNumChannels on
// the audio thread, the setters on whichever thread delivers a parameter change, the getters on
// the UI thread. Every setting is a relaxed atomic written and read whole; Reset and Process are
// kept apart by the caller.
//
// Input samples that are not finite or lie beyond +/-1e6 (+120 dB over full scale) are read as
// silence. Process runs with subnormal results flushed to zero and restores the caller's floating-point
// mode before it returns (see ScopedDenormalFlush).
//
// Capacities: Process accepts any block length; blocks longer than kMaxBlockFrames or than the
// compressor's oversampled capacity are processed in consecutive slices.
//
// Frequencies are stored in cycles per sample of the rate in force when they were set; the filter
// kit makes a design asked for at or above half the rate just below it (a 20 kHz low-pass set
// while running at 32 kHz passes the whole band).

constexpr int kMaxBlockFrames = 8192;

class ChannelStrip
{
public:
  ChannelStrip();
  ~ChannelStrip();

  ChannelStrip(const ChannelStrip&) = delete;
  ChannelStrip& operator=(const ChannelStrip&) = delete;

  // maxBlockFrames: the longest block the host will hand Process; the work buffers' pages that
  // such blocks reach are touched here rather than on the audio thread. Longer blocks still work.
  void Reset(int sampleRate, int maxBlockFrames = kMaxBlockFrames);
  void SetNumChannels(int numChannels);
  void Process(double** channels, int nFrames);

  void SetInputGain(double linearGain);
  void SetInputPad(bool enabled);
  void SetPhaseReverse(bool enabled);
  void SetDriveLevel(double normalised);
  void SetDriveMix(double normalised);
  void SetDriveEnabled(bool enabled);
  void SetBassBoost(bool enabled);
  void SetHighPassFreq(double hz);
  void SetLowPassFreq(double hz);
  void SetTransientEnabled(bool enabled);
  void SetEqLowFreq(double hz);
  void SetEqLowGain(double db);
  void SetEqMidFreq(double hz);
  void SetEqMidGain(double db);
  void SetEqMidQ(double q);
  void SetEqHighFreq(double hz);
  void SetEqHighGain(double db);
  void SetEqEnabled(bool enabled);
  void SetCompThreshold(double normalised);
  void SetCompRatio(double normalised);
  void SetCompOutGain(double db);
  void SetCompMix(double normalised);
  void SetCompEnabled(bool enabled);
  void SetOutputGain(double linearGain);

  double GetInputPeak() const;
  double GetOutputPeak() const;
  double GetCompMinGain() const;
  double GetCompDetectorLevel() const;

private:
  template <typename T>
  static T Load(const std::atomic<T>& value) { return value.load(std::memory_order_relaxed); }
  template <typename T>
  static void Store(std::atomic<T>& value, T newValue) { value.store(newValue, std::memory_order_relaxed); }

  friend struct ChannelStripTestAccess;

  // Frames per drive call: the per-frame settings of one call live on the stack (3 KiB).
  static constexpr int kDriveChunkFrames = 128;
  static constexpr double kNotDesigned = std::numeric_limits<double>::quiet_NaN();

  void ProcessSlice(double** channels, bool stereo, int offset, int nFrames, double& inputPeak, double& outputPeak);
  void ProcessDrive(double* frames, int nFrames);
  // What the drive needs per frame of one call.
  struct DriveChunk
  {
    double mixes[kDriveChunkFrames];
    double makeUps[kDriveChunkFrames];
    double inverses[kDriveChunkFrames];
  };
  void ProcessDriveChunk(double* frames, int nFrames, const DriveChunk& chunk);
  void ProcessFilters(double* frames, int nFrames);
  void ProcessFilterRun(double* frames, int nFrames);
  void ProcessEqualiser(double* frames, int nFrames);
  void ProcessEqualiserRun(double* frames, int nFrames);
  int MaxSliceFrames() const;

  std::atomic<int> mSampleRate{44100};
  std::atomic<int> mNumChannels{2};
  std::atomic<double> mInputGain{1.0};
  std::atomic<double> mInputPeak{0.0};
  std::atomic<double> mOutputGain{1.0};
  std::atomic<double> mOutputPeak{0.0};
  std::atomic<double> mDriveLevel{1.0};
  std::atomic<double> mDriveMix{0.0};
  std::atomic<double> mHighPassFreq{0.0};
  std::atomic<double> mLowPassFreq{1.0};
  std::atomic<double> mCompOutGain{1.0};
  std::atomic<bool> mDriveEnabled{false};
  std::atomic<bool> mInputPad{false};
  std::atomic<bool> mBassBoost{false};
  std::atomic<bool> mTransientEnabled{false};
  std::atomic<bool> mEqEnabled{false};
  std::atomic<bool> mCompEnabled{false};
  std::atomic<bool> mPhaseReverse{false};

  SmoothedValue mHighPassSmoother;
  SmoothedValue mLowPassSmoother;
  SmoothedValue mDriveLevelSmoother;
  SmoothedValue mDriveMixSmoother;
  SmoothedValue mEqLowFreqSmoother;
  SmoothedValue mEqLowGainSmoother;
  SmoothedValue mEqMidFreqSmoother;
  SmoothedValue mEqMidGainSmoother;
  SmoothedValue mEqMidQSmoother;
  SmoothedValue mEqHighFreqSmoother;
  SmoothedValue mEqHighGainSmoother;

  AnalogModels mDrive;
  TransientControl mTransient;
  VCA160 mCompressor;
  DspOld::BiquadPeak<2> mBassBoostFilter;
  DspOld::ButterHighPass<3, 2> mHighPass;
  DspOld::ButterLowPass<3, 2> mLowPass;
  DspOld::BiquadLowShelf<2> mEqLow;
  DspOld::BiquadHighShelf<2> mEqHigh;
  DspOld::BiquadPeak<2> mEqMid;

  // The values each gliding filter was last designed from (before the limit below half the
  // rate), NaN until the first Reset designs them from the targets. A redesign from bit-identical
  // values would write bit-identical coefficients, so the audio thread skips it.
  double mHighPassDesign = kNotDesigned;
  double mLowPassDesign = kNotDesigned;
  double mEqLowDesign[2] = {kNotDesigned, kNotDesigned};
  double mEqMidDesign[3] = {kNotDesigned, kNotDesigned, kNotDesigned};
  double mEqHighDesign[2] = {kNotDesigned, kNotDesigned};

  // The block is worked on interleaved (left, right) in this buffer; a member rather than a local
  // array because hosts run audio on threads with small stacks.
  AlignedBuffer mInterleaveBuffer{sizeof(double) * 2 * kMaxBlockFrames};
};
