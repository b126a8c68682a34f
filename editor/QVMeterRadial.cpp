#include "editor/QVMeterRadial.h"

#include <algorithm>
#include <cmath>

#include "editor/WholeNumberText.h"
#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IPattern.h"
#include <numbers>

namespace
{
constexpr float kDisabledMeterWeight = 0.4f;
constexpr int kCoverAlpha = 229;
constexpr float kNeedleThickness = 2.f;
constexpr float kMarkThickness = 2.f;
// The shading starts clear at 30 % of the radius and darkens to this grey at the rim; its path
// reaches a little past the rim so that no edge of the dial stays unshaded.
constexpr float kShadingClearOffset = 0.3f;
constexpr IColor kShadingRimColor(255, 32, 32, 32);
constexpr float kShadingOverhang = 2.f;
// Width of the column of mark labels.
constexpr float kLabelColumnWidth = 40.f;
// The angle of a control without width and height: a dial without sweep.
constexpr float kFlatDialAngle = 90.f;
} // namespace

QVMeterRadial::QVMeterRadial(const IRECT& bounds, const IVStyle& style, float minDb, float maxDb, bool showScale)
  : QVMeter(bounds, style, minDb, maxDb, showScale)
{
}

QVMeterRadial::~QVMeterRadial() = default;

float QVMeterRadial::CoverEdge(double cover) const
{
  // An area: a cover beyond the range (below a range with a fractional span) ends at the dial's end.
  return DialAngle(std::clamp(1.0 - cover, 0.0, 1.0));
}

float QVMeterRadial::CornerAngle() const
{
  const float W = mRECT.W();
  const float H = mRECT.H();
  const float degreesTimesPi = static_cast<float>(std::atan(static_cast<double>(W / (H / 2.f)))) * 180.f;
  const float a = static_cast<float>(static_cast<double>(degreesTimesPi) / std::numbers::pi);
  return std::isnan(a) ? kFlatDialAngle : a;
}

float QVMeterRadial::DialAngle(double p) const
{
  const double a = CornerAngle();
  const double angle = (a - 180.0) + p * (180.0 - 2.0 * a);
  return static_cast<float>(mMirrored ? -angle : angle);
}

void QVMeterRadial::Draw(IGraphics& g)
{
  mMeterBlend.mWeight = IsDisabled() ? kDisabledMeterWeight : 1.f;
  DrawBackground(g, mRECT);

  const float radius = mRECT.W();
  const float cx = mMirrored ? mRECT.L : mRECT.R;
  const float cy = (mRECT.T + mRECT.B) / 2.f;
  const float bottomEnd = DialAngle(0.0);
  const float topEnd = DialAngle(1.0);
  const auto levelAngle = [this](double levelDb) { return DialAngle(1.0 - Depth(levelDb)); };
  // Zones and cover are areas: a boundary beyond the range (a zone below a short range's bottom,
  // a level below a range with a fractional span) ends them at the dial's end instead of
  // painting them around the pivot outside the dial.
  const auto areaAngle = [this](double p) { return DialAngle(std::clamp(p, 0.0, 1.0)); };
  const auto sector = [&](const IColor& color, float a1, float a2) {
    g.FillArc(color, cx, cy, radius, std::min(a1, a2), std::max(a1, a2), &mMeterBlend);
  };

  sector(GetColor(kFG), bottomEnd, topEnd);
  sector(GetColor(kX1), areaAngle(1.0 - Depth(mLowZoneDb)), topEnd);
  sector(GetColor(kX2), areaAngle(1.0 - Depth(mHighZoneDb)), topEnd);

  const int fps = g.FPS();
  StepBallistics(fps);

  const double cover = IsDisabled() ? 1.0 : Depth(mDisplayLevel);
  const IColor coverColor = GetColor(kBG).WithAlpha(kCoverAlpha);
  if (mReversed)
    sector(coverColor, bottomEnd, CoverEdge(cover));
  else
    sector(coverColor, CoverEdge(cover), topEnd);

  StepPeakHold(fps);

  const double needle = IsDisabled() ? 1.0 : Depth(mPeakLevel);
  g.DrawRadialLine(PeakColor(), cx, cy, DialAngle(1.0 - needle), 0.f, radius, &mMeterBlend, kNeedleThickness);

  const bool drawMarks = mShowScale && !mMarks.empty();
  if (drawMarks)
  {
    for (const double mark : mMarks)
    {
      // A mark that is no number has no place on the dial.
      if (std::isfinite(mark))
        g.DrawRadialLine(GetColor(kFR), cx, cy, levelAngle(mark), 0.f, radius, &mMeterBlend, kMarkThickness);
    }
  }

  const IPattern shading = IPattern::CreateRadialGradient(
    cx, cy, radius, {IColorStop{COLOR_TRANSPARENT, kShadingClearOffset}, IColorStop{kShadingRimColor, 1.f}});
  g.PathClear();
  g.PathMoveTo(cx, cy);
  g.PathArc(cx, cy, radius + kShadingOverhang, std::min(bottomEnd, topEnd), std::max(bottomEnd, topEnd), EWinding::CW);
  g.PathClose();
  g.PathFill(shading, IFillOptions(EFillRule::Winding), nullptr);

  if (drawMarks)
  {
    const float left = mMirrored ? std::trunc(mRECT.R - kLabelColumnWidth) : std::trunc(mRECT.L);
    const float right = mMirrored ? std::trunc(mRECT.R) : std::trunc(mRECT.L + kLabelColumnWidth);
    const double height = mRECT.H();
    for (const double mark : mMarks)
    {
      if (!std::isfinite(mark))
        continue;
      const float top = static_cast<float>(std::trunc(mRECT.T + height * Depth(mark)));
      char label[48];
      FormatWholeNumber(mark, label, sizeof(label));
      g.DrawText(mStyle.labelText, label, IRECT(left, top, right, top + mStyle.labelText.mSize), &mMeterBlend);
    }
  }
}
