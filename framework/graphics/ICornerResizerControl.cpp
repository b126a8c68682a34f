/*
 * Draws the corner handle as a triangle coloured by drag and hover state and forwards drags to the
 * context's resize. It swaps in the resize cursor while the pointer is over it and restores the
 * previous cursor when the pointer leaves.
 */
#include "framework/graphics/ICornerResizerControl.h"

#include "framework/graphics/IGraphics.h"

ICornerResizerControl::ICornerResizerControl(const IRECT& graphicsBounds, float size, const IColor& color,
                                             const IColor& mouseOverColor, const IColor& dragColor)
  : IControl(graphicsBounds.GetFromBRHC(size, size).GetPadded(-1.f)), mSize(size), mColor(color),
    mMouseOverColor(mouseOverColor), mDragColor(dragColor)
{
}

void ICornerResizerControl::Draw(IGraphics& g)
{
  const IColor& color = mDragging ? mDragColor : (mMouseIsOver ? mMouseOverColor : mColor);
  // The corners bottom-left, top-right and bottom-right fill the half below the diagonal.
  g.FillTriangle(color, mRECT.L, mRECT.B, mRECT.R, mRECT.T, mRECT.R, mRECT.B, &mBlend);
}

void ICornerResizerControl::OnRescale()
{
  IGraphics* g = GetUI();
  if (!g)
    return;
  // The size is in screen pixels, so it is divided by the draw scale: a size of 15 at scale 1.5
  // gives a square of 10 editor units.
  const float side = mSize / g->GetDrawScale();
  SetTargetAndDrawRECTs(g->GetBounds().GetFromBRHC(side, side));
}

void ICornerResizerControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  mDragging = true;
  SetDirty(false);
}

void ICornerResizerControl::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  mDragging = false;
  SetDirty(false);
}

void ICornerResizerControl::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (IGraphics* g = GetUI())
    g->OnDragResize(x, y);
}

void ICornerResizerControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  // Checked before the base call sets mMouseIsOver, so the cursor is saved only on entry. Saving
  // on every move would record the resize cursor as the previous one.
  if (!mMouseIsOver)
  {
    if (IGraphics* g = GetUI())
      mPreviousCursor = g->SetMouseCursor(ECursor::SizeNWSE);
  }
  IControl::OnMouseOver(x, y, mod);
}

void ICornerResizerControl::OnMouseOut()
{
  if (mMouseIsOver)
  {
    if (IGraphics* g = GetUI())
      g->SetMouseCursor(mPreviousCursor);
  }
  IControl::OnMouseOut();
}
