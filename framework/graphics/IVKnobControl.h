#pragma once

#include "framework/graphics/IControl.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IVectorBase.h"

// A drag across the knob's height (or width) times the gearing sweeps the whole range.
inline constexpr double kDefaultKnobGearing = 4.0;

// The vector knob: a label strip at the top, a round widget (track arc over the sweep, value arc,
// handle and pointer) and the value text at the bottom. The sweep's start and end angles, the
// value arc's anchor and the pointer and arc geometry come from the style. Dragging in the given
// direction changes the value (Shift or Control: ten times finer); a double click sets the
// default; with an editable value a click on the value text opens a text entry field.
//
// Widget geometry: the arcs run along a band of the arcs' thickness inside the widget's edge, the
// handle fills the circle inside that band less a gap of half the thickness, and the pointer runs
// from the pointer's inner to its outer fraction of the handle's radius.
class IVKnobControl : public IControl, public IVectorBase
{
public:
  IVKnobControl(const IRECT& bounds, int paramIdx, const char* label = "", const IVStyle& style = kDefaultStyle,
                bool valueIsEditable = false, bool valueInWidget = false,
                EDirection direction = EDirection::Vertical, double gearing = kDefaultKnobGearing);
  IVKnobControl(const IRECT& bounds, IActionFunction actionFunc, const char* label = "",
                const IVStyle& style = kDefaultStyle, bool valueIsEditable = false, bool valueInWidget = false,
                EDirection direction = EDirection::Vertical, double gearing = kDefaultKnobGearing);
  ~IVKnobControl() override;

  void Draw(IGraphics& g) override;
  // Draw only shows what the control holds.
  bool DrawStepsState() const override { return false; }
  // Track, body and pointer, in this order.
  virtual void DrawWidget(IGraphics& g);
  // The track arc over the whole sweep (colour extra 3) and the value arc from the anchor to the
  // pointer's angle (colour extra 1), each when its thickness is above 0.
  virtual void DrawIndicatorTrack(IGraphics& g, float angle, float cx, float cy, float radius);
  // The pointer (colour extra 2) at angle, on a handle of the given radius.
  virtual void DrawPointer(IGraphics& g, float angle, float cx, float cy, float radius);

  void OnInit() override;
  void OnResize() override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float delta) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;

  float GetStartAngle() const { return mStyle.startAngle; }
  float GetEndAngle() const { return mStyle.endAngle; }
  float GetAnchorAngle() const { return mStyle.startAngle + (mStyle.endAngle - mStyle.startAngle) * mStyle.anchorFrac; }
  // The pointer's angle for a normalised value.
  float AngleForValue(double value) const;
  bool IsValueEditable() const { return mValueIsEditable; }
  EDirection GetDirection() const { return mDirection; }
  double GetGearing() const { return mGearing; }
  bool IsDragging() const { return mMouseDown; }

  // Radii of the current widget.
  float GetTrackRadius() const;
  float GetHandleRadius() const;

  // The value text: the parameter's display text and its unit label.
  void UpdateValueStr();

protected:
  bool mValueIsEditable = false;
  bool mValueMouseOver = false;
  bool mMouseDown = false;
  EDirection mDirection = EDirection::Vertical;
  double mGearing = kDefaultKnobGearing;
  double mMouseDragValue = 0.0;
};
