/*
 * Draws the interface's primitives with GDI+'s flat API into offscreen premultiplied-ARGB bitmaps.
 * Each bitmap is wrapped in a Surface that holds the bitmap, a graphics context scaled to pixels,
 * and the path being built. mMain is the editor-sized surface at the bottom of mSurfaces:
 * BeginLayer pushes a layer's surface, EndLayer pops it, and the path and drawing calls act on
 * Current(). Curves and arcs are flattened to straight segments before they reach GDI+. Frames
 * clear pixels directly, and the finished image is read through ReadPixels, GetPixel, WritePng or
 * CopyToDC, which flush or lock the main bitmap first.
 */
#include "framework/graphics/win/GdiPlusBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/graphics/AlphaBlur.h"
#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/win/GdiPlusPainting.h"
#include "framework/graphics/win/PolylineCurves.h"
#include "framework/graphics/win/WideText.h"

using namespace Gdiplus;

namespace
{
// A layer's offscreen image, aligned to whole window pixels so that drawing it back needs no
// resampling. Open while drawing goes into it.
struct GdiPlusLayerData : ILayerData
{
  // Owned by the layer once BeginLayer hands it over; mSurfaces only points into it.
  GdiPlusBackend::Surface surface;
  // Set false by EndLayer; the drop shadow and DrawLayer refuse a layer that is still open.
  bool open = true;
};

// The rows of a bitmap as premultiplied ARGB, for reading or writing in place.
class LockedPixels
{
public:
  LockedPixels(GpBitmap* bitmap, int width, int height, bool write) : mBitmap(bitmap)
  {
    const GpRect rect(0, 0, width, height);
    // Requesting PixelFormat32bppPARGB gives rows in the same premultiplied layout the surfaces
    // are created with. A null bitmap or an empty size leaves the pixels unlocked, and Row must
    // then not be used.
    mLocked = bitmap && width > 0 && height > 0 &&
              GdiPlusFlat::GdipBitmapLockBits(bitmap, &rect, write ? (ImageLockModeRead | ImageLockModeWrite) : ImageLockModeRead,
                                              PixelFormat32bppPARGB, &mData) == Ok;
  }
  ~LockedPixels()
  {
    // Unlocking a write lock is what commits the changed rows to the bitmap.
    if (mLocked)
      GdiPlusFlat::GdipBitmapUnlockBits(mBitmap, &mData);
  }
  LockedPixels(const LockedPixels&) = delete;
  LockedPixels& operator=(const LockedPixels&) = delete;

  bool Locked() const { return mLocked; }
  std::uint32_t* Row(int y) const
  {
    // Stride is signed and may exceed width * 4, so rows are stepped in bytes through a ptrdiff_t.
    return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(mData.Scan0) + static_cast<std::ptrdiff_t>(y) * mData.Stride);
  }

private:
  GpBitmap* mBitmap;
  BitmapData mData{};
  bool mLocked = false;
};

CompositingMode ToCompositingMode(EBlend method)
{
  // GDI+ composes only over or by replacing; the other methods draw over.
  return method == EBlend::Clobber ? CompositingModeSourceCopy : CompositingModeSourceOver;
}

bool EncoderFor(const wchar_t* mimeType, CLSID& clsid)
{
  UINT count = 0;
  UINT size = 0;
  if (GdiPlusFlat::GdipGetImageEncodersSize(&count, &size) != Ok || size == 0)
    return false;
  // The ImageCodecInfo records are read from the start of a byte buffer of the reported size, not
  // from an array of count elements.
  std::vector<unsigned char> buffer(size);
  auto* encoders = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  if (GdiPlusFlat::GdipGetImageEncoders(count, size, encoders) != Ok)
    return false;
  for (UINT i = 0; i < count; ++i)
  {
    if (encoders[i].MimeType && std::wcscmp(encoders[i].MimeType, mimeType) == 0)
    {
      clsid = encoders[i].Clsid;
      return true;
    }
  }
  return false;
}

std::uint32_t Premultiplied(const IColor& color, float weight)
{
  // Example: an opaque colour with red 200 at weight 0.5 gives the alpha byte lround(127.5) = 128
  // and red lround(100) = 100.
  const float alpha = std::clamp(static_cast<float>(color.A) / 255.f * weight, 0.f, 1.f);
  auto channel = [alpha](int value) { return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0, 255) * alpha)); };
  return (static_cast<std::uint32_t>(std::lround(alpha * 255.f)) << 24) | (channel(color.R) << 16) |
         (channel(color.G) << 8) | channel(color.B);
}

// source over destination, both premultiplied.
std::uint32_t Over(std::uint32_t source, std::uint32_t destination)
{
  // keep is the share of the destination that the source's alpha leaves; a source alpha of 128
  // gives a keep of 127.
  const std::uint32_t keep = 255u - (source >> 24);
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8)
  {
    const std::uint32_t s = (source >> shift) & 0xFF;
    const std::uint32_t d = (destination >> shift) & 0xFF;
    // Each channel, alpha included, is s + d * keep / 255 rounded: with d = 200 the second term is
    // (25400 + 127) / 255 = 100, so s = 64 gives 164. min keeps the sum within a byte.
    result |= std::min(255u, s + (d * keep + 127u) / 255u) << shift;
  }
  return result;
}

std::uint32_t Scaled(std::uint32_t pixel, std::uint32_t factor)
{
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8)
    result |= ((((pixel >> shift) & 0xFF) * factor + 127u) / 255u) << shift;
  return result;
}
} // namespace

GdiPlusBackend::Surface::~Surface()
{
  // The path and the graphics context go before the bitmap that the graphics context draws into.
  if (path)
    GdiPlusFlat::GdipDeletePath(path);
  if (graphics)
    GdiPlusFlat::GdipDeleteGraphics(graphics);
  if (bitmap)
    GdiPlusFlat::GdipDisposeImage(bitmap);
}

GdiPlusBackend::GdiPlusBackend()
{
  // Gives mMain a one-pixel surface, so that it exists before the host sets a real size.
  SetTargetSize(1, 1, 1.f);
}

GdiPlusBackend::~GdiPlusBackend()
{
  // The raw pointers in mSurfaces are dropped before the surface they point at is freed.
  mSurfaces.clear();
  mMain.reset();
}

bool GdiPlusBackend::MakeSurface(Surface& surface, float originX, float originY, int pixelWidth, int pixelHeight) const
{
  surface.originX = originX;
  surface.originY = originY;
  // Sizes stay at one or more even when creation fails below. On any failure the handles made so
  // far stay in the Surface for its destructor to free, and null handles make later drawing on it
  // skip.
  surface.pixelWidth = std::max(1, pixelWidth);
  surface.pixelHeight = std::max(1, pixelHeight);
  if (!mSession.Started())
    return false;
  if (GdiPlusFlat::GdipCreateBitmapFromScan0(surface.pixelWidth, surface.pixelHeight, 0, PixelFormat32bppPARGB, nullptr,
                                             &surface.bitmap) != Ok)
    return false;
  if (GdiPlusFlat::GdipGetImageGraphicsContext(surface.bitmap, &surface.graphics) != Ok)
    return false;
  GdiPlusFlat::GdipSetSmoothingMode(surface.graphics, SmoothingModeAntiAlias);
  // Pixel centres at half-pixel positions, as in the other back ends: a one-pixel line on a whole
  // coordinate covers two half pixels.
  GdiPlusFlat::GdipSetPixelOffsetMode(surface.graphics, PixelOffsetModeHalf);
  GdiPlusFlat::GdipSetCompositingQuality(surface.graphics, CompositingQualityHighQuality);
  GdiPlusFlat::GdipScaleWorldTransform(surface.graphics, mScale, mScale, MatrixOrderPrepend);
  // Both transforms are prepended, so a point is shifted by the origin first and then scaled: with
  // origin 10 and scale 2, x = 15 lands on pixel 10.
  GdiPlusFlat::GdipTranslateWorldTransform(surface.graphics, -originX, -originY, MatrixOrderPrepend);
  return GdiPlusFlat::GdipCreatePath(FillModeWinding, &surface.path) == Ok;
}

bool GdiPlusBackend::Healthy() const
{
  // The read-back and copy calls check this, because a failed MakeSurface leaves null handles
  // behind.
  return mSession.Started() && mMain && mMain->bitmap && mMain->graphics && mMain->path;
}

void GdiPlusBackend::SetTargetSize(int width, int height, float scale)
{
  // Example: a width of 101 at scale 1.5 gives lround(151.5) = 152 pixels.
  const int pixelWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int pixelHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  // Nothing is rebuilt when the pixel size and the scale are unchanged, so repeated calls keep the
  // surfaces and their pixels.
  if (mMain && pixelWidth == mPixelWidth && pixelHeight == mPixelHeight && scale == mScale)
    return;
  // A new size drops every layer surface from the stack and replaces the main bitmap, along with
  // its contents.
  mSurfaces.clear();
  mWidth = std::max(1, width);
  mHeight = std::max(1, height);
  mPixelWidth = pixelWidth;
  mPixelHeight = pixelHeight;
  mScale = scale;
  mMain = std::make_unique<Surface>();
  MakeSurface(*mMain, 0.f, 0.f, pixelWidth, pixelHeight);
  mSurfaces.push_back(mMain.get());
}

void GdiPlusBackend::BeginFrame()
{
  if (mMain)
    StartFrame(0, 0, mMain->pixelWidth, mMain->pixelHeight);
}

void GdiPlusBackend::BeginPartialFrame(const IRECT& area)
{
  if (!mMain)
    return;
  if (area.Empty() || !AllFinite(area.L, area.T, area.R, area.B))
  {
    // An empty or non-finite area still resets the path and the clip, but it clears no pixels.
    StartFrame(0, 0, 0, 0);
    return;
  }
  // The area lies on whole pixels; rounding only takes away the float error of the scaling.
  const auto pixel = [this](float coordinate, int limit) {
    // Example: L = 10 at scale 2 gives pixel 20. The clamp to the main surface keeps the clearing
    // loop inside the bitmap.
    return static_cast<int>(std::clamp(std::lround(coordinate * mScale), 0l, static_cast<long>(limit)));
  };
  StartFrame(pixel(area.L, mMain->pixelWidth), pixel(area.T, mMain->pixelHeight), pixel(area.R, mMain->pixelWidth),
             pixel(area.B, mMain->pixelHeight));
}

void GdiPlusBackend::StartFrame(int left, int top, int right, int bottom)
{
  // Layers left open by a broken frame belong to their layers; only the editor's surface stays.
  mSurfaces.resize(1);
  Surface& surface = *mMain;
  // Any half-built path from the previous frame is dropped.
  ResetPath(surface);
  if (!surface.graphics)
    return;
  // A clip left from the previous frame would otherwise limit this one.
  GdiPlusFlat::GdipResetClip(surface.graphics);
  if (right <= left || bottom <= top)
    return;
  // Cleared through the pixels, whatever the clip.
  const LockedPixels pixels(surface.bitmap, surface.pixelWidth, surface.pixelHeight, true);
  if (pixels.Locked())
  {
    // Zero bytes are fully transparent premultiplied pixels; each row clears right - left pixels
    // of four bytes each.
    for (int y = top; y < bottom; ++y)
      std::memset(pixels.Row(y) + left, 0, static_cast<std::size_t>(right - left) * 4u);
  }
}

void GdiPlusBackend::EndFrame()
{
  // Makes GDI+ finish the queued drawing before the host reads the bitmap.
  if (mMain && mMain->graphics)
    GdiPlusFlat::GdipFlush(mMain->graphics, FlushIntentionSync);
}

std::vector<std::uint32_t> GdiPlusBackend::ReadPixels() const
{
  std::vector<std::uint32_t> pixels;
  if (!Healthy())
    return pixels;
  // Flushes first, so that drawing still queued by GDI+ is in the bitmap before it is locked.
  GdiPlusFlat::GdipFlush(mMain->graphics, FlushIntentionSync);
  const LockedPixels locked(mMain->bitmap, mPixelWidth, mPixelHeight, false);
  if (!locked.Locked())
    return pixels;
  pixels.resize(static_cast<std::size_t>(mPixelWidth) * static_cast<std::size_t>(mPixelHeight));
  // Copied row by row because the locked stride can exceed width * 4; the result is packed without
  // padding, in premultiplied ARGB.
  for (int y = 0; y < mPixelHeight; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * mPixelWidth, locked.Row(y), static_cast<std::size_t>(mPixelWidth) * 4u);
  return pixels;
}

IColor GdiPlusBackend::GetPixel(int x, int y) const
{
  if (x < 0 || y < 0 || x >= mPixelWidth || y >= mPixelHeight || !Healthy())
    return COLOR_TRANSPARENT;
  // Each call locks and unlocks the whole bitmap to read a single pixel.
  const LockedPixels locked(mMain->bitmap, mPixelWidth, mPixelHeight, false);
  return locked.Locked() ? UnpremultipliedArgb(locked.Row(y)[x]) : COLOR_TRANSPARENT;
}

bool GdiPlusBackend::WritePng(const std::string& path) const
{
  CLSID png{};
  if (!Healthy() || !EncoderFor(L"image/png", png))
    return false;
  const std::wstring widePath = ToWide(path);
  return GdiPlusFlat::GdipSaveImageToFile(mMain->bitmap, widePath.c_str(), &png, nullptr) == Ok;
}

void GdiPlusBackend::CopyToDC(HDC dc, int x, int y, int width, int height) const
{
  if (!dc || !Healthy())
    return;
  // The rectangle is clamped to the bitmap: x = -5 with width 20 copies pixels 0 to 15.
  const int left = std::clamp(x, 0, mPixelWidth);
  const int top = std::clamp(y, 0, mPixelHeight);
  const int right = std::clamp(x + width, left, mPixelWidth);
  const int bottom = std::clamp(y + height, top, mPixelHeight);
  if (right <= left || bottom <= top)
    return;
  const LockedPixels locked(mMain->bitmap, mPixelWidth, mPixelHeight, false);
  if (!locked.Locked())
    return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = mPixelWidth;
  info.bmiHeader.biHeight = -1; // one top-down row at a time
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Row by row: the locked rows need not lie in one block with the stride a device bitmap expects.
  for (int row = top; row < bottom; ++row)
    SetDIBitsToDevice(dc, left, row, static_cast<DWORD>(right - left), 1, left, 0, 0, 1, locked.Row(row), &info, DIB_RGB_COLORS);
}

bool GdiPlusBackend::LoadFont(const std::string& fontID, const std::vector<unsigned char>& data)
{
  // The && short-circuits, so mFonts is not touched when the GDI+ session failed to start.
  return mSession.Started() && mFonts.Load(fontID, data);
}

ITextMetrics GdiPlusBackend::Measure(const GdiPlusFonts::Font& font, float size, const std::wstring& text) const
{
  ITextMetrics metrics;
  // size is the text size per line height: the ascent and descent scale it by the font's ratios,
  // and the glyphs advance at the em size, size * emPerLineHeight.
  metrics.ascent = static_cast<float>(size * font.ascentPerLineHeight);
  metrics.descent = static_cast<float>(size * font.descentPerLineHeight);
  metrics.width = font.glyphs->Advance(text, static_cast<float>(size * font.emPerLineHeight));
  return metrics;
}

ITextMetrics GdiPlusBackend::MeasureText(const IText& text, const std::string& str)
{
  const GdiPlusFonts::Font* font = mFonts.Find(text.mFont);
  // An unknown font, or a size that is not positive or not finite, measures as an empty
  // ITextMetrics.
  if (!font || !std::isfinite(text.mSize) || text.mSize <= 0.f)
    return ITextMetrics();
  return Measure(*font, text.mSize, ToWide(str));
}

void GdiPlusBackend::DrawText(const IText& text, const std::string& str, const IRECT& bounds, const IBlend* pBlend)
{
  if (str.empty() || !AllFinite(bounds.L, bounds.T, bounds.R, bounds.B) || !std::isfinite(text.mAngle))
    return;
  const GdiPlusFonts::Font* font = mFonts.Find(text.mFont);
  Surface& surface = Current();
  if (!font || !surface.graphics || !std::isfinite(text.mSize) || text.mSize <= 0.f)
    return;
  const std::wstring wide = ToWide(str);
  const ITextMetrics metrics = Measure(*font, text.mSize, wide);
  const IRECT box = PlaceText(text, bounds, metrics);

  std::vector<PointF> points;
  std::vector<BYTE> types;
  const float emSize = static_cast<float>(text.mSize * font->emPerLineHeight);
  // Glyph outlines are appended as path points and GDI+ point types, with the baseline at the top
  // of the box plus the ascent.
  font->glyphs->AppendText(wide, box.L, box.T + metrics.ascent, emSize, points, types);
  GpPath* outline = nullptr;
  // When no outline points come back or the path cannot be built, nothing is drawn.
  if (points.empty() ||
      GdiPlusFlat::GdipCreatePath2(points.data(), types.data(), static_cast<INT>(points.size()), FillModeWinding, &outline) != Ok)
    return;
  GpBrush* brush = CreateGdiPlusBrush(IPattern(text.mFGColor), BlendWeight(pBlend), 0.f);
  if (brush)
  {
    GraphicsState state = 0;
    // The saved state lets the rotation and the compositing mode be undone with a single restore.
    GdiPlusFlat::GdipSaveGraphics(surface.graphics, &state);
    if (text.mAngle != 0.f)
    {
      // The prepended translate, rotate, translate turns the text about the centre of bounds, not
      // about its corner, by mAngle degrees.
      GdiPlusFlat::GdipTranslateWorldTransform(surface.graphics, bounds.MW(), bounds.MH(), MatrixOrderPrepend);
      GdiPlusFlat::GdipRotateWorldTransform(surface.graphics, text.mAngle, MatrixOrderPrepend);
      GdiPlusFlat::GdipTranslateWorldTransform(surface.graphics, -bounds.MW(), -bounds.MH(), MatrixOrderPrepend);
    }
    GdiPlusFlat::GdipSetCompositingMode(surface.graphics, ToCompositingMode(BlendMethod(pBlend)));
    GdiPlusFlat::GdipFillPath(surface.graphics, brush, outline);
    GdiPlusFlat::GdipRestoreGraphics(surface.graphics, state);
    GdiPlusFlat::GdipDeleteBrush(brush);
  }
  GdiPlusFlat::GdipDeletePath(outline);
}

void GdiPlusBackend::ResetPath(Surface& surface)
{
  if (surface.path)
    GdiPlusFlat::GdipResetPath(surface.path);
  // With hasPoint false, the next line, cubic or arc starts a new sub-path.
  surface.hasPoint = false;
}

void GdiPlusBackend::PathClear() { ResetPath(Current()); }

void GdiPlusBackend::PathMoveTo(float x, float y)
{
  Surface& surface = Current();
  if (!AllFinite(x, y) || !surface.path)
    return;
  // Starting a new figure keeps later segments from joining the previous sub-path.
  GdiPlusFlat::GdipStartPathFigure(surface.path);
  surface.hasPoint = true;
  // The figure start is kept for PathClose to return to.
  surface.pointX = surface.figureX = x;
  surface.pointY = surface.figureY = y;
}

void GdiPlusBackend::PathLineTo(float x, float y)
{
  Surface& surface = Current();
  if (!AllFinite(x, y) || !surface.path)
    return;
  // Without a current point a line starts the sub-path where it ends, as a move would.
  if (!surface.hasPoint)
  {
    PathMoveTo(x, y);
    return;
  }
  GdiPlusFlat::GdipAddPathLine(surface.path, surface.pointX, surface.pointY, x, y);
  surface.pointX = x;
  surface.pointY = y;
}

void GdiPlusBackend::PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y)
{
  Surface& surface = Current();
  if (!AllFinite(c1x, c1y, c2x, c2y) || !AllFinite(x, y) || !surface.path)
    return;
  if (!surface.hasPoint)
    PathMoveTo(c1x, c1y);
  // The list begins at the current point, so the appended curve points continue from it.
  std::vector<IVec2> points{{surface.pointX, surface.pointY}};
  AppendCubicPoints(points.front(), {c1x, c1y}, {c2x, c2y}, {x, y}, mScale, points);
  AddLines(surface, points);
  surface.pointX = x;
  surface.pointY = y;
}

void GdiPlusBackend::AddLines(Surface& surface, const std::vector<IVec2>& points)
{
  // Straight segments only: see PolylineCurves.h for why GDI+ is given no curves.
  if (points.size() < 2)
    return;
  std::vector<PointF> gdiPoints;
  gdiPoints.reserve(points.size());
  for (const IVec2& point : points)
  {
    // Repeated points make zero-length segments, which have no direction to widen along.
    if (gdiPoints.empty() || gdiPoints.back().X != point.x || gdiPoints.back().Y != point.y)
      gdiPoints.emplace_back(point.x, point.y);
  }
  // Fewer than two distinct points add nothing, so a zero-length curve or arc leaves the path
  // unchanged.
  if (gdiPoints.size() < 2)
    return;
  GdiPlusFlat::GdipAddPathLine2(surface.path, gdiPoints.data(), static_cast<INT>(gdiPoints.size()));
}

void GdiPlusBackend::PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding)
{
  Surface& surface = Current();
  if (!AllFinite(cx, cy, r) || !AllFinite(a1, a2) || r < 0.f || !surface.path)
    return;
  // The end angle comes from the helper for the requested winding, so the arc from a1 runs
  // clockwise or anticlockwise as asked.
  const float end = winding == EWinding::CW ? ClockwiseArcEnd(a1, a2) : AnticlockwiseArcEnd(a1, a2);
  const IVec2 first = PointOnCircle(cx, cy, r, a1);
  const IVec2 last = PointOnCircle(cx, cy, r, end);
  // The arc continues the sub-path with a straight line to its start, or starts one there.
  if (!surface.hasPoint)
    PathMoveTo(first.x, first.y);
  else if (surface.pointX != first.x || surface.pointY != first.y)
    GdiPlusFlat::GdipAddPathLine(surface.path, surface.pointX, surface.pointY, first.x, first.y);
  std::vector<IVec2> points{first};
  AppendArcPoints(cx, cy, r, a1, end, mScale, points);
  AddLines(surface, points);
  // The current point becomes the arc's end, which is computed from end, not from a2.
  surface.pointX = last.x;
  surface.pointY = last.y;
}

void GdiPlusBackend::PathClose()
{
  Surface& surface = Current();
  if (!surface.path || !surface.hasPoint)
    return;
  GdiPlusFlat::GdipClosePathFigure(surface.path);
  // After closing, the current point is back at the figure start, so a following line starts from
  // there.
  surface.pointX = surface.figureX;
  surface.pointY = surface.figureY;
}

float GdiPlusBackend::Reach() const
{
  // Twice the target's diagonal in editor units: a 300 by 400 target gives 1000. Fills and strokes
  // pass it to CreateGdiPlusBrush; text passes 0.
  return std::hypot(static_cast<float>(mWidth), static_cast<float>(mHeight)) * 2.f;
}

void GdiPlusBackend::PathFill(const IPattern& pattern, const IFillOptions& options, const IBlend* pBlend)
{
  Surface& surface = Current();
  GpBrush* brush = surface.graphics ? CreateGdiPlusBrush(pattern, BlendWeight(pBlend), Reach()) : nullptr;
  if (brush)
  {
    // The fill rule is set on the path for each fill, since a preserved path may be filled again
    // with another rule.
    GdiPlusFlat::GdipSetPathFillMode(surface.path, options.mFillRule == EFillRule::EvenOdd ? FillModeAlternate : FillModeWinding);
    GdiPlusFlat::GdipSetCompositingMode(surface.graphics, ToCompositingMode(BlendMethod(pBlend)));
    if (pattern.Type() == EPatternType::Radial && pattern.Radius() > 0.f)
    {
      // A path gradient paints only inside its circle; beyond it the last colour continues.
      GpSolidFill* outside = nullptr;
      GpPath* circle = nullptr;
      if (GdiPlusFlat::GdipCreateSolidFill(RadialOutsideColor(pattern, BlendWeight(pBlend)), &outside) == Ok &&
          GdiPlusFlat::GdipCreatePath(FillModeWinding, &circle) == Ok)
      {
        const float r = pattern.Radius();
        GdiPlusFlat::GdipAddPathEllipse(circle, pattern.X1() - r, pattern.Y1() - r, 2.f * r, 2.f * r);
        GraphicsState state = 0;
        GdiPlusFlat::GdipSaveGraphics(surface.graphics, &state);
        // Excluding the circle from the clip paints the outside colour only over the part of the
        // path beyond the gradient's circle; the gradient fill below then paints the rest.
        GdiPlusFlat::GdipSetClipPath(surface.graphics, circle, CombineModeExclude);
        GdiPlusFlat::GdipFillPath(surface.graphics, outside, surface.path);
        GdiPlusFlat::GdipRestoreGraphics(surface.graphics, state);
      }
      if (circle)
        GdiPlusFlat::GdipDeletePath(circle);
      if (outside)
        GdiPlusFlat::GdipDeleteBrush(outside);
    }
    GdiPlusFlat::GdipFillPath(surface.graphics, brush, surface.path);
    // The default mode is put back, so that later drawing does not inherit Clobber.
    GdiPlusFlat::GdipSetCompositingMode(surface.graphics, CompositingModeSourceOver);
    GdiPlusFlat::GdipDeleteBrush(brush);
  }
  // The path is cleared unless preserved, even when no brush could be made.
  if (!options.mPreserve)
    ResetPath(surface);
}

void GdiPlusBackend::PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options,
                                const IBlend* pBlend)
{
  Surface& surface = Current();
  // A thickness that is zero, negative or not finite draws nothing, but it still consumes the
  // path.
  const bool drawable = surface.graphics && std::isfinite(thickness) && thickness > 0.f;
  GpBrush* brush = drawable ? CreateGdiPlusBrush(pattern, BlendWeight(pBlend), Reach()) : nullptr;
  if (brush)
  {
    if (GpPen* pen = CreateGdiPlusPen(brush, thickness, options))
    {
      GdiPlusFlat::GdipSetCompositingMode(surface.graphics, ToCompositingMode(BlendMethod(pBlend)));
      GdiPlusFlat::GdipDrawPath(surface.graphics, pen, surface.path);
      GdiPlusFlat::GdipSetCompositingMode(surface.graphics, CompositingModeSourceOver);
      GdiPlusFlat::GdipDeletePen(pen);
    }
    GdiPlusFlat::GdipDeleteBrush(brush);
  }
  if (!options.mPreserve)
    ResetPath(surface);
}

void GdiPlusBackend::SetClipRegion(const IRECT& bounds)
{
  Surface& surface = Current();
  if (!surface.graphics)
    return;
  // Each call replaces the clip instead of narrowing it; empty or non-finite bounds leave the
  // surface unclipped.
  GdiPlusFlat::GdipResetClip(surface.graphics);
  if (!bounds.Empty() && AllFinite(bounds.L, bounds.T, bounds.R, bounds.B))
    GdiPlusFlat::GdipSetClipRect(surface.graphics, bounds.L, bounds.T, bounds.W(), bounds.H(), CombineModeReplace);
}

void GdiPlusBackend::BeginLayer(ILayer& layer)
{
  auto data = std::make_unique<GdiPlusLayerData>();
  const IRECT& bounds = layer.Bounds();
  const bool usable = !bounds.Empty() && AllFinite(bounds.L, bounds.T, bounds.R, bounds.B);
  // Bounds are widened outward to whole pixels: L 10.3 and R 50.1 at scale 2 give pixels 20 to
  // 101, a surface 81 pixels wide with its origin at 10.
  const float left = usable ? std::floor(bounds.L * mScale) : 0.f;
  const float top = usable ? std::floor(bounds.T * mScale) : 0.f;
  const float right = usable ? std::ceil(bounds.R * mScale) : 1.f;
  const float bottom = usable ? std::ceil(bounds.B * mScale) : 1.f;
  // Unusable bounds give a one-pixel surface at the origin. The surface is pushed even if
  // MakeSurface fails, so EndLayer still finds it on top.
  MakeSurface(data->surface, left / mScale, top / mScale, static_cast<int>(right - left), static_cast<int>(bottom - top));
  mSurfaces.push_back(&data->surface);
  layer.SetData(std::move(data));
}

void GdiPlusBackend::EndLayer(ILayer& layer)
{
  auto* data = static_cast<GdiPlusLayerData*>(layer.Data());
  // Only the layer on top of the stack is closed, and the main surface is never popped; a
  // mismatched or repeated call does nothing.
  if (!data || !data->open || mSurfaces.size() < 2 || mSurfaces.back() != &data->surface)
    return;
  mSurfaces.pop_back();
  data->open = false;
  if (data->surface.graphics)
    GdiPlusFlat::GdipFlush(data->surface.graphics, FlushIntentionSync);
}

void GdiPlusBackend::ApplyLayerDropShadow(ILayer& layer, const IShadow& shadow)
{
  auto* data = static_cast<GdiPlusLayerData*>(layer.Data());
  if (!data || data->open || !data->surface.bitmap || !AllFinite(shadow.mXOffset, shadow.mYOffset))
    return;
  Surface& surface = data->surface;
  const int width = surface.pixelWidth;
  const int height = surface.pixelHeight;
  const LockedPixels pixels(surface.bitmap, width, height, true);
  if (!pixels.Locked())
    return;

  // content keeps the original pixels, because the rows are overwritten below while the foreground
  // is still needed.
  std::vector<std::uint32_t> content(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<unsigned char> alpha(content.size());
  for (int y = 0; y < height; ++y)
  {
    const std::uint32_t* row = pixels.Row(y);
    for (int x = 0; x < width; ++x)
    {
      content[static_cast<std::size_t>(y) * width + x] = row[x];
      alpha[static_cast<std::size_t>(y) * width + x] = static_cast<unsigned char>(row[x] >> 24);
    }
  }
  // The blur size is in editor units and is scaled to pixels here.
  const float blur = std::isfinite(shadow.mBlurSize) ? shadow.mBlurSize * mScale : 0.f;
  BoxBlurAlpha(alpha.data(), width, height, width, blur);

  const float opacity = std::isfinite(shadow.mOpacity) ? std::clamp(shadow.mOpacity, 0.f, 1.f) : 0.f;
  // Example: an offset of 3 at scale 2 shifts by 6 pixels, so the pixel at x = 10 takes the
  // blurred alpha of x = 4. Pixels whose source falls outside the surface get no shadow.
  const int shiftX = static_cast<int>(std::lround(shadow.mXOffset * mScale));
  const int shiftY = static_cast<int>(std::lround(shadow.mYOffset * mScale));
  for (int y = 0; y < height; ++y)
  {
    std::uint32_t* row = pixels.Row(y);
    for (int x = 0; x < width; ++x)
    {
      const int mx = x - shiftX;
      const int my = y - shiftY;
      std::uint32_t result = 0;
      if (mx >= 0 && my >= 0 && mx < width && my < height)
      {
        // The shadow pattern is sampled at the pixel centre in editor coordinates, so a gradient
        // lines up with the editor and not with the layer's pixels.
        const float editorX = surface.originX + (static_cast<float>(x) + 0.5f) / mScale;
        const float editorY = surface.originY + (static_cast<float>(y) + 0.5f) / mScale;
        const std::uint32_t paint = Premultiplied(shadow.mPattern.ColorAt(editorX, editorY), opacity);
        result = Scaled(paint, alpha[static_cast<std::size_t>(my) * width + mx]);
      }
      // With mDrawForeground the original content goes over the shadow; otherwise only the shadow
      // remains.
      if (shadow.mDrawForeground)
        result = Over(content[static_cast<std::size_t>(y) * width + x], result);
      row[x] = result;
    }
  }
}

void GdiPlusBackend::DrawLayer(const ILayer& layer, const IBlend* pBlend)
{
  const auto* data = static_cast<const GdiPlusLayerData*>(layer.Data());
  Surface& target = Current();
  if (!data || data->open || !data->surface.bitmap || !target.graphics)
    return;
  const Surface& source = data->surface;
  // Both origins lie on whole pixels, so the difference times mScale is whole up to float error: a
  // layer origin of 10 over a target origin of 0 at scale 2 places the layer at pixel 20.
  const int x = static_cast<int>(std::lround((source.originX - target.originX) * mScale));
  const int y = static_cast<int>(std::lround((source.originY - target.originY) * mScale));
  const float weight = BlendWeight(pBlend);

  GpImageAttributes* attributes = nullptr;
  // Attributes are made only for a weight below one: an identity matrix with the alpha factor set
  // to the weight. At full weight no attributes are passed.
  if (weight < 1.f && GdiPlusFlat::GdipCreateImageAttributes(&attributes) == Ok)
  {
    ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
      matrix.m[i][i] = 1.f;
    matrix.m[3][3] = std::max(0.f, weight);
    GdiPlusFlat::GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &matrix, nullptr,
                                                   ColorMatrixFlagsDefault);
  }
  GraphicsState state = 0;
  GdiPlusFlat::GdipSaveGraphics(target.graphics, &state);
  // The layer's pixels land one to one on the target's: no transform, no resampling.
  GdiPlusFlat::GdipResetWorldTransform(target.graphics);
  GdiPlusFlat::GdipSetInterpolationMode(target.graphics, InterpolationModeNearestNeighbor);
  // The half-pixel offset set in MakeSurface is turned off for this copy, and the restore below
  // brings it back.
  GdiPlusFlat::GdipSetPixelOffsetMode(target.graphics, PixelOffsetModeNone);
  GdiPlusFlat::GdipSetCompositingMode(target.graphics, ToCompositingMode(BlendMethod(pBlend)));
  GdiPlusFlat::GdipDrawImageRectRectI(target.graphics, source.bitmap, x, y, source.pixelWidth, source.pixelHeight, 0, 0,
                                      source.pixelWidth, source.pixelHeight, UnitPixel, attributes, nullptr, nullptr);
  GdiPlusFlat::GdipRestoreGraphics(target.graphics, state);
  if (attributes)
    GdiPlusFlat::GdipDisposeImageAttributes(attributes);
}
