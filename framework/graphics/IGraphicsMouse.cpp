// IGraphics: mouse dispatch to the controls.
#include "framework/graphics/IGraphics.h"

#include "framework/graphics/ICornerResizerControl.h"

namespace
{
bool TakesMouse(const IControl& control, float x, float y)
{
  return !control.IsHidden() && !control.IsDisabled() && !control.GetIgnoreMouse() && control.IsHit(x, y);
}

// Whether releasing the button(s) named by up ends a drag started by the press named by down.
// A release or a press that names no button (a platform that does not tell) matches any.
bool ReleasesDrag(const IMouseMod& up, const IMouseMod& down)
{
  if ((!up.L && !up.R) || (!down.L && !down.R))
    return true;
  return (up.L && down.L) || (up.R && down.R);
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
  // A second press while a drag holds would start a second gesture on top of the first.
  if (mCapturedControl)
    return;
  mCapturedControl = GetMouseControl(x, y);
  mCaptureMod = mod;
  mLastMouseX = x;
  mLastMouseY = y;
  if (mCapturedControl)
    mCapturedControl->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  if (mCapturedControl && !ReleasesDrag(mod, mCaptureMod))
    return;
  IControl* pControl = mCapturedControl;
  mCapturedControl = nullptr;
  if (pControl)
    pControl->OnMouseUp(x, y, mod);
  if (mCursorHidden)
    HideMouseCursor(false);
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (!mCapturedControl)
    return;
  mLastMouseX = x;
  mLastMouseY = y;
  if (dX != 0.f || dY != 0.f)
    mCapturedControl->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  // The default double click replaces the control's value: never under a drag in progress.
  if (mCapturedControl)
    return;
  IControl* pControl = GetMouseControl(x, y);
  if (!pControl)
    return;
  if (pControl->GetMouseDblAsSingleClick())
  {
    OnMouseDown(x, y, mod);
    return;
  }
  mCapturedControl = pControl;
  mCaptureMod = mod;
  mLastMouseX = x;
  mLastMouseY = y;
  pControl->OnMouseDblClick(x, y, mod);
}

void IGraphics::ReleaseMouseCapture()
{
  if (mCapturedControl)
    OnMouseUp(mLastMouseX, mLastMouseY, mCaptureMod);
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
