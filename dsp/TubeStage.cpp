#include "dsp/TubeStage.h"
#include "dsp/math/PortableMath.h"

#include <cmath>

namespace {
// The plate's quiescent offset removed from B, in volts.
constexpr double kPlateOffset = 2.7836976224926957;
// Output make-up of the inverted, scaled plate value: +15.59 dB.
const double kOutputGain = PortableMath::Exp(1.794865079988823);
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

namespace {

// One first-channel filter step on local copies: the same operations as
// FirstOrderFilter::ProcessFirstChannel.
struct LocalFirstOrder
{
  explicit LocalFirstOrder(const FirstOrderFilter& f) : c0(f.c0), c1(f.c1), c2(f.c2), x1(f.x1[0]), y1(f.y1[0]) {}

  double Step(double x)
  {
    const double y = c0 * x + c1 * x1 + c2 * y1;
    x1 = x;
    y1 = y;
    return y;
  }

  void StoreInto(FirstOrderFilter& f) const
  {
    f.x1[0] = x1;
    f.y1[0] = y1;
  }

  double c0, c1, c2, x1, y1;
};

} // namespace

// Process over a strided run, with the settings and filter states held in locals while the loop
// runs: the samples could alias the members, which would force every one to be reloaded per
// sample. Each sample meets exactly Process's operations in the same order.
void TubeStage::ProcessStrided(double* samples, int nSamples, int stride)
{
  constexpr double offset = FirstOrderFilter::kDenormalOffset;
  const TubeCurve& curve = kTubeCurves[mCurveIndex];
  const double cathodeFactor = mCathodeResistance / mPlateResistance;
  const double plateBase = (mPlateResistance / mCathodeResistance) * mBias - mOutputScale;
  const double bias = mBias;
  const double outputScale = mOutputScale;
  const bool cathodeOff = mCathodeFeedbackOff;
  const bool outputHighPassOff = mOutputHighPassOff;
  LocalFirstOrder input(mInputLowPass);
  LocalFirstOrder cathodeLowPass(mCathodeLowPass);
  LocalFirstOrder outputHighPass(mOutputHighPass);
  double feedback = mFeedback;
  for (int i = 0; i < nSamples; ++i)
  {
    double& sample = samples[i * stride];
    const double grid = input.Step(sample + offset);
    double cathode = cathodeLowPass.Step(cathodeFactor * feedback + offset);
    if (cathodeOff)
      cathode = 0.0;
    const double u = grid + cathode - bias;
    const double v = LookupTubeCurve(curve, u);
    double plate = plateBase + v - kPlateOffset;
    feedback = plate;
    if (!outputHighPassOff)
      plate = outputHighPass.Step(plate + offset);
    sample = -(plate / outputScale) * kOutputGain;
  }
  input.StoreInto(mInputLowPass);
  cathodeLowPass.StoreInto(mCathodeLowPass);
  outputHighPass.StoreInto(mOutputHighPass);
  mFeedback = feedback;
  // A non-finite sample reaches the grid low-pass (the curve lookup holds its end point for it,
  // so the plate and the filters after it stay finite); its history must not keep it.
  mInputLowPass.ClearStateIfNotFinite();
}
