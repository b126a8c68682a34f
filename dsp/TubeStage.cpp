/*
 * Carries one triode stage's settings into its one-pole filters and runs the stage per sample.
 * Each setter designs its filter at the stored mSampleRate. SetSampleRate redesigns only the input
 * low-pass and the output high-pass, so a cathode filter set before it keeps the old rate's design
 * until SetCathodeFilter is called again.
 */
#include "dsp/TubeStage.h"
#include "math/PortableMath.h"

#include <cmath>

const double TubeStage::kOutputGain = PortableMath::Exp(1.794865079988823);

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
  // The stored value is truncated: 7.9 Hz is designed at 7.9 Hz here, but a later SetSampleRate
  // redesigns the filter at 7 Hz.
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
  // Feeds back the previous sample's plate value scaled by Rk/Rp (0.027 at the defaults). The
  // filter steps even while the feedback is off, so its history keeps following the plate.
  double cathode = mCathodeLowPass.ProcessFirstChannel((mCathodeResistance / mPlateResistance) * mFeedback + offset);
  if (mCathodeFeedbackOff)
    cathode = 0.0;
  const double u = grid + cathode - mBias;
  const double v = LookupTubeCurve(kTubeCurves[mCurveIndex], u);
  double plate = (mPlateResistance / mCathodeResistance) * mBias - mOutputScale + v - kPlateOffset;
  // Stored before the output high-pass, so the next sample's cathode feedback sees the unfiltered
  // plate.
  mFeedback = plate;
  if (!mOutputHighPassOff)
    plate = mOutputHighPass.ProcessFirstChannel(plate + offset);
  // Inverts the plate and normalises it by the output scale before the make-up gain.
  return -(plate / mOutputScale) * kOutputGain;
}
