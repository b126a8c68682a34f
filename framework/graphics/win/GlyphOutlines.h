#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/graphics/win/GdiPlus.h"

// The glyph outlines and advance widths of one font face, read from GDI unhinted at the font's own
// design size, so that text scales exactly with its size and the draw scale and is laid out the way
// the cairo back end lays it out (advance widths, no kerning, hhea ascent and descent). Outlines are
// turned into GDI+ path points, filled by the back end with anti-aliasing. UI thread only.
class GlyphOutlines
{
public:
  // faceName: a face installed or made available to the process (AddFontMemResourceEx).
  explicit GlyphOutlines(const std::wstring& faceName);
  ~GlyphOutlines();
  GlyphOutlines(const GlyphOutlines&) = delete;
  GlyphOutlines& operator=(const GlyphOutlines&) = delete;

  bool Usable() const { return mFont != nullptr && mEm > 0; }
  // Ascender and descender (positive, below the baseline) as parts of the em.
  double AscentPerEm() const { return mAscent; }
  double DescentPerEm() const { return mDescent; }
  // Replaces the ascent and descent GDI reports (its own choice among the font's metrics).
  void SetVerticalMetrics(double ascentPerEm, double descentPerEm)
  {
    mAscent = ascentPerEm;
    mDescent = descentPerEm;
  }

  // The advance of text at emSize pixels per em.
  float Advance(const std::wstring& text, float emSize);
  // The outlines of text at emSize, the baseline starting at (x, y), appended to points and types
  // (GDI+ path point types).
  void AppendText(const std::wstring& text, float x, float y, float emSize, std::vector<Gdiplus::PointF>& points,
                  std::vector<BYTE>& types);

private:
  // One glyph in design units, y down, origin on the baseline.
  struct Glyph
  {
    std::vector<Gdiplus::PointF> points;
    std::vector<BYTE> types;
    float advance = 0.f;
  };
  const Glyph& GlyphFor(UINT codePoint);

  HDC mDC = nullptr;
  HFONT mFont = nullptr;
  HGDIOBJ mPreviousFont = nullptr;
  int mEm = 0;
  double mAscent = 0.8;
  double mDescent = 0.2;
  std::map<UINT, Glyph> mGlyphs;
};

// The code points of UTF-16 text (a lone surrogate becomes U+FFFD).
std::vector<UINT> CodePoints(const std::wstring& text);
