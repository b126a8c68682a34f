#include "editor/QVMeter.h"

#include <cmath>
#include <cstdio>

#include "editor/MeterBallistics.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IPattern.h"

namespace
{
// Zones, peak line and scale of a disabled meter are drawn at this weight.
constexpr float kDisabledMeterWeight = 0.4f;
// The peak is held for this many seconds' worth of redraws.
constexpr int kPeakHoldSeconds = 2;
// Alpha of the cover over the unlit part of the bar, and of the shading at the bottom edge.
constexpr int kCoverAlpha = 229;
constexpr int kShadingAlpha = 178;
// Added to the number of label heights that fit the bar when spacing the automatic marks.
constexpr int kAutomaticMarksExtra = 4;
} // namespace

QVMeter::QVMeter(const IRECT& bounds, const IVStyle& style, float minDb, float maxDb, bool showScale)
  : IControl(bounds), IVectorBase(style, false, false), mMinDb(minDb), mMaxDb(maxDb), mLevel(minDb),
    mShowScale(showScale)
{
  AttachIControl(this, "");
}

QVMeter::~QVMeter() = default;

void QVMeter::SetMinDb(double minDb)
{
  mMinDb = minDb;
  mLevel = minDb;
  SetDirty(false);
}

void QVMeter::SetMaxDb(double maxDb)
{
  mMaxDb = maxDb;
  SetDirty(false);
}

void QVMeter::SetMarks(std::vector<double> marks)
{
  mMarks = std::move(marks);
  SetDirty(false);
}

void QVMeter::SetReversed(bool reversed)
{
  mReversed = reversed;
  SetDirty(false);
}

void QVMeter::SetLevel(double levelDb)
{
  // A NaN level (from a broken reading) would stick in the smoothing forever: show it as the
  // range's bottom, like silence.
  double v = std::isnan(levelDb) ? mMinDb : levelDb;
  if (v < mMinDb)
    v = mMinDb;
  if (v > mMaxDb)
    v = mMaxDb;
  mLevel = v;
  if (v > 0.0)
  {
    v = 0.0;
    mLevel = 0.0;
  }
  const bool newPeak = mReversed ? v < mPeakLevel : v > mPeakLevel;
  if (newPeak)
  {
    mPeakLevel = v;
    mPeakChanged = true;
  }
  if (!IsDisabled() && !IsHidden() && !IsSettled())
    SetDirty(false);
}

bool QVMeter::IsSettled() const
{
  const IGraphics* g = GetUI();
  if (!g || mPeakChanged || mPeakHoldFrames >= 0 || mPeakLevel != PeakRestLevel())
    return false;
  // Disabled, the cover hides the whole bar whatever the display level.
  if (IsDisabled())
    return true;
  return MeterBallistics(g->FPS()).Settled(mLevel, mDisplayLevel, mReversed,
                                           [this](double display) { return CoverEdge(Depth(display)); });
}

double QVMeter::Span() const
{
  const double span = std::trunc(mMaxDb - mMinDb);
  return span >= 1.0 ? span : 1.0;
}

double QVMeter::Depth(double levelDb) const
{
  return std::fabs(levelDb / Span());
}

void QVMeter::StepBallistics(int framesPerSecond)
{
  mDisplayLevel = MeterBallistics(framesPerSecond).Step(mLevel, mDisplayLevel, mReversed);
}

float QVMeter::CoverEdge(double cover) const
{
  const double h = static_cast<double>(mRECT.B) - static_cast<double>(mRECT.T);
  return mReversed ? static_cast<float>(static_cast<double>(mRECT.B) - h * (1.0 - cover))
                   : static_cast<float>(static_cast<double>(mRECT.T) + h * cover);
}

const IColor& QVMeter::PeakColor() const
{
  if (mPeakLevel < mLowZoneDb)
    return GetColor(kFG);
  return mPeakLevel < mHighZoneDb ? GetColor(kX1) : GetColor(kX2);
}

void QVMeter::StepPeakHold(int framesPerSecond)
{
  if (mPeakChanged)
  {
    mPeakHoldFrames = kPeakHoldSeconds * framesPerSecond;
    mPeakChanged = false;
    return;
  }
  if (mPeakHoldFrames >= 0)
    --mPeakHoldFrames;
  if (mPeakHoldFrames < 0)
    mPeakLevel = PeakRestLevel();
}

void QVMeter::Draw(IGraphics& g)
{
  const double L = mRECT.L;
  const double T = mRECT.T;
  const double R = mRECT.R;
  const double B = mRECT.B;
  const double h = B - T;
  const auto rect = [](double l, double t, double r, double b) {
    return IRECT(static_cast<float>(l), static_cast<float>(t), static_cast<float>(r), static_cast<float>(b));
  };

  mMeterBlend.mWeight = IsDisabled() ? kDisabledMeterWeight : 1.f;
  DrawBackground(g, mRECT);

  const double lowDepth = Depth(mLowZoneDb);
  const double highDepth = Depth(mHighZoneDb);
  g.FillRect(GetColor(kFG), rect(L, B - h * (1.0 - lowDepth), R, B), &mMeterBlend);
  g.FillRect(GetColor(kX1), rect(L, T, R, T + h * lowDepth), &mMeterBlend);
  g.FillRect(GetColor(kX2), rect(L, T, R, T + h * highDepth), &mMeterBlend);

  const IPattern shading = IPattern::CreateLinearGradient(
    mRECT, EDirection::Vertical, {IColorStop{IColor(0, 0, 0, 0), 0.f}, IColorStop{IColor(kShadingAlpha, 0, 0, 0), 1.f}});
  g.PathRect(mRECT);
  g.PathFill(shading, IFillOptions(EFillRule::Winding), nullptr);

  const int fps = g.FPS();
  StepBallistics(fps);

  const double cover = IsDisabled() ? 1.0 : Depth(mDisplayLevel);
  const IColor coverColor = GetColor(kBG).WithAlpha(kCoverAlpha);
  const float edge = CoverEdge(cover);
  if (mReversed)
    g.FillRect(coverColor, IRECT(mRECT.L, edge, mRECT.R, mRECT.B), nullptr);
  else
    g.FillRect(coverColor, IRECT(mRECT.L, mRECT.T, mRECT.R, edge), nullptr);

  StepPeakHold(fps);

  const IColor& peakColor = PeakColor();
  const double peakY = std::trunc(T + h * (IsDisabled() ? 1.0 : Depth(mPeakLevel)));
  g.DrawLine(peakColor, mRECT.L, static_cast<float>(peakY), mRECT.R, static_cast<float>(peakY), &mMeterBlend, 2.f);

  if (mShowScale)
    DrawScale(g);
}

void QVMeter::DrawScale(IGraphics& g)
{
  const double T = mRECT.T;
  const double B = mRECT.B;
  const double h = B - T;
  const float labelSize = mStyle.labelText.mSize;
  const auto drawTick = [&](double y, int value) {
    const float tickY = static_cast<float>(std::trunc(y));
    g.DrawLine(GetColor(kFR), mRECT.L, tickY, mRECT.R, tickY, &mMeterBlend, 1.f);
    char number[16];
    std::snprintf(number, sizeof(number), "%d", value);
    g.DrawText(mStyle.labelText, number, IRECT(mRECT.L, tickY, mRECT.R, tickY + labelSize), &mMeterBlend);
  };

  if (!mMarks.empty())
  {
    for (const double mark : mMarks)
      drawTick(T + h * Depth(mark), static_cast<int>(std::trunc(mark)));
    return;
  }

  // Counting through an unbounded range would never end.
  if (!std::isfinite(mMinDb) || !std::isfinite(mMaxDb) || std::fabs(mMinDb) > 1e6 || std::fabs(mMaxDb) > 1e6)
    return;
  const double span = Span();
  // Marks no closer than about one label height apart: n marks would fit at label spacing (plus
  // a few), so the step grows until span / step marks fit into n.
  const int n = (labelSize > 0.f ? static_cast<int>(h / labelSize) : 0) + kAutomaticMarksExtra;
  int step = 1;
  if (span * n > h)
    step = static_cast<int>(std::ceil(span / (h / n)));
  if (step < 1)
    step = 1;
  int value = static_cast<int>(std::trunc(mMinDb));
  for (int j = 0; value <= mMaxDb; value += step, j += step)
    drawTick(B - h * std::fabs(j / span), value);
}
