/*
 * Feeds the detector level into a knob's value arc: SetLevel maps dB to an arc position and asks
 * for redraws, and DrawIndicatorTrack moves the smoothed position one ballistics step per draw
 * before drawing it. The two share mLevel and mDisplayLevel, and IsArcSettled decides when redraws
 * may stop.
 */
#include "editor/QThresholdKnobControl.h"

#include <algorithm>
#include <cmath>

#include "editor/MeterBallistics.h"
#include "framework/core/IParam.h"
#include "framework/graphics/IGraphics.h"

QThresholdKnobControl::QThresholdKnobControl(const IRECT& bounds, int paramIdx, const char* label,
                                             const IVStyle& style, bool valueIsEditable, bool valueInWidget,
                                             EDirection direction, double gearing)
  : IVKnobControl(bounds, paramIdx, label, style, valueIsEditable, valueInWidget, direction, gearing)
{
  mLevel = 0.0;
  mDisplayLevel = 0.0;
}

QThresholdKnobControl::~QThresholdKnobControl() = default;

void QThresholdKnobControl::SetLevel(double levelDb)
{
  if (const IParam* param = GetParam())
  {
    // With a threshold range of -60 to 0 dB on a linear shape, -30 dB gives n = 0.5 and position
    // 0, -60 gives -1 and 0 gives 1.
    double n = param->GetShape().ToNormalized(param->Constrain(levelDb), param->GetMin(), param->GetMax());
    // The negated test also turns NaN into 0.
    if (!(n >= 0.0))
      n = 0.0;
    if (n > 1.0)
      n = 1.0;
    mLevel = 2.0 * n - 1.0;
  }
  // Checked after the update, so a redraw is requested only while the new level can still move the
  // arc.
  if (!IsArcSettled())
    SetDirty(false);
}

bool QThresholdKnobControl::IsArcSettled() const
{
  // Without a value arc nothing is drawn or stepped.
  if (!(mStyle.valueArcThickness > 0.f))
    return true;
  const IGraphics* g = GetUI();
  // A new MeterBallistics built on each call uses the context's current frame rate, so a rate
  // change takes effect at once.
  return g && MeterBallistics(g->FPS()).Settled(mLevel, mDisplayLevel, false,
                                                [this](double position) { return ArcEnd(position); });
}

float QThresholdKnobControl::ArcEnd(double position) const
{
  return static_cast<float>(mStyle.endAngle * position);
}

void QThresholdKnobControl::DrawIndicatorTrack(IGraphics& g, float angle, float cx, float cy, float radius)
{
  if (mStyle.trackArcThickness > 0.f)
    g.DrawArc(GetColor(kX3), cx, cy, radius, mStyle.startAngle, mStyle.endAngle, &mBlend, mStyle.trackArcThickness,
              mStyle.arcStrokeOptions);
  if (mStyle.valueArcThickness > 0.f)
  {
    // The step runs inside drawing, so the arc advances once per frame whether or not SetLevel was
    // called in between.
    mDisplayLevel = MeterBallistics(g.FPS()).Step(mLevel, mDisplayLevel, false);
    g.DrawArc(GetColor(kX1), cx, cy, radius, mStyle.startAngle, ArcEnd(mDisplayLevel), &mBlend,
              mStyle.valueArcThickness, mStyle.arcStrokeOptions);
  }
}
