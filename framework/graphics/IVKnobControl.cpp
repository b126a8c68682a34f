/*
 * Knob behaviour for a round vector control bound to a parameter or an action function. Draw
 * refreshes the value text from the parameter, then paints the background, label, widget and
 * value. The widget's radii come from the widget bounds set by OnResize and from the arc
 * thicknesses. A drag runs from OnMouseDown to OnMouseUp, is tracked by mMouseDown and adds up its
 * travel in mMouseDragValue. Wheel steps go through the user-input path instead.
 */
#include "framework/graphics/IVKnobControl.h"

#include <algorithm>
#include <cmath>

#include "framework/core/IParam.h"
#include "framework/core/WDL_String.h"
#include "framework/graphics/IGraphics.h"

namespace
{
// Fine adjustment with Shift or Control divides the speed by this.
constexpr double kFineGearingFactor = 10.0;
// One wheel step moves the value by this share of the range.
constexpr double kWheelStep = 0.01;

bool IsFineControl(const IMouseMod& mod) { return mod.S || mod.C; }
} // namespace

IVKnobControl::IVKnobControl(const IRECT& bounds, int paramIdx, const char* label, const IVStyle& style,
                             bool valueIsEditable, bool valueInWidget, EDirection direction, double gearing)
  : IControl(bounds, paramIdx), IVectorBase(style, false, valueInWidget), mValueIsEditable(valueIsEditable),
    mDirection(direction), mGearing(gearing)
{
  AttachIControl(this, label);
}

IVKnobControl::IVKnobControl(const IRECT& bounds, IActionFunction actionFunc, const char* label,
                             const IVStyle& style, bool valueIsEditable, bool valueInWidget, EDirection direction,
                             double gearing)
  : IControl(bounds, std::move(actionFunc)), IVectorBase(style, false, valueInWidget),
    mValueIsEditable(valueIsEditable), mDirection(direction), mGearing(gearing)
{
  AttachIControl(this, label);
}

IVKnobControl::~IVKnobControl() = default;

void IVKnobControl::OnInit()
{
  // The parameter's name is used only when no label was given.
  if (mLabelStr.empty())
  {
    if (const IParam* param = GetParam())
      SetLabelStr(param->GetName());
  }
}

void IVKnobControl::OnResize()
{
  MakeRects(mRECT, true);
}

float IVKnobControl::AngleForValue(double value) const
{
  // The mapping is linear. With the default sweep of -135..135, value 0.5 gives 0 (straight up)
  // and 0.25 gives -67.5.
  return mStyle.startAngle + static_cast<float>(value) * (mStyle.endAngle - mStyle.startAngle);
}

float IVKnobControl::GetTrackRadius() const
{
  // The thicker of the two arcs sets the band's width; the 0 keeps a negative thickness from
  // shrinking it.
  const float arcThickness = std::max({mStyle.trackArcThickness, mStyle.valueArcThickness, 0.f});
  // For a widget 100 wide with arcs 2 thick, the radius is 50 - 1 = 49, so the stroke's outer edge
  // meets the widget's edge. Tiny widgets clamp to 0.
  return std::max(0.f, 0.5f * mWidgetBounds.W() - 0.5f * arcThickness);
}

float IVKnobControl::GetHandleRadius() const
{
  const float arcThickness = std::max({mStyle.trackArcThickness, mStyle.valueArcThickness, 0.f});
  // Continuing the example, 49 - 2 = 47: the band's inner edge at 48, less a gap of half the
  // thickness.
  return std::max(0.f, GetTrackRadius() - arcThickness);
}

void IVKnobControl::UpdateValueStr()
{
  const IParam* param = GetParam();
  if (!param)
  {
    mValueStr.clear();
    return;
  }
  WDL_String display;
  param->GetDisplay(param->FromNormalized(GetValue()), display);
  mValueStr = display.Get();
  // The unit label is added only when the parameter has one and this value has no display text of
  // its own, so named values are shown without a unit.
  if (*param->GetLabel() && !param->GetDisplayText(param->FromNormalized(GetValue())))
  {
    mValueStr += " ";
    mValueStr += param->GetLabel();
  }
}

void IVKnobControl::Draw(IGraphics& g)
{
  // The value text is rebuilt on every draw, so it follows value changes from any source.
  UpdateValueStr();
  DrawBackground(g, mRECT);
  DrawLabel(g);
  DrawWidget(g);
  DrawValue(g, mValueMouseOver);
}

void IVKnobControl::DrawWidget(IGraphics& g)
{
  const float cx = mWidgetBounds.MW();
  const float cy = mWidgetBounds.MH();
  const float angle = AngleForValue(GetValue());
  DrawIndicatorTrack(g, angle, cx, cy, GetTrackRadius());

  const float handleRadius = GetHandleRadius();
  const IRECT handleBounds = IRECT::MakeMidXYWH(cx, cy, 2.f * handleRadius, 2.f * handleRadius);
  // With shadows on, the handle and pointer are drawn into a layer so the drop shadow covers only
  // them; the arcs stay outside the layer.
  if (mStyle.drawShadows)
    g.StartLayer(this, mRECT);
  // The hover highlight is turned off while the mouse is over the value text.
  DrawPressableEllipse(g, handleBounds, mMouseDown, mMouseIsOver && !mValueMouseOver, IsDisabled());
  DrawPointer(g, angle, cx, cy, handleRadius);
  if (mStyle.drawShadows)
  {
    ILayerPtr layer = g.EndLayer();
    g.ApplyLayerDropShadow(layer, GetLayerDropShadow(mMouseDown));
    g.DrawLayer(layer, &mBlend);
  }
}

void IVKnobControl::DrawIndicatorTrack(IGraphics& g, float angle, float cx, float cy, float radius)
{
  if (mStyle.trackArcThickness > 0.f)
    g.DrawArc(GetColor(kX3), cx, cy, radius, mStyle.startAngle, mStyle.endAngle, &mBlend, mStyle.trackArcThickness,
              mStyle.arcStrokeOptions);
  if (mStyle.valueArcThickness > 0.f)
  {
    const float anchor = GetAnchorAngle();
    // Taking min and max lets the arc run on either side of the anchor. With anchorFrac 0.5 and
    // value 0.25, the arc runs from -67.5 to 0.
    g.DrawArc(GetColor(kX1), cx, cy, radius, std::min(anchor, angle), std::max(anchor, angle), &mBlend,
              mStyle.valueArcThickness, mStyle.arcStrokeOptions);
  }
}

void IVKnobControl::DrawPointer(IGraphics& g, float angle, float cx, float cy, float radius)
{
  g.DrawRadialLine(GetColor(kX2), cx, cy, angle, mStyle.pointerInnerFrac * radius, mStyle.pointerOuterFrac * radius,
                   &mBlend, mStyle.pointerThickness, mStyle.pointerStrokeOptions);
}

void IVKnobControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  // A click on an editable value opens text entry instead of starting a drag, and mMouseDown stays
  // false.
  if (mValueIsEditable && mStyle.showValue && mValueBounds.Contains(x, y))
  {
    PromptUserInput(mValueBounds);
    return;
  }
  mMouseDown = true;
  // The drag starts from the current value and adds up its travel from there.
  mMouseDragValue = GetValue();
  if (mStyle.hideCursor)
  {
    if (IGraphics* g = GetUI())
      g->HideMouseCursor(true, true);
  }
  // This gesture is matched by EndUserGesture in OnMouseUp; the mMouseDown check there keeps a
  // mouse-up with no drag from ending a gesture that was never begun.
  BeginUserGesture();
  SetDirty(false);
}

void IVKnobControl::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  if (!mMouseDown)
    return;
  mMouseDown = false;
  if (mStyle.hideCursor)
  {
    if (IGraphics* g = GetUI())
      g->HideMouseCursor(false);
  }
  EndUserGesture();
  SetDirty(false);
}

void IVKnobControl::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (!mMouseDown)
    return;
  const double gearing = IsFineControl(mod) ? mGearing * kFineGearingFactor : mGearing;
  const bool vertical = mDirection == EDirection::Vertical;
  // With height 100 and gearing 4, a 400-pixel drag sweeps 0 to 1; with Shift the gearing is 40,
  // so it takes 4000 pixels. The floor of 1 avoids dividing by zero for an empty rectangle.
  const double extent = std::max(1.0, static_cast<double>(vertical ? mRECT.H() : mRECT.W()));
  // Screen y grows downward, so dY is negated and dragging up raises the value.
  const double travel = vertical ? -static_cast<double>(dY) : static_cast<double>(dX);
  // Zero, negative or NaN gearing and non-finite moves are ignored, so no NaN can reach the value.
  if (!(gearing > 0.0) || !std::isfinite(travel))
    return;
  mMouseDragValue = std::clamp(mMouseDragValue + travel / (extent * gearing), 0.0, 1.0);
  // Once the value is clamped at an end, further moves change nothing, so there is no redraw and
  // no action.
  if (mMouseDragValue == GetValue())
    return;
  SetValue(mMouseDragValue);
  SetDirty(true, 0);
}

void IVKnobControl::OnMouseWheel(float x, float y, const IMouseMod& mod, float delta)
{
  if (!std::isfinite(delta))
    return;
  const double step = IsFineControl(mod) ? kWheelStep / kFineGearingFactor : kWheelStep;
  // A delta of 1 moves 0.01 of the range, or 0.001 with Shift or Control. The result is clamped to
  // 0..1.
  SetValueFromUserInput(std::clamp(GetValue() + static_cast<double>(delta) * step, 0.0, 1.0), 0);
}

void IVKnobControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  // A redraw happens only when the hover state over the value text changes.
  const bool overValue = mValueIsEditable && mStyle.showValue && mValueBounds.Contains(x, y);
  if (overValue != mValueMouseOver)
  {
    mValueMouseOver = overValue;
    SetDirty(false);
  }
  IControl::OnMouseOver(x, y, mod);
}

void IVKnobControl::OnMouseOut()
{
  // Cleared here so the value text does not stay highlighted after the mouse leaves.
  mValueMouseOver = false;
  IControl::OnMouseOut();
}
