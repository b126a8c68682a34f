#pragma once

#include "framework/graphics/IColor.h"
#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphicsConstants.h"

// The handle in the bottom-right corner by which the user resizes the editor: a square of size
// screen pixels. Dragging it moves the window's corner to the pointer (IGraphics::OnDragResize);
// the pointer shows the diagonal resize cursor over it. Attach it with
// IGraphics::AttachCornerResizer.
class ICornerResizerControl : public IControl
{
public:
  // The rectangle starts as the size x size square in the corner of graphicsBounds, inset by one
  // pixel; once attached it is the square of size screen pixels in the editor's corner.
  ICornerResizerControl(const IRECT& graphicsBounds, float size, const IColor& color = COLOR_TRANSLUCENT,
                        const IColor& mouseOverColor = COLOR_BLACK, const IColor& dragColor = COLOR_BLACK);

  // The lower-right half of the square, in the colour of the current state.
  void Draw(IGraphics& g) override;
  // Draw only shows what the control holds.
  bool DrawStepsState() const override { return false; }
  void OnRescale() override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override {}
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;

  float GetSize() const { return mSize; }
  bool IsDragging() const { return mDragging; }

protected:
  float mSize;
  IColor mColor;
  IColor mMouseOverColor;
  IColor mDragColor;
  bool mDragging = false;

private:
  ECursor mPreviousCursor = ECursor::Arrow;
};
