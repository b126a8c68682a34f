#pragma once

#include "dsp/StereoLanes.h"
#include "dsp/TubeStage.h"

// The left and the right TubeStage run side by side, one per lane: per sample the same
// operations as TubeStage::Process, so the same bits. Each lane keeps its own stage's settings
// and filters; the curve lookup reads each lane's own table. The stages must agree on their
// switches (cathode feedback, output high-pass): CanPair says whether they do.
//
// The state lives in the pair while a loop runs and goes back into the stages with StoreInto.
class TubeStagePair
{
public:
  TubeStagePair(const TubeStage& left, const TubeStage& right);

  static bool CanPair(const TubeStage& left, const TubeStage& right)
  {
    return left.mCathodeFeedbackOff == right.mCathodeFeedbackOff &&
           left.mOutputHighPassOff == right.mOutputHighPassOff;
  }

  StereoLanes Step(StereoLanes x)
  {
    const StereoLanes offset = {FirstOrderFilter::kDenormalOffset, FirstOrderFilter::kDenormalOffset};
    const StereoLanes grid = FirstOrderStep(mInput, x + offset);
    StereoLanes cathode = FirstOrderStep(mCathodeLowPass, mCathodeFactor * mFeedback + offset);
    if (mCathodeOff)
      cathode = StereoLanes{0.0, 0.0};
    const StereoLanes u = grid + cathode - mBias;
    const StereoLanes v = LookupCurves(u);
    StereoLanes plate = mPlateBase + v - mPlateOffset;
    mFeedback = plate;
    if (!mOutputHighPassOff)
      plate = FirstOrderStep(mOutputHighPass, plate + offset);
    return -(plate / mOutputScale) * mOutputGain;
  }

  // Writes the filter states and the feedback back; a non-finite grid history is cleared, as
  // TubeStage does after a run.
  void StoreInto(TubeStage& left, TubeStage& right) const;

private:
  // One first-channel FirstOrderFilter per lane, coefficients per lane.
  struct LaneFilter
  {
    StereoLanes c0, c1, c2, x1, y1;
  };

  static LaneFilter Load(const FirstOrderFilter& left, const FirstOrderFilter& right)
  {
    return LaneFilter{{left.c0, right.c0}, {left.c1, right.c1}, {left.c2, right.c2},
                      {left.x1[0], right.x1[0]}, {left.y1[0], right.y1[0]}};
  }

  static void Store(const LaneFilter& f, int lane, FirstOrderFilter& into)
  {
    into.x1[0] = f.x1[lane];
    into.y1[0] = f.y1[lane];
  }

  static StereoLanes FirstOrderStep(LaneFilter& f, StereoLanes x)
  {
    const StereoLanes y = f.c0 * x + f.c1 * f.x1 + f.c2 * f.y1;
    f.x1 = x;
    f.y1 = y;
    return y;
  }

  // LookupTubeCurve per lane. Both positions inside the table take the vector path; any other
  // (beyond an end, or not a number) takes the scalar lookup for both lanes.
  StereoLanes LookupCurves(StereoLanes u) const
  {
    const StereoLanes pos = (u - mLowestInput) * mPointsPerVolt;
    const auto inside = (pos > StereoLanes{-1.0, -1.0}) & (pos < mLastPoint);
    if (!(inside[0] && inside[1]))
      return StereoLanes{LookupTubeCurve(*mCurves[0], u[0]), LookupTubeCurve(*mCurves[1], u[1])};
    const int i0 = static_cast<int>(pos[0]);
    const int i1 = static_cast<int>(pos[1]);
    const StereoLanes frac = pos - StereoLanes{static_cast<double>(i0), static_cast<double>(i1)};
    const StereoLanes below = {mCurves[0]->mPoints[i0], mCurves[1]->mPoints[i1]};
    const StereoLanes above = {mCurves[0]->mPoints[i0 + 1], mCurves[1]->mPoints[i1 + 1]};
    const StereoLanes one = {1.0, 1.0};
    return below * (one - frac) + above * frac;
  }

  const TubeCurve* mCurves[2];
  StereoLanes mLowestInput, mPointsPerVolt, mLastPoint;
  StereoLanes mCathodeFactor, mPlateBase, mBias, mOutputScale, mOutputGain, mPlateOffset;
  bool mCathodeOff;
  bool mOutputHighPassOff;
  LaneFilter mInput, mCathodeLowPass, mOutputHighPass;
  StereoLanes mFeedback;
};
