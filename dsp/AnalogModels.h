#pragma once

#include "dsp/AudioProcessor.h"
#include "dsp/FirstOrderFilter.h"
#include "dsp/RandomGenerator.h"
#include "dsp/TubeStage.h"

enum EAnalogModel : int
{
  kModelTanh = 0,
  kModelAsymmetricTanh = 1,
  kModelTube = 2
};

// Calls output as silence after a model change, so that the new model's filters settle unheard.
constexpr int kModelMuteCalls = 20;
constexpr double kNoiseLevelDb = -106.0;

// The analogue saturation processor: a DC blocker, one of three saturation models, optional
// low-level noise, the DC blocker again, with the stage gain divided out before the model and
// multiplied back after it. Runs oversampled through AudioProcessor::ProcessFrames.
//
// Each instance draws a component tolerance from its own generator when it is built; the
// generator starts from the same seed in every instance, so runs are reproducible.
//
// Threads: as AudioProcessor. The setters and switches are written by the owner's reset, never
// while the audio thread processes.
class AnalogModels final : public AudioProcessor
{
public:
  AnalogModels();
  ~AnalogModels() = default;

  // Restarts the mute only when the model differs from the one last selected.
  void SetModel(EAnalogModel model);
  // drive 0..1; moves the DC blockers' frequency and recomputes the stage gain at the current
  // oversampled rate.
  void SetDrive(double drive);
  void SetGainDb(double gainDb);

  void Process(double* frames, int nFrames) override;
  void Prepare() override;

  int GetModel() const { return mModel; }
  double GetDriveAmount() const { return mDriveAmount; }
  double GetStageGain() const { return mStageGain; }
  double GetStageGainDb() const { return mStageGainDb; }
  double GetTolerance() const { return mTolerance; }
  int GetMuteCalls() const { return mMuteCalls; }
  int GetCallsSinceModelChange() const { return mCallsSinceModelChange; }
  const TubeStage& GetTubeStage(int channel) const { return mTubeStages[channel & 1]; }
  const FirstOrderFilter& GetPreFilter() const { return mPreFilter; }
  const FirstOrderFilter& GetPostFilter() const { return mPostFilter; }

  // The tolerance for a draw r of 0..32767: one of -0.09 ... +0.10 in steps of 0.01.
  static double ToleranceFromRandom(int r);
  // The noise added for a draw r of 0..32767: uniform in [-1, +1] at kNoiseLevelDb.
  static double NoiseFromRandom(int r);
  // The asymmetric model before its output scaling; maps 0 to 0.
  static double ShapeAsymmetricTanh(double x);

private:
  template <class Model>
  void ProcessChain(double* frames, int nFrames, Model&& model);
  // The left stage over the left samples, the right stage over the right samples.
  void ProcessTubeChain(double* frames, int nFrames);
  void UpdateDcBlockers();
  void UpdateStageGain();

  int mModel = kModelTanh;
  int mLastModel = kModelTanh;

public:
  // Switches the owner writes directly.
  bool mNoiseEnabled = true;
  bool mHarmonicsEnabled = false;

private:
  double mDriveAmount = 0.0;
  double mStageGain = 0.0;
  double mStageGainDb = 18.0;
  double mTolerance = 0.0;
  TubeStage mTubeStages[2];
  FirstOrderFilter mPreFilter;
  FirstOrderFilter mPostFilter;
  int mMuteCalls = kModelMuteCalls;
  int mCallsSinceModelChange = 0;
  RandomGenerator mRandom{1};
};
