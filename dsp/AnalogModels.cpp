#include "dsp/AnalogModels.h"
#include "dsp/math/PortableMath.h"

#include "dsp/math/LevelMath.h"

#include <cmath>

namespace {
// Offset that brings the asymmetric curve's output at 0 back to 0: 1 - 2*tanh(0.5).
constexpr double kAsymmetricOffset = 0.07576568547998053;
constexpr double kAsymmetricMakeUp = 1.25458;
// kNoiseLevelDb as a linear factor, exp(-106 * 0.1151292546497).
const double kNoiseLevel = PortableMath::Exp(-12.2037009928682);
} // namespace

AnalogModels::AnalogModels()
{
  mTolerance = ToleranceFromRandom(mRandom.Next());
}

double AnalogModels::ToleranceFromRandom(int r)
{
  return (r % 20 + 1 - 10) / 100.0;
}

double AnalogModels::NoiseFromRandom(int r)
{
  // The draw is scaled to 0..2 in single precision; the shift to -1..+1 is made in double and
  // rounded back to single precision.
  const float scaled = static_cast<float>(r) / 16383.5f;
  const float centred = static_cast<float>(static_cast<double>(scaled) - 1.0);
  return static_cast<double>(centred) * kNoiseLevel;
}

double AnalogModels::ShapeAsymmetricTanh(double x)
{
  const double t = std::tanh(0.5 * x + 0.5);
  return t + t - 1.0 + kAsymmetricOffset;
}

void AnalogModels::SetModel(EAnalogModel model)
{
  mModel = model;
  if (model != mLastModel)
  {
    mCallsSinceModelChange = 0;
    mLastModel = model;
  }
}

void AnalogModels::SetDrive(double drive)
{
  mDriveAmount = drive;
  UpdateDcBlockers();
  UpdateStageGain();
}

void AnalogModels::SetGainDb(double gainDb)
{
  mStageGainDb = gainDb;
  UpdateStageGain();
}

// 9.1 to 11 Hz at no drive, depending on the tolerance, rising by 80 Hz at full drive.
void AnalogModels::UpdateDcBlockers()
{
  const double frequency = 10.0 + 10.0 * mTolerance + 80.0 * mDriveAmount;
  const double oversampledRate = static_cast<double>(OversampledRate(mSampleRate, mOversampling));
  DesignOnePoleHighPass(mPreFilter, frequency, oversampledRate);
  DesignOnePoleHighPass(mPostFilter, frequency, oversampledRate);
}

// Drive lowers the gain in dB by up to half.
void AnalogModels::UpdateStageGain()
{
  const double g = mStageGainDb;
  mStageGain = DbToLinear(g - 0.5 * mDriveAmount * g);
}

void AnalogModels::Prepare()
{
  const int oversampledRate = OversampledRateAsInt(mSampleRate, mOversampling);
  for (TubeStage& stage : mTubeStages)
    stage.SetSampleRate(oversampledRate);
  UpdateDcBlockers();
  for (TubeStage& stage : mTubeStages)
  {
    stage.SelectCurve(0);
    stage.SetCathodeResistance(2700.0);
    stage.SetPlateResistance(100000.0);
    stage.SetBias(2.2);
    stage.SetCathodeFilter(20.0);
    stage.SetOutputHighPass(0.0);
    stage.SetOutputScale(334.0);
  }
  UpdateStageGain();
}

void AnalogModels::ProcessTube(double* frames, int nFrames)
{
  mTubeStages[0].ProcessStrided(frames, nFrames, 2);
  mTubeStages[1].ProcessStrided(frames + 1, nFrames, 2);
}

void AnalogModels::Process(double* frames, int nFrames)
{
  const int samples = 2 * nFrames;
  const double gain = mStageGain;
  const double inverseGain = 1.0 / gain;

  for (int i = 0; i < samples; ++i)
    frames[i] *= inverseGain;

  mPreFilter.Process(frames, nFrames);

  switch (mModel)
  {
  case kModelTanh:
    for (int i = 0; i < samples; ++i)
      frames[i] = std::tanh(frames[i]);
    break;
  case kModelAsymmetricTanh:
    for (int i = 0; i < samples; ++i)
      frames[i] = ShapeAsymmetricTanh(frames[i]) * kAsymmetricMakeUp;
    break;
  case kModelTube:
    ProcessTube(frames, nFrames);
    break;
  default:
    break;
  }

  if (mNoiseEnabled)
  {
    for (int i = 0; i < samples; ++i)
      frames[i] += NoiseFromRandom(mRandom.Next());
  }

  mPostFilter.Process(frames, nFrames);

  for (int i = 0; i < samples; ++i)
    frames[i] *= gain;

  if (mCallsSinceModelChange < mMuteCalls)
  {
    for (int i = 0; i < samples; ++i)
      frames[i] *= 0.0;
    ++mCallsSinceModelChange;
  }
}
