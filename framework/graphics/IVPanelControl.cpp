/*
 * Static panel: the constructor turns off mouse input and the value. Each draw paints the
 * background, then a rectangle body in the widget bounds that is never pressed or hovered, then
 * the title.
 */
#include "framework/graphics/IVPanelControl.h"

#include "framework/graphics/IGraphics.h"

IVPanelControl::IVPanelControl(const IRECT& bounds, const char* label, const IVStyle& style)
  : IControl(bounds), IVectorBase(style)
{
  mIgnoreMouse = true;
  mHasValue = false;
  AttachIControl(this, label);
}

IVPanelControl::~IVPanelControl() = default;

void IVPanelControl::OnResize()
{
  MakeRects(mRECT);
}

void IVPanelControl::Draw(IGraphics& g)
{
  DrawBackground(g, mRECT);
  DrawWidget(g);
  DrawLabel(g);
}

void IVPanelControl::DrawWidget(IGraphics& g)
{
  DrawPressableRectangle(g, mWidgetBounds, false, false, IsDisabled());
}
