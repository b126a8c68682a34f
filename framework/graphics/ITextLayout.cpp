/*
 * Places a measured line's box inside bounds by the style's alignment. The size comes straight
 * from the metrics; only the left and top edges depend on alignment.
 */
#include "framework/graphics/ITextLayout.h"

IRECT PlaceText(const IText& text, const IRECT& bounds, const ITextMetrics& metrics)
{
  const float w = metrics.width;
  const float h = metrics.Height();
  float left = bounds.L;
  switch (text.mAlign)
  {
    case EAlign::Near: left = bounds.L; break;
    // With L 0, R 100 and width 40, MW is 50, so left is 50 - 20 = 30 and the box spans 30..70.
    case EAlign::Center: left = bounds.MW() - w * 0.5f; break;
    case EAlign::Far: left = bounds.R - w; break;
  }
  float top = bounds.T;
  switch (text.mVAlign)
  {
    case EVAlign::Top: top = bounds.T; break;
    case EVAlign::Middle: top = bounds.MH() - h * 0.5f; break;
    case EVAlign::Bottom: top = bounds.B - h; break;
  }
  return IRECT(left, top, left + w, top + h);
}
