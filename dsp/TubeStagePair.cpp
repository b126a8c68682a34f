/*
 * Moves two TubeStages' state into lanes and back. The constructor copies each stage's table,
 * settings, filter coefficients and histories once, and precomputes the products that Process
 * forms on every sample. StoreInto writes back only the filter histories and the feedback, since
 * Step changes nothing else.
 */
#include "dsp/TubeStagePair.h"

// mPlateBase is grouped as (Rp/Rk) bias - scale, the order in which Process evaluates its leftmost
// terms, so adding v and then kPlateOffset gives the same bits. Both switches come from the left
// stage and hold for the right one only when CanPair was true.
TubeStagePair::TubeStagePair(const TubeStage& left, const TubeStage& right)
  : mCurves{&kTubeCurves[left.mCurveIndex], &kTubeCurves[right.mCurveIndex]}
  , mLowestInput{mCurves[0]->mLowestInput, mCurves[1]->mLowestInput}
  , mPointsPerVolt{mCurves[0]->mPointsPerVolt, mCurves[1]->mPointsPerVolt}
  , mLastPoint{static_cast<double>(mCurves[0]->mNumPoints - 1), static_cast<double>(mCurves[1]->mNumPoints - 1)}
  , mCathodeFactor{left.mCathodeResistance / left.mPlateResistance, right.mCathodeResistance / right.mPlateResistance}
  , mPlateBase{(left.mPlateResistance / left.mCathodeResistance) * left.mBias - left.mOutputScale,
               (right.mPlateResistance / right.mCathodeResistance) * right.mBias - right.mOutputScale}
  , mBias{left.mBias, right.mBias}
  , mOutputScale{left.mOutputScale, right.mOutputScale}
  , mOutputGain{TubeStage::kOutputGain, TubeStage::kOutputGain}
  , mPlateOffset{TubeStage::kPlateOffset, TubeStage::kPlateOffset}
  , mCathodeOff(left.mCathodeFeedbackOff)
  , mOutputHighPassOff(left.mOutputHighPassOff)
  , mInput(Load(left.mInputLowPass, right.mInputLowPass))
  , mCathodeLowPass(Load(left.mCathodeLowPass, right.mCathodeLowPass))
  , mOutputHighPass(Load(left.mOutputHighPass, right.mOutputHighPass))
  , mFeedback{left.mFeedback, right.mFeedback}
{
}

void TubeStagePair::StoreInto(TubeStage& left, TubeStage& right) const
{
  TubeStage* stages[2] = {&left, &right};
  for (int lane = 0; lane < 2; ++lane)
  {
    TubeStage& stage = *stages[lane];
    // Only the x1 and y1 histories go back; each stage keeps the coefficients it was designed
    // with.
    Store(mInput, lane, stage.mInputLowPass);
    Store(mCathodeLowPass, lane, stage.mCathodeLowPass);
    Store(mOutputHighPass, lane, stage.mOutputHighPass);
    stage.mFeedback = mFeedback[lane];
    // A non-finite sample reaches the grid low-pass (the curve lookup holds its end point for it,
    // so the plate and the filters after it stay finite); its history must not keep it.
    stage.mInputLowPass.ClearStateIfNotFinite();
  }
}
