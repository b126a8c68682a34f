#pragma once

#include "dsp/AudioCompressor.h"
#include "dsp/EnvelopeFollower.h"

#include <atomic>

// Shortest and longest programme-dependent attack and release times, in ms.
constexpr double kVcaMinAttackMs = 3.0;
constexpr double kVcaMaxAttackMs = 15.0;
constexpr double kVcaMinReleaseMs = 8.0;
constexpr double kVcaMaxReleaseMs = 400.0;
// Lowest linear gain the compressor applies: -30 dB.
constexpr double kVcaGainFloor = 0.0316228;

// Feed-forward peak compressor modelled on a VCA design: a soft knee whose width is a tenth of
// the threshold's distance below 0 dB, a -30 dB gain floor, and attack and release times that
// follow how far the instantaneous level lies above or below the detector envelope. The detector
// reads twice the left side-chain sample only.
//
// Controls map linearly: ratio control 0..1 gives 1..20, threshold control 0..1 gives 0..-60 dB.
// The owner clears mDetector's envelope after its reset; the coefficients restart from 15 ms and
// 400 ms at every SetSampleRate.
class VCA160 final : public AudioCompressor
{
public:
  VCA160() = default;
  ~VCA160() = default;

  void SetSampleRate(int sampleRate) override;
  void ParameterChanged(int param) override;
  void ComputeGain(double* frames, const double* sidechain, int nFrames) override;
  void ProcessSharedSidechainSlice(double* frames, int nFrames) override;
  void RefreshSampleRate() override;

  double GetRatio() const { return mRatio.load(std::memory_order_relaxed); }
  double GetThresholdDb() const { return mThresholdDb.load(std::memory_order_relaxed); }

  // Static curve: gain change in dB (<= 0 for slopes in 0..1) at a detector level in dB, for a
  // threshold in dB and a slope 1 - 1/ratio. Soft knee from T - W/2 to T + W/2 with W = -T/10;
  // hard knee for thresholds at or above 0 dB. A silent detector (-infinity) gives 0.
  static double GainReductionDb(double levelDb, double thresholdDb, double slope);
  // Attack time for a level excess > 0 dB over the envelope, limited to 3..15 ms.
  static double ProgrammeAttackMs(double excessDb);
  // Release time for a level at or below the envelope (excess <= 0 dB): 8 ms per dB, 8..400 ms.
  static double ProgrammeReleaseMs(double excessDb);

  EnvelopeFollower mDetector;

private:
  // One run of the gain computer over consecutive frames: the settings it reads once, and what it
  // reports when it ends.
  struct GainRun
  {
    double thresholdDb = 0.0;
    double slope = 0.0;
    // Envelopes certainly below the knee, where no logarithm is needed.
    double quietEnvelope = -1.0;
    double gain = 1.0;
    double minGain = 1.0;
    double levelDb = 0.0;
  };

  // Restarts the current and minimum gains at 1 and reads the settings.
  GainRun StartGainRun();
  // Steps the detector with one side-chain sample and returns the frame's gain; the last frame of
  // a run always computes the detector level, for the meter.
  double NextGain(GainRun& run, double sidechainSample, bool lastFrame);
  void FinishGainRun(const GainRun& run);

  // Sets the attack (excess > 0) or release coefficient used from the next frame on.
  void UpdateProgrammeTimes(double level, double envelope);

  // The coefficient of the last time asked for: the programme-dependent times sit at their limits
  // (15 ms attack, 400 ms release) for long stretches, where the exponential need not run again.
  struct CoefficientCache
  {
    int mRate = 0;
    double mMs = -1.0;
    double mCoefficient = 0.0;

    double Get(int rate, double ms);
  };

  std::atomic<double> mRatio{1.0};
  std::atomic<double> mThresholdDb{1.0};
  CoefficientCache mAttackCache;
  CoefficientCache mReleaseCache;
};
