#pragma once

#include "dsp/FirstOrderFilter.h"
#include "dsp/TubeCurves.h"

// One channel of the tube model: a triode gain stage read from a transfer table, with a
// low-pass in front of the grid, a low-passed cathode feedback from the previous plate value and
// an optional output high-pass. Only the first channel of each filter is used.
class TubeStage
{
public:
  // The plate's quiescent offset removed from B, in volts.
  static constexpr double kPlateOffset = 2.7836976224926957;
  // Output make-up of the inverted, scaled plate value: +15.59 dB.
  static const double kOutputGain;

  // Stores the rate, redesigns the input low-pass and the output high-pass from their stored
  // frequencies and clears their state; the cathode low-pass keeps its design and state.
  void SetSampleRate(int sampleRate);
  // <= 0 switches the cathode feedback off and changes nothing else; > 0 switches it on and
  // designs the cathode low-pass at that frequency with a cleared state.
  void SetCathodeFilter(double frequencyHz);
  // Stores the whole-number part, designs the output high-pass at the frequency given and
  // switches it off for <= 0; its state is kept.
  void SetOutputHighPass(double frequencyHz);
  // Selects transfer table 0 or 1 and designs the input low-pass at that table's cutoff with a
  // cleared state.
  void SelectCurve(int index);

  void SetCathodeResistance(double ohms) { mCathodeResistance = ohms; }
  void SetPlateResistance(double ohms) { mPlateResistance = ohms; }
  void SetBias(double volts) { mBias = volts; }
  void SetOutputScale(double volts) { mOutputScale = volts; }

  // One sample through the stage. TubeStagePair runs two stages at once with the same
  // operations.
  double Process(double x);
  // A non-finite input reaches the grid low-pass (the curve lookup holds its end point for it, so
  // the plate and the filters after it stay finite): after a run its history is cleared.
  void ClearInputStateIfNotFinite() { mInputLowPass.ClearStateIfNotFinite(); }

  int GetCurveIndex() const { return mCurveIndex; }
  int GetSampleRate() const { return mSampleRate; }
  int GetOutputHighPassHz() const { return mOutputHighPassHz; }
  bool IsCathodeFeedbackOff() const { return mCathodeFeedbackOff; }
  bool IsOutputHighPassOff() const { return mOutputHighPassOff; }
  double GetOutputScale() const { return mOutputScale; }
  double GetCathodeResistance() const { return mCathodeResistance; }
  double GetBias() const { return mBias; }
  double GetPlateResistance() const { return mPlateResistance; }
  // The plate value B of the last sample, before the output high-pass.
  double GetFeedback() const { return mFeedback; }
  double GetInputCutoff() const { return mInputCutoff; }
  const FirstOrderFilter& GetCathodeLowPass() const { return mCathodeLowPass; }
  const FirstOrderFilter& GetOutputHighPass() const { return mOutputHighPass; }
  const FirstOrderFilter& GetInputLowPass() const { return mInputLowPass; }

private:
  friend class TubeStagePair;

  int mCurveIndex = 0;
  int mSampleRate = 44100;
  int mOutputHighPassHz = 5;
  bool mCathodeFeedbackOff = false;
  bool mOutputHighPassOff = false;
  double mOutputScale = 250.0;
  double mCathodeResistance = 2700.0;
  double mBias = 2.5;
  double mPlateResistance = 100000.0;
  double mFeedback = 0.0;
  double mInputCutoff = 1000.0;
  FirstOrderFilter mCathodeLowPass;
  FirstOrderFilter mOutputHighPass;
  FirstOrderFilter mInputLowPass;
};
