#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "framework/graphics/IDrawBackend.h"
#include "framework/graphics/cairo/CairoFonts.h"

// Draws with cairo into an offscreen 32-bit image of the window's size in pixels (the editor's
// size times the draw scale); text through FreeType with the loaded TrueType fonts. The picture can
// be written as PNG or read pixel by pixel.
class CairoBackend : public IDrawBackend
{
public:
  CairoBackend();
  ~CairoBackend() override;
  CairoBackend(const CairoBackend&) = delete;
  CairoBackend& operator=(const CairoBackend&) = delete;

  int PixelWidth() const { return mPixelWidth; }
  int PixelHeight() const { return mPixelHeight; }
  // The colour of window pixel (x, y), not premultiplied; transparent outside the image.
  IColor GetPixel(int x, int y) const;
  bool WritePng(const std::string& path) const;
  // False once cairo has gone into an error state on the editor's image (nothing draws then).
  bool Healthy() const;
  cairo_surface_t* Surface() const { return mSurface; }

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
  cairo_t* Context() const { return mContexts.back(); }
  // Sets font and size for text on cr; null when the style names no loaded font.
  const CairoFonts::Font* SelectFont(cairo_t* cr, const IText& text) const;
  ITextMetrics Measure(cairo_t* cr, const std::string& cleanText) const;

  cairo_surface_t* mSurface = nullptr;
  // The editor's context (owned) first, then the context of each open layer (owned by the layer).
  std::vector<cairo_t*> mContexts;
  int mPixelWidth = 0;
  int mPixelHeight = 0;
  float mScale = 1.f;
  CairoFonts mFonts;
};
