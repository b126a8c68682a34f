/*
 * Push-button behaviour plus the default splash animation. A mouse-down sets value 1 and calls
 * SetDirty(true), which runs the action function. The default action, SplashClickActionFunc,
 * starts SplashAnimationFunc, which grows the splash radius on each step until progress passes 1
 * and then calls OnEndAnimation, which clears the splash and the value. When no animation is
 * running at mouse-up, the button is released there instead.
 */
#include "framework/graphics/IVButtonControl.h"

#include "framework/graphics/IGraphics.h"

void SplashAnimationFunc(IControl* pCaller)
{
  if (!pCaller)
    return;
  const double progress = pCaller->GetAnimationProgress();
  // Past the duration the animation finishes instead of drawing. OnEndAnimation is a virtual call,
  // so a button resets its own splash and value.
  if (progress > 1.0)
  {
    pCaller->OnEndAnimation();
    return;
  }
  // Only controls that also derive from IVectorBase have a splash; others just redraw. For
  // example, progress 0.5 with a maximum radius of 40 gives a radius of 20.
  if (auto* vector = dynamic_cast<IVectorBase*>(pCaller))
    vector->SetSplashRadius(static_cast<float>(progress) * vector->GetMaxSplashRadius());
  pCaller->SetDirty(false);
}

void SplashClickActionFunc(IControl* pCaller)
{
  if (pCaller)
    pCaller->SetAnimation(SplashAnimationFunc, kDefaultAnimationDurationSeconds);
}

IVButtonControl::IVButtonControl(const IRECT& bounds, IActionFunction actionFunc, const char* label,
                                 const IVStyle& style, bool labelInButton, bool valueInButton, EVShape shape)
  : IControl(bounds, std::move(actionFunc)), IVectorBase(style, labelInButton, valueInButton)
{
  mShape = shape;
  AttachIControl(this, label);
}

IVButtonControl::~IVButtonControl() = default;

void IVButtonControl::OnResize()
{
  MakeRects(mRECT);
}

void IVButtonControl::Draw(IGraphics& g)
{
  DrawBackground(g, mRECT);
  DrawWidget(g);
  DrawLabel(g);
  DrawValue(g, false);
}

void IVButtonControl::DrawWidget(IGraphics& g)
{
  DrawPressableShape(g, mShape, mWidgetBounds, GetValue() > 0.5, mMouseIsOver, IsDisabled());
}

void IVButtonControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  SetSplashPoint(x, y);
  SetValue(1.0);
  SetDirty(true);
}

void IVButtonControl::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  // While an animation runs, OnEndAnimation does the release, so the pressed state lasts for the
  // whole splash.
  if (GetAnimationFunction())
    return;
  SetValue(0.0);
  SetDirty(false);
}

void IVButtonControl::OnEndAnimation()
{
  // The splash and value are cleared before the base call ends the animation.
  SetSplashRadius(0.f);
  SetValue(0.0);
  IControl::OnEndAnimation();
}
