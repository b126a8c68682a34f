/*
 * Fills the control's rectangle with its pattern: a plain rectangle fill for a solid colour, and a
 * path fill for a gradient.
 */
#include "framework/graphics/IPanelControl.h"

#include "framework/graphics/IGraphics.h"

IPanelControl::IPanelControl(const IRECT& bounds, const IPattern& pattern) : IControl(bounds), mPattern(pattern)
{
  mIgnoreMouse = true;
}

void IPanelControl::SetPattern(const IPattern& pattern)
{
  mPattern = pattern;
  SetDirty(false);
}

void IPanelControl::Draw(IGraphics& g)
{
  // A solid pattern has the same colour at every offset, so offset 0 gives it and no path is
  // built.
  if (mPattern.Type() == EPatternType::Solid)
  {
    g.FillRect(mPattern.ColorAtOffset(0.f), mRECT, &mBlend);
    return;
  }
  g.PathRect(mRECT);
  g.PathFill(mPattern, IFillOptions(), &mBlend);
}
