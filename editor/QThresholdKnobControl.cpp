#include "editor/QThresholdKnobControl.h"

#include <algorithm>
#include <cmath>

#include "framework/core/IParam.h"
#include "framework/graphics/IGraphics.h"

namespace
{
constexpr double kAttackSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.3;
} // namespace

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
    double n = param->GetShape().ToNormalized(param->Constrain(levelDb), param->GetMin(), param->GetMax());
    if (!(n >= 0.0))
      n = 0.0;
    if (n > 1.0)
      n = 1.0;
    mLevel = 2.0 * n - 1.0;
  }
  SetDirty(false);
}

void QThresholdKnobControl::DrawIndicatorTrack(IGraphics& g, float angle, float cx, float cy, float radius)
{
  if (mStyle.trackArcThickness > 0.f)
    g.DrawArc(GetColor(kX3), cx, cy, radius, mStyle.startAngle, mStyle.endAngle, &mBlend, mStyle.trackArcThickness,
              mStyle.arcStrokeOptions);
  if (mStyle.valueArcThickness > 0.f)
  {
    const double f = static_cast<double>(g.FPS());
    const double k = mDisplayLevel > mLevel ? std::exp(-1.0 / (f * kReleaseSeconds)) : std::exp(-1.0 / (f * kAttackSeconds));
    mDisplayLevel = (1.0 - k) * mLevel + k * mDisplayLevel;
    g.DrawArc(GetColor(kX1), cx, cy, radius, mStyle.startAngle,
              static_cast<float>(mStyle.endAngle * mDisplayLevel), &mBlend, mStyle.valueArcThickness,
              mStyle.arcStrokeOptions);
  }
}
