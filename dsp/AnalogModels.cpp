#include "dsp/AnalogModels.h"
#include "math/PortableMath.h"

#include "dsp/TubeStagePair.h"
#include "math/LevelMath.h"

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

// Per sample, in this order: 1 / gain, the DC blocker, the model, the noise, the DC blocker again,
// the gain, and the mute. Each step's output depends only on its own input and state, so one pass
// that takes every frame through all steps gives the bits of one pass per step; the noise is drawn
// left then right for each frame, the order a pass over the interleaved samples draws it in.
// Both channels share every coefficient but the tube stages' (each lane keeps its own).
template <class Model>
void AnalogModels::ProcessChain(double* frames, int nFrames, Model&& model)
{
  const double gain = mStageGain;
  const double inverseGain = 1.0 / gain;
  const StereoLanes gainLanes = {gain, gain};
  const StereoLanes inverseGainLanes = {inverseGain, inverseGain};
  const bool noise = mNoiseEnabled;
  const bool muted = mCallsSinceModelChange < mMuteCalls;
  StereoFirstOrder pre(mPreFilter);
  StereoFirstOrder post(mPostFilter);
  for (int i = 0; i < nFrames; ++i)
  {
    StereoLanes x = LoadFrame(frames + 2 * i) * inverseGainLanes;
    x = model(pre.Step(x));
    if (noise)
    {
      const double left = NoiseFromRandom(mRandom.Next());
      const double right = NoiseFromRandom(mRandom.Next());
      x += StereoLanes{left, right};
    }
    x = post.Step(x) * gainLanes;
    if (muted)
      x *= StereoLanes{0.0, 0.0};
    StoreFrame(frames + 2 * i, x);
  }
  pre.StoreInto(mPreFilter);
  post.StoreInto(mPostFilter);
  if (muted)
    ++mCallsSinceModelChange;
}

void AnalogModels::Process(double* frames, int nFrames)
{
  switch (mModel)
  {
  case kModelTanh:
    ProcessChain(frames, nFrames, [](StereoLanes x) { return StereoLanes{std::tanh(x[0]), std::tanh(x[1])}; });
    break;
  case kModelAsymmetricTanh:
    ProcessChain(frames, nFrames, [](StereoLanes x) {
      return StereoLanes{ShapeAsymmetricTanh(x[0]) * kAsymmetricMakeUp, ShapeAsymmetricTanh(x[1]) * kAsymmetricMakeUp};
    });
    break;
  case kModelTube:
    ProcessTubeChain(frames, nFrames);
    break;
  default:
    ProcessChain(frames, nFrames, [](StereoLanes x) { return x; });
    break;
  }
}

void AnalogModels::ProcessTubeChain(double* frames, int nFrames)
{
  TubeStage& left = mTubeStages[0];
  TubeStage& right = mTubeStages[1];
  if (TubeStagePair::CanPair(left, right))
  {
    TubeStagePair pair(left, right);
    ProcessChain(frames, nFrames, [&pair](StereoLanes x) { return pair.Step(x); });
    pair.StoreInto(left, right);
    return;
  }
  ProcessChain(frames, nFrames,
               [&left, &right](StereoLanes x) { return StereoLanes{left.Process(x[0]), right.Process(x[1])}; });
  left.ClearInputStateIfNotFinite();
  right.ClearInputStateIfNotFinite();
}
