/*
 * Derives new rectangles from one: the union and overlap of two, centred and fractional pieces,
 * equal slices and grid cells, and outward pixel rounding. Each method returns a new value and
 * leaves the rectangle unchanged.
 */
#include "framework/graphics/IRECT.h"

#include <cmath>

IRECT IRECT::Union(const IRECT& rect) const
{
  // Empty rectangles are skipped, so that a default rectangle at (0, 0) does not stretch the union
  // out to the origin.
  if (Empty())
    return rect;
  if (rect.Empty())
    return *this;
  return IRECT(std::min(L, rect.L), std::min(T, rect.T), std::max(R, rect.R), std::max(B, rect.B));
}

IRECT IRECT::Intersect(const IRECT& rect) const
{
  if (!Intersects(rect))
    return IRECT();
  return IRECT(std::max(L, rect.L), std::max(T, rect.T), std::min(R, rect.R), std::min(B, rect.B));
}

IRECT IRECT::GetScaledAboutCentre(float scale) const
{
  return GetCentredInside(W() * scale, H() * scale);
}

IRECT IRECT::GetCentredInside(float w, float h) const
{
  const float x = MW();
  const float y = MH();
  return IRECT(x - w * 0.5f, y - h * 0.5f, x + w * 0.5f, y + h * 0.5f);
}

IRECT IRECT::FracRectHorizontal(float frac, bool fromRight) const
{
  const float w = W() * frac;
  return fromRight ? IRECT(R - w, T, R, B) : IRECT(L, T, L + w, B);
}

IRECT IRECT::FracRectVertical(float frac, bool fromTop) const
{
  const float h = H() * frac;
  return fromTop ? IRECT(L, T, R, T + h) : IRECT(L, B - h, R, B);
}

IRECT IRECT::SubRectHorizontal(int numSlices, int sliceIdx) const
{
  if (numSlices <= 0 || sliceIdx < 0 || sliceIdx >= numSlices)
    return IRECT();
  const float w = W() / static_cast<float>(numSlices);
  // Example: L = 0, R = 100 and three slices give w = 33.33; slice 1 runs from 33.33 to 66.67, and
  // slice 2 ends on 100.
  const float l = L + w * static_cast<float>(sliceIdx);
  // The last slice ends exactly on the right edge, whatever the rounding of the slice width.
  const float r = sliceIdx == numSlices - 1 ? R : l + w;
  return IRECT(l, T, r, B);
}

IRECT IRECT::SubRectVertical(int numSlices, int sliceIdx) const
{
  if (numSlices <= 0 || sliceIdx < 0 || sliceIdx >= numSlices)
    return IRECT();
  const float h = H() / static_cast<float>(numSlices);
  const float t = T + h * static_cast<float>(sliceIdx);
  const float b = sliceIdx == numSlices - 1 ? B : t + h;
  return IRECT(L, t, R, b);
}

IRECT IRECT::GetGridCell(int row, int col, int nRows, int nColumns) const
{
  const IRECT rowRect = SubRectVertical(nRows, row);
  // An invalid row, or a rectangle without height, ends here with an empty result.
  if (rowRect.Empty())
    return IRECT();
  return rowRect.SubRectHorizontal(nColumns, col);
}

IRECT IRECT::GetPixelAligned() const
{
  // Example: (0.4, 1.6, 10.2, 20) becomes (0, 1, 11, 20), which always covers the original.
  return IRECT(std::floor(L), std::floor(T), std::ceil(R), std::ceil(B));
}
