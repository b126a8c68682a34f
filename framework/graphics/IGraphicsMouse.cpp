// IGraphics: mouse dispatch to the controls.
#include "framework/graphics/IGraphics.h"

#include "framework/graphics/ICornerResizerControl.h"

namespace
{
bool TakesMouse(const IControl& control, float x, float y)
{
  return !control.IsHidden() && !control.IsDisabled() && !control.GetIgnoreMouse() && control.IsHit(x, y);
}
} // namespace

IControl* IGraphics::GetMouseControl(float x, float y) const
{
  if (mCornerResizer && TakesMouse(*mCornerResizer, x, y))
    return mCornerResizer.get();
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
  {
    if (TakesMouse(**it, x, y))
      return it->get();
  }
  return nullptr;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  mCapturedControl = GetMouseControl(x, y);
  if (mCapturedControl)
    mCapturedControl->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  IControl* pControl = mCapturedControl;
  mCapturedControl = nullptr;
  if (pControl)
    pControl->OnMouseUp(x, y, mod);
  if (mCursorHidden)
    HideMouseCursor(false);
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (mCapturedControl && (dX != 0.f || dY != 0.f))
    mCapturedControl->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  IControl* pControl = GetMouseControl(x, y);
  if (!pControl)
    return;
  if (pControl->GetMouseDblAsSingleClick())
  {
    OnMouseDown(x, y, mod);
    return;
  }
  mCapturedControl = pControl;
  pControl->OnMouseDblClick(x, y, mod);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  if (!mMouseOverEnabled)
    return;
  IControl* pControl = GetMouseControl(x, y);
  if (pControl != mMouseOverControl && mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = pControl;
  if (pControl)
    pControl->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut()
{
  if (mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = nullptr;
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float delta)
{
  if (IControl* pControl = GetMouseControl(x, y))
    pControl->OnMouseWheel(x, y, mod, delta);
}

void IGraphics::OnDragResize(float x, float y)
{
  ResizeFromWindowSize(x * mDrawScale, y * mDrawScale);
}
