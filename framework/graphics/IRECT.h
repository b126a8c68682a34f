#pragma once

#include <algorithm>

// An axis-aligned rectangle in editor coordinates (pixels at draw scale 1, y growing downwards):
// left, top, right, bottom. A rectangle whose width or height is not positive is empty.
struct IRECT
{
  float L = 0.f;
  float T = 0.f;
  float R = 0.f;
  float B = 0.f;

  constexpr IRECT() = default;
  constexpr IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}

  static constexpr IRECT MakeXYWH(float x, float y, float w, float h) { return IRECT(x, y, x + w, y + h); }
  // A w x h rectangle centred on (x, y).
  static constexpr IRECT MakeMidXYWH(float x, float y, float w, float h)
  {
    return IRECT(x - w * 0.5f, y - h * 0.5f, x + w * 0.5f, y + h * 0.5f);
  }

  constexpr float W() const { return R - L; }
  constexpr float H() const { return B - T; }
  constexpr float MW() const { return (L + R) * 0.5f; }
  constexpr float MH() const { return (T + B) * 0.5f; }
  constexpr float Area() const { return Empty() ? 0.f : W() * H(); }
  constexpr bool Empty() const { return !(R > L && B > T); }
  void Clear() { *this = IRECT(); }

  constexpr bool operator==(const IRECT& other) const
  {
    return L == other.L && T == other.T && R == other.R && B == other.B;
  }
  constexpr bool operator!=(const IRECT& other) const { return !(*this == other); }

  // Half-open on the right and bottom edges, so that neighbouring rectangles never both contain a
  // point on their shared edge (hit testing must find exactly one control).
  constexpr bool Contains(float x, float y) const { return !Empty() && x >= L && x < R && y >= T && y < B; }
  constexpr bool ContainsEdge(float x, float y) const { return !Empty() && x >= L && x <= R && y >= T && y <= B; }
  constexpr bool Contains(const IRECT& rect) const
  {
    return !Empty() && !rect.Empty() && rect.L >= L && rect.R <= R && rect.T >= T && rect.B <= B;
  }
  constexpr bool Intersects(const IRECT& rect) const
  {
    return !Empty() && !rect.Empty() && rect.L < R && rect.R > L && rect.T < B && rect.B > T;
  }

  // Smallest rectangle holding both; an empty operand contributes nothing.
  IRECT Union(const IRECT& rect) const;
  // Overlap of both; an empty rectangle when they do not overlap.
  IRECT Intersect(const IRECT& rect) const;

  // Padding grows the rectangle outwards for positive values and shrinks it for negative ones.
  constexpr IRECT GetPadded(float padding) const { return IRECT(L - padding, T - padding, R + padding, B + padding); }
  constexpr IRECT GetPadded(float padL, float padT, float padR, float padB) const
  {
    return IRECT(L + padL, T + padT, R + padR, B + padB);
  }
  constexpr IRECT GetHPadded(float padding) const { return IRECT(L - padding, T, R + padding, B); }
  constexpr IRECT GetVPadded(float padding) const { return IRECT(L, T - padding, R, B + padding); }
  // Width (height) of 2 x padding about the horizontal (vertical) centre, full extent the other way.
  constexpr IRECT GetMidHPadded(float padding) const { return IRECT(MW() - padding, T, MW() + padding, B); }
  constexpr IRECT GetMidVPadded(float padding) const { return IRECT(L, MH() - padding, R, MH() + padding); }

  constexpr IRECT GetTranslated(float x, float y) const { return IRECT(L + x, T + y, R + x, B + y); }
  constexpr IRECT GetHShifted(float x) const { return GetTranslated(x, 0.f); }
  constexpr IRECT GetVShifted(float y) const { return GetTranslated(0.f, y); }

  // Every coordinate multiplied by scale: editor coordinates to window pixels.
  constexpr IRECT GetScaled(float scale) const { return IRECT(L * scale, T * scale, R * scale, B * scale); }
  // Width and height multiplied by scale, the centre kept.
  IRECT GetScaledAboutCentre(float scale) const;
  // A w x h rectangle with the same centre.
  IRECT GetCentredInside(float w, float h) const;
  IRECT GetCentredInside(const IRECT& rect) const { return GetCentredInside(rect.W(), rect.H()); }

  // The fraction frac of the width from the left edge (or from the right edge when fromRight).
  IRECT FracRectHorizontal(float frac, bool fromRight = false) const;
  // The fraction frac of the height from the bottom edge (or from the top edge when fromTop).
  IRECT FracRectVertical(float frac, bool fromTop = false) const;
  // Slice sliceIdx (from 0) of numSlices equal slices side by side (stacked top to bottom);
  // an empty rectangle for a slice that does not exist.
  IRECT SubRectHorizontal(int numSlices, int sliceIdx) const;
  IRECT SubRectVertical(int numSlices, int sliceIdx) const;
  // Cell (row, col) of an nRows x nColumns grid over the rectangle.
  IRECT GetGridCell(int row, int col, int nRows, int nColumns) const;

  constexpr IRECT GetFromTop(float amount) const { return IRECT(L, T, R, T + amount); }
  constexpr IRECT GetFromBottom(float amount) const { return IRECT(L, B - amount, R, B); }
  constexpr IRECT GetFromLeft(float amount) const { return IRECT(L, T, L + amount, B); }
  constexpr IRECT GetFromRight(float amount) const { return IRECT(R - amount, T, R, B); }
  constexpr IRECT GetReducedFromTop(float amount) const { return IRECT(L, T + amount, R, B); }
  constexpr IRECT GetReducedFromBottom(float amount) const { return IRECT(L, T, R, B - amount); }
  constexpr IRECT GetReducedFromLeft(float amount) const { return IRECT(L + amount, T, R, B); }
  constexpr IRECT GetReducedFromRight(float amount) const { return IRECT(L, T, R - amount, B); }
  // A w x h rectangle in the named corner.
  constexpr IRECT GetFromTLHC(float w, float h) const { return IRECT(L, T, L + w, T + h); }
  constexpr IRECT GetFromTRHC(float w, float h) const { return IRECT(R - w, T, R, T + h); }
  constexpr IRECT GetFromBLHC(float w, float h) const { return IRECT(L, B - h, L + w, B); }
  constexpr IRECT GetFromBRHC(float w, float h) const { return IRECT(R - w, B - h, R, B); }

  // The rectangle widened to whole pixels (outer edges rounded outwards).
  IRECT GetPixelAligned() const;

  // Moves (x, y) onto the rectangle's closed area.
  void Constrain(float& x, float& y) const
  {
    x = std::clamp(x, L, std::max(L, R));
    y = std::clamp(y, T, std::max(T, B));
  }
};
