#include "dsp/TubeStage.h"

#include <cmath>

namespace {
// The plate's quiescent offset removed from B, in volts.
constexpr double kPlateOffset = 2.7836976224926957;
// Output make-up of the inverted, scaled plate value: +15.59 dB.
const double kOutputGain = std::exp(1.794865079988823);
} // namespace

void TubeStage::SetSampleRate(int sampleRate)
{
  mSampleRate = sampleRate;
  DesignOnePoleLowPass(mInputLowPass, mInputCutoff, mSampleRate);
  mInputLowPass.ClearState();
  DesignOnePoleHighPass(mOutputHighPass, mOutputHighPassHz, mSampleRate);
  mOutputHighPass.ClearState();
}

void TubeStage::SetCathodeFilter(double frequencyHz)
{
  if (frequencyHz <= 0.0)
  {
    mCathodeFeedbackOff = true;
    return;
  }
  mCathodeFeedbackOff = false;
  DesignOnePoleLowPass(mCathodeLowPass, frequencyHz, mSampleRate);
  mCathodeLowPass.ClearState();
}

void TubeStage::SetOutputHighPass(double frequencyHz)
{
  mOutputHighPassHz = static_cast<int>(frequencyHz);
  DesignOnePoleHighPass(mOutputHighPass, frequencyHz, mSampleRate);
  mOutputHighPassOff = frequencyHz <= 0.0;
}

void TubeStage::SelectCurve(int index)
{
  // Only two tables exist; anything else would read past them.
  mCurveIndex = index == 1 ? 1 : 0;
  mInputCutoff = kTubeCurves[mCurveIndex].mInputCutoff;
  DesignOnePoleLowPass(mInputLowPass, mInputCutoff, mSampleRate);
  mInputLowPass.ClearState();
}

double TubeStage::Process(double x)
{
  constexpr double offset = FirstOrderFilter::kDenormalOffset;
  const double grid = mInputLowPass.ProcessFirstChannel(x + offset);
  double cathode = mCathodeLowPass.ProcessFirstChannel((mCathodeResistance / mPlateResistance) * mFeedback + offset);
  if (mCathodeFeedbackOff)
    cathode = 0.0;
  const double u = grid + cathode - mBias;
  const double v = LookupTubeCurve(kTubeCurves[mCurveIndex], u);
  double plate = (mPlateResistance / mCathodeResistance) * mBias - mOutputScale + v - kPlateOffset;
  mFeedback = plate;
  if (!mOutputHighPassOff)
    plate = mOutputHighPass.ProcessFirstChannel(plate + offset);
  return -(plate / mOutputScale) * kOutputGain;
}

void TubeStage::ProcessStrided(double* samples, int nSamples, int stride)
{
  for (int i = 0; i < nSamples; ++i)
    samples[i * stride] = Process(samples[i * stride]);
  // A non-finite sample reaches the grid low-pass (the curve lookup holds its end point for it,
  // so the plate and the filters after it stay finite); its history must not keep it.
  mInputLowPass.ClearStateIfNotFinite();
}
