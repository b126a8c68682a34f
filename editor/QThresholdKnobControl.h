#pragma once

#include "framework/graphics/IVKnobControl.h"

// The compressor threshold knob: a vector knob whose value arc shows the compressor's detector
// level on the threshold parameter's own scale instead of the knob's value, smoothed with the
// meters' ballistics (fast attack, 300 ms release) by one step per draw. The pointer still shows
// the threshold, so the arc reaching past the pointer means the detector is above the threshold.
// The arc's end angle is the sweep's end angle times the arc position (-1..1), which covers the
// right share of the sweep for sweeps symmetric about the top. The detector level asks for a
// redraw only while a draw could move the arc; the knob's own value redraws it as any knob's does.
class QThresholdKnobControl : public IVKnobControl
{
public:
  QThresholdKnobControl(const IRECT& bounds, int paramIdx, const char* label, const IVStyle& style,
                        bool valueIsEditable, bool valueInWidget, EDirection direction, double gearing);
  ~QThresholdKnobControl() override;

  // Takes the detector level in dB, mapped through the linked parameter's range and shape. A knob
  // linked to no parameter keeps its arc. Requests a redraw unless the arc is at rest (IsArcSettled).
  void SetLevel(double levelDb);
  // Whether no draw would move the arc while the level stays: the arc's smoothed position settled
  // on the level as far as the arc's drawn end shows it (MeterBallistics::Settled), or no value arc
  // drawn at all. False outside a graphics context.
  bool IsArcSettled() const;
  void DrawIndicatorTrack(IGraphics& g, float angle, float cx, float cy, float radius) override;
  // Drawing steps the arc's ballistics: the knob is drawn whole, once a frame.
  bool DrawStepsState() const override { return true; }

  double GetLevel() const { return mLevel; }
  double GetDisplayLevel() const { return mDisplayLevel; }

private:
  // The angle where the value arc ends for an arc position.
  float ArcEnd(double position) const;

  double mLevel = 0.0;
  double mDisplayLevel = 0.0;
};
