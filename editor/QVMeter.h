#pragma once

#include <vector>

#include "framework/graphics/IBlend.h"
#include "framework/graphics/IControl.h"
#include "framework/graphics/IVectorBase.h"

// A vertical bar meter of a level in dB between mMinDb (bottom) and mMaxDb (top, 0 dB). A level v
// lies at the depth |v / S| below the top edge, S being the whole-number span of the range. The
// bar shows three colour zones (foreground below mLowZoneDb, extra 1 up to mHighZoneDb, extra 2
// above), covered above the smoothed display level; a line marks the held peak, and an optional
// dB scale runs along it. Reversed (gain reduction), the bar grows down from the top and the peak
// follows the lowest level.
//
// The plug-in feeds it every idle tick with SetLevel; the display level moves with a fast attack
// (1.5 ms) and a slow release (300 ms) by one step per Draw at the context's frame rate, and the
// peak is held for two seconds' worth of redraws. UI thread only.
class QVMeter : public IControl, public IVectorBase
{
public:
  QVMeter(const IRECT& bounds, const IVStyle& style, float minDb, float maxDb, bool showScale);
  ~QVMeter() override;

  void Draw(IGraphics& g) override;

  // Sets the range's bottom, and the level to it.
  void SetMinDb(double minDb);
  void SetMaxDb(double maxDb);
  // Takes a level in dB: clamped to the range (and to 0 dB at most); a new peak arms the hold.
  // Requests a redraw unless the meter is disabled or hidden.
  void SetLevel(double levelDb);
  // Explicit scale marks in dB, drawn in the given order; empty: automatic marks.
  void SetMarks(std::vector<double> marks);
  void SetReversed(bool reversed);

  double GetMinDb() const { return mMinDb; }
  double GetMaxDb() const { return mMaxDb; }
  double GetLevel() const { return mLevel; }
  double GetDisplayLevel() const { return mDisplayLevel; }
  double GetPeakLevel() const { return mPeakLevel; }
  int GetPeakHoldFrames() const { return mPeakHoldFrames; }
  bool GetPeakChanged() const { return mPeakChanged; }
  bool GetShowScale() const { return mShowScale; }
  bool IsReversed() const { return mReversed; }
  const std::vector<double>& GetMarks() const { return mMarks; }
  const IBlend& GetMeterBlend() const { return mMeterBlend; }

protected:
  // The whole-number span of the range (at least 1, so that placing a level never divides by 0).
  double Span() const;
  // Depth of a level below the top edge, as a share of the height.
  double Depth(double levelDb) const;

  // Colour of the peak line (or needle): the zone the held peak lies in.
  const IColor& PeakColor() const;
  void StepBallistics(int framesPerSecond);
  void StepPeakHold(int framesPerSecond);
  void DrawScale(IGraphics& g);

  double mMinDb;
  double mMaxDb;
  double mLevel;
  double mDisplayLevel = 0.0;
  double mPeakLevel = 0.0;
  double mLowZoneDb = -12.0;
  double mHighZoneDb = -6.0;
  bool mShowScale;
  std::vector<double> mMarks;
  int mPeakHoldFrames = 0;
  bool mPeakChanged = false;
  bool mReversed = false;
  IBlend mMeterBlend;
};
