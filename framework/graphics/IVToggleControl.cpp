/*
 * Toggle behaviour: each mouse-down flips the value between 0 and 1 and reports it as one complete
 * user gesture. The value text is picked from the on and off strings at each draw, so it follows
 * the value however it was set. The action-function constructor sets the starting state directly;
 * with a parameter, OnInit uses the parameter's name as the label when none was given.
 */
#include "framework/graphics/IVToggleControl.h"

#include "framework/core/IParam.h"
#include "framework/graphics/IGraphics.h"

IVToggleControl::IVToggleControl(const IRECT& bounds, int paramIdx, const char* label, const IVStyle& style,
                                 const char* offText, const char* onText)
  : IControl(bounds, paramIdx), IVectorBase(style, false, true), mOffText(offText ? offText : ""),
    mOnText(onText ? onText : "")
{
  AttachIControl(this, label);
}

IVToggleControl::IVToggleControl(const IRECT& bounds, IActionFunction actionFunc, const char* label,
                                 const IVStyle& style, const char* offText, const char* onText, bool initialState)
  : IControl(bounds, std::move(actionFunc)), IVectorBase(style, false, true), mOffText(offText ? offText : ""),
    mOnText(onText ? onText : "")
{
  AttachIControl(this, label);
  // This only sets the value; SetDirty is not called here.
  SetValue(initialState ? 1.0 : 0.0);
}

IVToggleControl::~IVToggleControl() = default;

void IVToggleControl::OnInit()
{
  if (mLabelStr.empty())
  {
    if (const IParam* param = GetParam())
      SetLabelStr(param->GetName());
  }
}

void IVToggleControl::OnResize()
{
  MakeRects(mRECT);
}

void IVToggleControl::Draw(IGraphics& g)
{
  // The text is chosen before drawing so that DrawValue shows the current state.
  SetValueStr(IsOn() ? mOnText.c_str() : mOffText.c_str());
  DrawBackground(g, mRECT);
  DrawLabel(g);
  DrawWidget(g);
  DrawValue(g, false);
}

void IVToggleControl::DrawWidget(IGraphics& g)
{
  const bool on = IsOn();
  // The body is drawn into a layer so the drop shadow covers only it; GetLayerDropShadow gets the
  // on state, as the knob passes its pressed state.
  if (mStyle.drawShadows)
    g.StartLayer(this, mRECT);
  DrawPressableShape(g, mShape, mWidgetBounds, on, mMouseIsOver, IsDisabled());
  if (mStyle.drawShadows)
  {
    ILayerPtr layer = g.EndLayer();
    g.ApplyLayerDropShadow(layer, GetLayerDropShadow(on));
    g.DrawLayer(layer, &mBlend);
  }
}

void IVToggleControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  // Any value above 0.5 counts as on and goes to 0; a value of 0.5 or below goes to 1.
  SetValue(IsOn() ? 0.0 : 1.0);
  // Begin, dirty and end, in this order, keep the change sent by SetDirty(true) inside a single
  // gesture.
  BeginUserGesture();
  SetDirty(true);
  EndUserGesture();
}
