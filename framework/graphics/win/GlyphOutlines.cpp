/*
 * Reads one face's TrueType outlines through a memory DC and caches each code point's glyph in
 * design units, y down. The constructor selects the font twice, the second time at exactly one em
 * per pixel, so GDI reports outline coordinates in font units. GlyphFor parses GetGlyphOutlineW's
 * native contour buffer into GDI+ point and type arrays. Advance and AppendText both walk
 * CodePoints and scale design units by emSize / mEm. The font stays selected in mDC until
 * destruction, which restores the DC's original object.
 */
#include "framework/graphics/win/GlyphOutlines.h"

#include <cstring>

using Gdiplus::PointF;

namespace
{
// Glyph outlines larger than this are taken for damaged data and drawn as nothing.
constexpr DWORD kMaxOutlineBytes = 1u << 20;

float FixedToFloat(const FIXED& value)
{
  // A FIXED value is an integer part plus a fraction in 1/65536ths. Example: value -1 with fract
  // 32768 gives -0.5.
  return static_cast<float>(value.value) + static_cast<float>(value.fract) / 65536.f;
}

PointF ToPoint(const POINTFX& point)
{
  // Outlines come y up from the baseline; the editor's y grows downwards.
  return PointF(FixedToFloat(point.x), -FixedToFloat(point.y));
}

PointF Mid(const PointF& a, const PointF& b) { return PointF((a.X + b.X) * 0.5f, (a.Y + b.Y) * 0.5f); }

// A quadratic curve from p0 through control q to p2, as the cubic GDI+ draws.
void AddQuadratic(std::vector<PointF>& points, std::vector<BYTE>& types, const PointF& p0, const PointF& q, const PointF& p2)
{
  // Degree elevation puts each cubic control two thirds of the way from an end toward q. Example:
  // p0 (0,0), q (3,3), p2 (6,0) give controls (2,2) and (4,2).
  points.emplace_back(p0.X + (q.X - p0.X) * (2.f / 3.f), p0.Y + (q.Y - p0.Y) * (2.f / 3.f));
  points.emplace_back(p2.X + (q.X - p2.X) * (2.f / 3.f), p2.Y + (q.Y - p2.Y) * (2.f / 3.f));
  points.push_back(p2);
  types.insert(types.end(), 3, static_cast<BYTE>(Gdiplus::PathPointTypeBezier));
}
} // namespace

std::vector<UINT> CodePoints(const std::wstring& text)
{
  std::vector<UINT> result;
  for (std::size_t i = 0; i < text.size(); ++i)
  {
    const unsigned unit = static_cast<unsigned>(text[i]);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size())
    {
      const unsigned low = static_cast<unsigned>(text[i + 1]);
      if (low >= 0xDC00 && low < 0xE000)
      {
        // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        result.push_back(0x10000u + ((unit - 0xD800u) << 10) + (low - 0xDC00u));
        ++i;
        continue;
      }
    }
    // A low surrogate on its own, or a high one at the end of the text, becomes U+FFFD.
    result.push_back(unit >= 0xD800 && unit < 0xE000 ? 0xFFFDu : unit);
  }
  return result;
}

GlyphOutlines::GlyphOutlines(const std::wstring& faceName)
{
  mDC = CreateCompatibleDC(nullptr);
  // An empty or over-long face name leaves mFont null, so Usable() is false.
  if (!mDC || faceName.empty() || faceName.size() >= LF_FACESIZE)
    return;
  LOGFONTW description{};
  description.lfHeight = -2048;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  description.lfQuality = ANTIALIASED_QUALITY;
  std::wcsncpy(description.lfFaceName, faceName.c_str(), LF_FACESIZE - 1);

  // First at any size to learn the design size (units per em), then at that size, where the
  // outlines come in the font's own units.
  for (int pass = 0; pass < 2; ++pass)
  {
    HFONT font = CreateFontIndirectW(&description);
    if (!font)
      return;
    HGDIOBJ previous = SelectObject(mDC, font);
    // On the second pass the first font is deleted. mPreviousFont keeps the object the DC held
    // before either pass, so the destructor restores that one.
    if (mFont)
    {
      DeleteObject(mFont);
      previous = mPreviousFont;
    }
    mFont = font;
    mPreviousFont = previous;
    OUTLINETEXTMETRICW metrics{};
    metrics.otmSize = sizeof(metrics);
    if (GetOutlineTextMetricsW(mDC, sizeof(metrics), &metrics) == 0 || metrics.otmEMSquare == 0)
    {
      // With mEm at 0 the object stays unusable, even though the font remains selected.
      mEm = 0;
      return;
    }
    mEm = static_cast<int>(metrics.otmEMSquare);
    const int ascent = metrics.otmMacAscent;
    const int descent = -metrics.otmMacDescent;
    // A zero or negative sum keeps the 0.8 and 0.2 defaults.
    if (ascent + descent > 0)
    {
      mAscent = static_cast<double>(ascent) / mEm;
      mDescent = static_cast<double>(descent) / mEm;
    }
    description.lfHeight = -mEm;
  }
}

GlyphOutlines::~GlyphOutlines()
{
  if (mDC && mFont)
    SelectObject(mDC, mPreviousFont);
  if (mFont)
    DeleteObject(mFont);
  if (mDC)
    DeleteDC(mDC);
}

const GlyphOutlines::Glyph& GlyphOutlines::GlyphFor(UINT codePoint)
{
  auto found = mGlyphs.find(codePoint);
  if (found != mGlyphs.end())
    return found->second;
  // The entry is created before any GDI call, so a failing code point caches an empty glyph and is
  // not queried again. std::map keeps the returned reference valid as more glyphs are added.
  Glyph& glyph = mGlyphs[codePoint];
  if (!Usable())
    return glyph;

  // MAT2 fields are FIXED {fract, value}, so {0, 1} is 1.0 and the matrix is the identity.
  static const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  const UINT format = GGO_NATIVE | GGO_UNHINTED;
  // With no buffer, GDI returns only the size the outline needs.
  const DWORD size = GetGlyphOutlineW(mDC, codePoint, format, &metrics, 0, nullptr, &kIdentity);
  if (size == GDI_ERROR)
    return glyph;
  // The advance is kept even for glyphs without outlines, such as a space, which returns size 0.
  glyph.advance = static_cast<float>(metrics.gmCellIncX);
  if (size == 0 || size > kMaxOutlineBytes)
    return glyph;
  std::vector<unsigned char> buffer(size);
  if (GetGlyphOutlineW(mDC, codePoint, format, &metrics, size, buffer.data(), &kIdentity) == GDI_ERROR)
    return glyph;

  // Contours: a header with the start point, then lines and quadratic B-splines (consecutive
  // control points have implied on-curve points between them).
  std::size_t offset = 0;
  while (offset + sizeof(TTPOLYGONHEADER) <= size)
  {
    TTPOLYGONHEADER header;
    std::memcpy(&header, buffer.data() + offset, sizeof(header));
    // A header whose size is too small or runs past the buffer ends parsing. Contours already read
    // are kept.
    if (header.cb < sizeof(TTPOLYGONHEADER) || offset + header.cb > size)
      break;
    const std::size_t end = offset + header.cb;
    PointF current = ToPoint(header.pfxStart);
    glyph.points.push_back(current);
    glyph.types.push_back(static_cast<BYTE>(Gdiplus::PathPointTypeStart));
    std::size_t at = offset + sizeof(TTPOLYGONHEADER);
    // Each record is a type word and a point count, followed by that many POINTFX. The record's
    // first segment starts at the current point.
    while (at + 2 * sizeof(WORD) <= end)
    {
      WORD type = 0;
      WORD count = 0;
      std::memcpy(&type, buffer.data() + at, sizeof(WORD));
      std::memcpy(&count, buffer.data() + at + sizeof(WORD), sizeof(WORD));
      const std::size_t pointsAt = at + 2 * sizeof(WORD);
      if (pointsAt + static_cast<std::size_t>(count) * sizeof(POINTFX) > end)
        break;
      std::vector<PointF> curve(count);
      for (WORD i = 0; i < count; ++i)
      {
        POINTFX point;
        std::memcpy(&point, buffer.data() + pointsAt + i * sizeof(POINTFX), sizeof(POINTFX));
        curve[i] = ToPoint(point);
      }
      if (type == TT_PRIM_LINE)
      {
        for (const PointF& point : curve)
        {
          glyph.points.push_back(point);
          glyph.types.push_back(static_cast<BYTE>(Gdiplus::PathPointTypeLine));
          current = point;
        }
      }
      else if (type == TT_PRIM_QSPLINE && count >= 2)
      {
        for (WORD i = 0; i + 1 < count; ++i)
        {
          // Between two off-curve points the on-curve point is their midpoint; the last point is
          // on the curve. Example: three points c0, c1, c2 give curves ending at Mid(c0, c1) and
          // then at c2.
          const PointF next = i + 2 < count ? Mid(curve[i], curve[i + 1]) : curve[i + 1];
          AddQuadratic(glyph.points, glyph.types, current, curve[i], next);
          current = next;
        }
      }
      else if (type == TT_PRIM_CSPLINE && count % 3 == 0)
      {
        for (WORD i = 0; i < count; ++i)
        {
          glyph.points.push_back(curve[i]);
          glyph.types.push_back(static_cast<BYTE>(Gdiplus::PathPointTypeBezier));
        }
        current = curve[count - 1];
      }
      // Records of an unknown type, or with too few points, are skipped but still stepped over.
      at = pointsAt + static_cast<std::size_t>(count) * sizeof(POINTFX);
    }
    // types is never empty here, because every contour pushed its start point above.
    glyph.types.back() |= static_cast<BYTE>(Gdiplus::PathPointTypeCloseSubpath);
    offset = end;
  }
  return glyph;
}

float GlyphOutlines::Advance(const std::wstring& text, float emSize)
{
  if (!Usable())
    return 0.f;
  double units = 0.0;
  for (UINT codePoint : CodePoints(text))
    units += GlyphFor(codePoint).advance;
  // Example: two glyphs of 1139 units each, with mEm 2048 at emSize 16, give 2278 × 16 / 2048 =
  // 17.796875.
  return static_cast<float>(units * emSize / mEm);
}

void GlyphOutlines::AppendText(const std::wstring& text, float x, float y, float emSize, std::vector<PointF>& points,
                               std::vector<BYTE>& types)
{
  if (!Usable())
    return;
  const float scale = emSize / static_cast<float>(mEm);
  double penUnits = 0.0;
  for (UINT codePoint : CodePoints(text))
  {
    const Glyph& glyph = GlyphFor(codePoint);
    // The pen is kept in design units and scaled for each glyph. The glyph's y is already down, so
    // it is added to the baseline y.
    const float penX = x + static_cast<float>(penUnits) * scale;
    for (std::size_t i = 0; i < glyph.points.size(); ++i)
      points.emplace_back(penX + glyph.points[i].X * scale, y + glyph.points[i].Y * scale);
    types.insert(types.end(), glyph.types.begin(), glyph.types.end());
    penUnits += glyph.advance;
  }
}
