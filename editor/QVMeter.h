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
// (1.5 ms) and a slow release (300 ms) by one step per Draw at the context's frame rate
// (MeterBallistics), and the peak is held for two seconds' worth of redraws. A meter asks for a
// redraw only while a Draw could change its picture: once the display has settled on the level and
// the hold has run out, feeding it the same level again changes nothing and draws nothing. UI
// thread only.
class QVMeter : public IControl, public IVectorBase
{
public:
  QVMeter(const IRECT& bounds, const IVStyle& style, float minDb, float maxDb, bool showScale);
  ~QVMeter() override;

  void Draw(IGraphics& g) override;
  // Draw steps the ballistics and the peak hold: the meter is drawn whole, once a frame.
  bool DrawStepsState() const override { return true; }

  // Each of these requests a redraw.
  // Sets the range's bottom, and the level to it.
  void SetMinDb(double minDb);
  void SetMaxDb(double maxDb);
  // Explicit scale marks in dB, drawn in the given order; empty: automatic marks.
  void SetMarks(std::vector<double> marks);
  void SetReversed(bool reversed);
  // Takes a level in dB: clamped to the range (and to 0 dB at most); a new peak arms the hold.
  // Requests a redraw unless the meter is disabled or hidden, or at rest (IsSettled).
  void SetLevel(double levelDb);
  // Whether no Draw would change the picture while the level stays as it is: no new peak, the hold
  // run out (the peak back at the range's end) and the display level settled on the level as far
  // as the cover's edge shows it (MeterBallistics::Settled). False outside a graphics context.
  bool IsSettled() const;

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
  // Where the cover over the unlit part of the meter ends for a cover of the given depth (a share
  // of the height from the top): the one coordinate of the picture that the display level moves,
  // exactly as Draw computes it (here the y of the cover's inner edge).
  virtual float CoverEdge(double cover) const;
  // Where the peak returns when the hold runs out: the range's bottom (top when reversed).
  double PeakRestLevel() const { return mReversed ? mMaxDb : mMinDb; }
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
  // Redraws left while the peak is held; -1 once it has run out (it counts no further).
  int mPeakHoldFrames = 0;
  bool mPeakChanged = false;
  bool mReversed = false;
  IBlend mMeterBlend;
};
