#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IDrawBackend.h"
#include "framework/graphics/win/GdiPlus.h"
#include "framework/graphics/win/GdiPlusFonts.h"

// Draws with GDI+ into an offscreen 32-bit premultiplied image of the window's size in pixels (the
// editor's size times the draw scale), anti-aliased throughout; text is filled as the glyph outlines of
// the loaded TrueType fonts (see GlyphOutlines). The picture can be copied to a window, written as PNG or read pixel by
// pixel. UI thread only.
class GdiPlusBackend : public IDrawBackend
{
public:
  // One drawing target: the editor's image or a layer's, with its current path.
  struct Surface
  {
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::GpPath* path = nullptr;
    // Editor coordinates of the image's top-left pixel.
    float originX = 0.f;
    float originY = 0.f;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool hasPoint = false;
    float pointX = 0.f;
    float pointY = 0.f;
    float figureX = 0.f;
    float figureY = 0.f;

    Surface() = default;
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
  };

  GdiPlusBackend();
  ~GdiPlusBackend() override;
  GdiPlusBackend(const GdiPlusBackend&) = delete;
  GdiPlusBackend& operator=(const GdiPlusBackend&) = delete;

  int PixelWidth() const { return mPixelWidth; }
  int PixelHeight() const { return mPixelHeight; }
  // False when GDI+ could not start or make the editor's image (nothing draws then).
  bool Healthy() const;
  // The colour of window pixel (x, y), not premultiplied; transparent outside the image.
  IColor GetPixel(int x, int y) const;
  // The picture as premultiplied ARGB rows, top row first; empty when it cannot be read.
  std::vector<std::uint32_t> ReadPixels() const;
  bool WritePng(const std::string& path) const;
  // Copies the part of the picture within the window rectangle (x, y, width, height) to dc at the
  // same place.
  void CopyToDC(HDC dc, int x, int y, int width, int height) const;
  // Whether a font is registered under fontID (text in an unknown one falls back to a system face).
  bool HasFont(const std::string& fontID) const { return mFonts.Has(fontID); }

  void SetTargetSize(int width, int height, float scale) override;
  void BeginFrame() override;
  void BeginPartialFrame(const IRECT& area) override;
  void EndFrame() override;

  bool LoadFont(const std::string& fontID, const std::vector<unsigned char>& data) override;
  ITextMetrics MeasureText(const IText& text, const std::string& str) override;
  void DrawText(const IText& text, const std::string& str, const IRECT& bounds, const IBlend* pBlend) override;

  void PathClear() override;
  void PathMoveTo(float x, float y) override;
  void PathLineTo(float x, float y) override;
  void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) override;
  void PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding) override;
  void PathClose() override;
  void PathFill(const IPattern& pattern, const IFillOptions& options, const IBlend* pBlend) override;
  void PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options,
                  const IBlend* pBlend) override;

  void SetClipRegion(const IRECT& bounds) override;

  void BeginLayer(ILayer& layer) override;
  void EndLayer(ILayer& layer) override;
  void ApplyLayerDropShadow(ILayer& layer, const IShadow& shadow) override;
  void DrawLayer(const ILayer& layer, const IBlend* pBlend) override;

private:
  Surface& Current() const { return *mSurfaces.back(); }
  bool MakeSurface(Surface& surface, float originX, float originY, int pixelWidth, int pixelHeight) const;
  void ResetPath(Surface& surface);
  // Starts a frame on the editor's surface with the pixels [left, right) x [top, bottom) cleared.
  void StartFrame(int left, int top, int right, int bottom);
  // Continues the surface's figure through points (the first is its current point).
  void AddLines(Surface& surface, const std::vector<IVec2>& points);
  // How far beyond anything drawn a gradient must keep its end colours (the editor's diagonal).
  float Reach() const;
  ITextMetrics Measure(const GdiPlusFonts::Font& font, float size, const std::wstring& text) const;

  GdiPlusSession mSession;
  GdiPlusFonts mFonts;
  std::unique_ptr<Surface> mMain;
  // The editor's surface first, then each open layer's (owned by the layer).
  std::vector<Surface*> mSurfaces;
  int mWidth = 1;
  int mHeight = 1;
  int mPixelWidth = 0;
  int mPixelHeight = 0;
  float mScale = 1.f;
};
