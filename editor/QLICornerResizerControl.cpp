/*
 * Draws the framework's corner resizer as a filled triangle, leaving the resizing itself to the
 * base class.
 */
#include "editor/QLICornerResizerControl.h"

#include "framework/graphics/IGraphics.h"

QLICornerResizerControl::QLICornerResizerControl(const IRECT& graphicsBounds, float size)
  : ICornerResizerControl(graphicsBounds, size)
{
}

QLICornerResizerControl::~QLICornerResizerControl() = default;

void QLICornerResizerControl::Draw(IGraphics& g)
{
  // The corners bottom-left, top-right and bottom-right fill the half below the diagonal.
  g.FillTriangle(kCornerResizerColor, mRECT.L, mRECT.B, mRECT.R, mRECT.T, mRECT.R, mRECT.B, nullptr);
}
