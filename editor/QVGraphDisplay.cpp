#include "editor/QVGraphDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/WholeNumberText.h"
#include "framework/graphics/IGraphics.h"

namespace
{
// 20 / ln 10: dB from the natural logarithm of a magnitude.
constexpr double kDbPerNeper = 8.685889638065037;
// The logarithmic axis starts at 10 Hz.
constexpr double kLogAxisStartHz = 10.0;
// The plot leaves this many label sizes for the dB labels on the left and the frequency labels
// at the bottom.
constexpr float kLeftLabelSizes = 3.f;
constexpr float kBottomLabelSizes = 2.f;
// Pixels a dB grid step needs beyond one label height.
constexpr float kDbLabelGap = 4.f;
// dB labels stand in boxes this many label sizes wide.
constexpr float kDbLabelWidthSizes = 4.f;
// Minor frequency lines stop this many label sizes above the bottom edge, clear of the labels.
constexpr float kMinorLineGapSizes = 1.5f;
// The decades of the logarithmic grid end here at the latest: every line value is then still a
// whole number a double holds exactly, and an unbounded maximum cannot keep the loop going.
constexpr double kLastDecade = 1e17;
constexpr double kMostDbLines = 100000.0;

int AtLeastOne(int numPoints)
{
  return numPoints > 1 ? numPoints : 1;
}
} // namespace

QVGraphDisplay::QVGraphDisplay(const IRECT& bounds, int numPoints, float minFreq, float maxFreq, float minDb,
                               float maxDb, bool showFreqGrid, bool showDbGrid, bool logFreqAxis,
                               const IVStyle& style)
  : IControl(bounds), IVectorBase(style, false, false), mMinFreq(minFreq), mMaxFreq(maxFreq), mMinDb(minDb),
    mMaxDb(maxDb), mShowFreqGrid(showFreqGrid), mShowDbGrid(showDbGrid), mLogFreqAxis(logFreqAxis)
{
  AttachIControl(this, "");
  AllocatePoints(numPoints);
  const float s = mStyle.labelText.mSize;
  mPlotRect = IRECT(bounds.L + kLeftLabelSizes * s, bounds.T, bounds.R, bounds.B - kBottomLabelSizes * s);
}

QVGraphDisplay::~QVGraphDisplay() = default;

void QVGraphDisplay::AllocatePoints(int numPoints)
{
  mNumPoints = AtLeastOne(numPoints);
  const auto count = static_cast<std::size_t>(mNumPoints);
  // Zeroed, so that a draw before the first SetValues shows a flat curve on the plot's bottom
  // instead of whatever the memory held.
  mValues = std::make_unique<float[]>(count);
  mXPositions = std::make_unique<float[]>(count);
}

void QVGraphDisplay::SetNumPoints(int numPoints)
{
  mValues.reset();
  mXPositions.reset();
  AllocatePoints(numPoints);
}

void QVGraphDisplay::SetValues(const double* values, bool valuesAreDb)
{
  if (!values)
    return;
  const float range = mMaxDb - mMinDb;
  for (int i = 0; i < mNumPoints; ++i)
  {
    float v = static_cast<float>(values[i]);
    if (!valuesAreDb)
      v = static_cast<float>(std::log(std::fabs(static_cast<double>(v))) * kDbPerNeper);
    if (v < mMinDb || v == -INFINITY)
      v = mMinDb;
    // An empty dB range has no scale: every height sits on the plot's bottom.
    mValues[static_cast<std::size_t>(i)] = range != 0.f ? (v - mMinDb) / range : 0.f;
  }
  SetDirty(false);
}

void QVGraphDisplay::SetMinFreq(float minFreq)
{
  mMinFreq = minFreq;
  SetDirty(false);
}

void QVGraphDisplay::SetMaxFreq(float maxFreq)
{
  mMaxFreq = maxFreq;
  SetDirty(false);
}

void QVGraphDisplay::SetMinDb(float minDb)
{
  mMinDb = minDb;
  SetDirty(false);
}

void QVGraphDisplay::SetMaxDb(float maxDb)
{
  mMaxDb = maxDb;
  SetDirty(false);
}

namespace
{
void AddUnique(std::vector<double>& marks, double value)
{
  if (std::find(marks.begin(), marks.end(), value) == marks.end())
    marks.push_back(value);
}

void RemoveEvery(std::vector<double>& marks, double value)
{
  marks.erase(std::remove(marks.begin(), marks.end(), value), marks.end());
}
} // namespace

void QVGraphDisplay::AddFreqMark(float freq) { AddUnique(mFreqMarks, freq); }
void QVGraphDisplay::AddDbMark(float db) { AddUnique(mDbMarks, db); }
void QVGraphDisplay::RemoveFreqMark(float freq) { RemoveEvery(mFreqMarks, freq); }
void QVGraphDisplay::RemoveDbMark(float db) { RemoveEvery(mDbMarks, db); }

void QVGraphDisplay::Draw(IGraphics& g)
{
  DrawBackground(g, mRECT);
  DrawGraph(g);
  g.DrawData(GetColor(kFG), mPlotRect, mValues.get(), mNumPoints, mXPositions.get(), nullptr, 2.f);
  // The control lays out no widget of its own: the frame encloses the plot.
  if (mStyle.drawFrame)
    g.DrawRect(GetColor(kFR), mPlotRect, nullptr, mStyle.frameThickness);
}

void QVGraphDisplay::DrawGraph(IGraphics& g)
{
  ComputeXPositions();
  if (mShowDbGrid)
    DrawDbGrid(g);
  if (mShowFreqGrid)
  {
    if (mLogFreqAxis)
      DrawLogFreqGrid(g);
    else
      DrawLinearFreqGrid(g);
  }
}

void QVGraphDisplay::ComputeXPositions()
{
  if (mLogFreqAxis)
  {
    // The point's frequency in whole hertz, as the bins of a spectrum of 2 x mNumPoints samples.
    // Point 0 (0 Hz) lies at minus infinity; the curve starts at the left edge regardless. While
    // the rate gives less than 1 Hz per point, every point lies at 0 Hz and has no position, and
    // the curve skips points without a finite position.
    const long long binHz = static_cast<long long>(mSampleRate) / (2LL * mNumPoints);
    const double logStart = std::log(kLogAxisStartHz);
    const double logSpan = static_cast<double>(std::log(mMaxFreq)) - logStart;
    for (int i = 0; i < mNumPoints; ++i)
    {
      const double f = static_cast<double>(i * binHz);
      mXPositions[static_cast<std::size_t>(i)] = static_cast<float>((std::log(f) - logStart) / logSpan);
    }
    return;
  }
  // A single point stands at the left edge.
  const float spacing = mNumPoints > 1 ? 1.f / static_cast<float>(mNumPoints - 1) : 0.f;
  for (int i = 0; i < mNumPoints; ++i)
    mXPositions[static_cast<std::size_t>(i)] = static_cast<float>(i) * spacing;
}

void QVGraphDisplay::DrawDbGrid(IGraphics& g)
{
  const float s = mStyle.labelText.mSize;
  const double r = std::trunc(static_cast<double>(mMaxDb - mMinDb));
  const double h = mPlotRect.H();
  // A range below 1 dB (or no finite range) has no scale to place lines or marks on.
  if (r == 0.0 || !std::isfinite(r))
    return;

  double n = r;
  if (s + kDbLabelGap > h / r)
    n = std::trunc(h / (s + kDbLabelGap));
  // n = 0 (a plot lower than one label step) leaves no spacing between lines: no lines then.
  if (n >= 1.0 && std::isfinite(n))
  {
    // n never exceeds the plot's height for a sensible label size; the cap keeps an absurd one
    // from drawing without end.
    const int lines = static_cast<int>(std::min({n, std::max(h, 1.0), kMostDbLines}));
    for (int i = 0; i <= lines; ++i)
    {
      const float y = static_cast<float>(std::trunc(mPlotRect.T + h * i / n));
      g.DrawLine(GetColor(kFR), mRECT.L, y, mRECT.R, y, nullptr, 1.f);
      char label[48];
      FormatWholeNumber(i * r / n, label, sizeof(label));
      g.DrawText(mStyle.labelText, label, IRECT(mRECT.L, y, mRECT.L + kDbLabelWidthSizes * s, y + s), nullptr);
    }
  }

  const double H = mRECT.H();
  for (const double mark : mDbMarks)
  {
    const double y = std::trunc(mRECT.T + H * std::fabs(mark / r));
    if (std::isfinite(y))
      g.DrawLine(GetColor(kHL), mPlotRect.L, static_cast<float>(y), mPlotRect.R, static_cast<float>(y), nullptr, 1.f);
  }
}

void QVGraphDisplay::DrawLogFreqGrid(IGraphics& g)
{
  if (!(mMaxFreq >= 0.f))
    return;
  const float s = mStyle.labelText.mSize;
  const double logStart = std::log(kLogAxisStartHz);
  const double logSpan = static_cast<double>(std::log(mMaxFreq)) - logStart;
  // A maximum of 10 Hz gives the axis no width: nothing can be placed on it.
  if (logSpan == 0.0 || std::isnan(logSpan))
    return;
  const double plotL = mPlotRect.L;
  const double plotW = mPlotRect.W();
  for (double decade = kLogAxisStartHz;; decade *= 10.0)
  {
    for (int k = 1; k <= 9; ++k)
    {
      const double b = k * decade;
      const float x = static_cast<float>(std::round(plotL + plotW * (std::log(b) - logStart) / logSpan));
      if (k == 1)
      {
        g.DrawLine(GetColor(kFR), x, mRECT.T, x, mRECT.B, nullptr, 1.f);
        char label[48];
        std::snprintf(label, sizeof(label), "%.0f", b);
        const float width = static_cast<float>(std::strlen(label)) * s;
        g.DrawText(mStyle.labelText, label, IRECT(x, mRECT.B - 2.f * s, x + width, mRECT.B), nullptr);
      }
      else
      {
        g.DrawLine(GetColor(kFR), x, mRECT.T, x, mRECT.B - kMinorLineGapSizes * s, nullptr, 1.f);
      }
    }
    if (!(mMaxFreq >= 9.0 * decade) || decade >= kLastDecade)
      break;
  }
}

void QVGraphDisplay::DrawLinearFreqGrid(IGraphics& g)
{
  const double range = static_cast<double>(mMaxFreq - mMinFreq);
  const double step = std::trunc(mPlotRect.W() / std::trunc(range));
  // Below one pixel per unit (more units than pixels, or an empty or inverted range) the lines
  // would fill the plot or never end: no grid then.
  if (step >= 1.0 && std::isfinite(step))
  {
    for (double x = std::trunc(mPlotRect.L); x < mPlotRect.R; x += step)
      g.DrawLine(GetColor(kFR), static_cast<float>(x), mRECT.T, static_cast<float>(x), mRECT.B, nullptr, 1.f);
  }

  const double W = mRECT.W();
  for (const double mark : mFreqMarks)
  {
    const double x = std::trunc(mRECT.L + W * std::fabs(mark / range));
    if (std::isfinite(x))
      g.DrawLine(GetColor(kHL), static_cast<float>(x), mPlotRect.T, static_cast<float>(x), mPlotRect.B, nullptr, 1.f);
  }
}
