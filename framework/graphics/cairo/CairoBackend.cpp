/*
 * Draws into an ARGB32 image the window's pixel size, through a stack of cairo contexts. The first
 * context is the editor's; BeginLayer pushes a context for a layer's own image and EndLayer pops
 * it. Every drawing call targets the top context, the one Context() returns. Path calls build
 * cairo's current path, and PathFill or PathStroke consume it unless asked to preserve it. Once
 * EndLayer has run, a layer can be given a drop shadow and composited with DrawLayer. Coordinates
 * that are not finite are dropped instead of passed to cairo.
 */
#include "framework/graphics/cairo/CairoBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/Utf8.h"
#include "framework/graphics/cairo/CairoPainting.h"
#include <numbers>

namespace
{
// A layer's offscreen image, aligned to whole window pixels so that drawing it back needs no
// resampling: it covers window pixels from (originX, originY) x scale onwards.
struct CairoLayerData : ILayerData
{
  // The surface belongs to the layer for its whole life. The context lives only from BeginLayer to
  // EndLayer; a null context marks the layer as finished.
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  double originX = 0.0;
  double originY = 0.0;

  ~CairoLayerData() override
  {
    if (context)
      cairo_destroy(context);
    if (surface)
      cairo_surface_destroy(surface);
  }
};

cairo_surface_t* CreateImage(int pixelWidth, int pixelHeight, float scale)
{
  // Sizes below 1 become 1, since a zero-sized image cannot be drawn into. The device scale lets
  // callers draw in editor units while pixels are written at scale.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, pixelWidth), std::max(1, pixelHeight));
  cairo_surface_set_device_scale(surface, scale, scale);
  return surface;
}

// Runs draw with an empty current path and puts the caller's path back afterwards, for operations
// that must not disturb a path being built (text, clipping).
template <typename Draw>
void WithPathKept(cairo_t* cr, Draw draw)
{
  cairo_path_t* kept = cairo_copy_path(cr);
  cairo_new_path(cr);
  draw();
  cairo_new_path(cr);
  // If the copy failed, nothing is appended, so the caller's path is lost, not corrupted.
  if (kept->status == CAIRO_STATUS_SUCCESS)
    cairo_append_path(cr, kept);
  cairo_path_destroy(kept);
}
} // namespace

CairoBackend::CairoBackend()
{
  // A 1x1 target means mSurface and Context() are valid even before the first real resize.
  SetTargetSize(1, 1, 1.f);
}

CairoBackend::~CairoBackend()
{
  // Only the editor's context is ours; layer contexts belong to their layers.
  if (!mContexts.empty())
    cairo_destroy(mContexts.front());
  if (mSurface)
    cairo_surface_destroy(mSurface);
}

void CairoBackend::SetTargetSize(int width, int height, float scale)
{
  // Rounds to whole pixels. For example, a width of 301 at scale 1.5 is 451.5, which rounds to
  // 452.
  const int pixelWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int pixelHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  // An unchanged size and scale keeps the current picture. Otherwise the image is rebuilt blank,
  // and any layer contexts are only dropped from the stack, since their layers own them.
  if (mSurface && pixelWidth == mPixelWidth && pixelHeight == mPixelHeight && scale == mScale)
    return;
  if (!mContexts.empty())
    cairo_destroy(mContexts.front());
  mContexts.clear();
  if (mSurface)
    cairo_surface_destroy(mSurface);
  mPixelWidth = pixelWidth;
  mPixelHeight = pixelHeight;
  mScale = scale;
  mSurface = CreateImage(pixelWidth, pixelHeight, scale);
  mContexts.push_back(cairo_create(mSurface));
}

void CairoBackend::BeginFrame()
{
  // Layers left open by a broken frame are dropped with their contexts' owners; only the editor's
  // context remains.
  mContexts.resize(1);
  cairo_t* cr = Context();
  // Clip and path are reset so leftovers from the last frame do not limit or join the clear.
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  // The CLEAR operator makes every pixel fully transparent. save and restore keep that operator
  // from affecting later drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
}

void CairoBackend::BeginPartialFrame(const IRECT& area)
{
  mContexts.resize(1);
  cairo_t* cr = Context();
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  // An empty or non-finite area clears nothing, though clip and path are still reset.
  if (area.Empty() || !std::isfinite(area.L) || !std::isfinite(area.T) || !std::isfinite(area.R) || !std::isfinite(area.B))
    return;
  cairo_save(cr);
  // The area lies on whole pixels: each pixel is in or out, none half cleared.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, area.L, area.T, area.W(), area.H());
  cairo_fill(cr);
  cairo_restore(cr);
}

void CairoBackend::EndFrame()
{
  // Flushing makes pending drawing visible in the image's memory before anyone reads it.
  cairo_surface_flush(mSurface);
}

IColor CairoBackend::GetPixel(int x, int y) const
{
  // Coordinates are window pixels, not editor units.
  if (x < 0 || y < 0 || x >= mPixelWidth || y >= mPixelHeight)
    return COLOR_TRANSPARENT;
  cairo_surface_flush(mSurface);
  const unsigned char* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  // Rows are stride bytes apart, and each ARGB32 pixel is 4 bytes. The stored value is
  // premultiplied and is converted back before returning.
  const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride +
                                                              static_cast<std::size_t>(x) * 4);
  return UnpremultipliedColor(pixel);
}

bool CairoBackend::WritePng(const std::string& path) const
{
  cairo_surface_flush(mSurface);
  return cairo_surface_write_to_png(mSurface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool CairoBackend::Healthy() const
{
  // front() is valid because the constructor and SetTargetSize always leave the editor's context
  // in place.
  return cairo_surface_status(mSurface) == CAIRO_STATUS_SUCCESS && cairo_status(mContexts.front()) == CAIRO_STATUS_SUCCESS;
}

bool CairoBackend::LoadFont(const std::string& fontID, const std::vector<unsigned char>& data)
{
  return mFonts.Load(fontID, data);
}

const CairoFonts::Font* CairoBackend::SelectFont(cairo_t* cr, const IText& text) const
{
  const CairoFonts::Font* font = mFonts.Find(text.mFont);
  // With no loaded font, or a size that is not finite or is at most 0, the function returns null
  // and callers skip the text.
  if (!font || !std::isfinite(text.mSize) || text.mSize <= 0.f)
    return nullptr;
  cairo_set_font_face(cr, font->face);
  // mSize is scaled by the font's emPerLineHeight before being set as cairo's em size. For
  // example, a factor of 0.8 turns a size of 15 into a 12-unit em.
  cairo_set_font_size(cr, static_cast<double>(text.mSize) * font->emPerLineHeight);
  // Unhinted metrics: widths and line heights scale exactly with the size and the draw scale, so a
  // layout measured at one scale holds at every other.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  return font;
}

ITextMetrics CairoBackend::Measure(cairo_t* cr, const std::string& cleanText) const
{
  cairo_font_extents_t fontExtents;
  cairo_font_extents(cr, &fontExtents);
  cairo_text_extents_t textExtents;
  cairo_text_extents(cr, cleanText.c_str(), &textExtents);
  ITextMetrics metrics;
  // The width is the pen advance, not the ink box, so trailing spaces count. Ascent and descent
  // come from the font, so they are the same for every string in that style.
  metrics.width = static_cast<float>(textExtents.x_advance);
  metrics.ascent = static_cast<float>(fontExtents.ascent);
  metrics.descent = static_cast<float>(fontExtents.descent);
  return metrics;
}

ITextMetrics CairoBackend::MeasureText(const IText& text, const std::string& str)
{
  cairo_t* cr = Context();
  ITextMetrics metrics;
  // save and restore keep the measuring font from staying on the editor's context.
  cairo_save(cr);
  if (SelectFont(cr, text))
    metrics = Measure(cr, SanitiseUtf8(str));
  cairo_restore(cr);
  return metrics;
}

void CairoBackend::DrawText(const IText& text, const std::string& str, const IRECT& bounds, const IBlend* pBlend)
{
  if (str.empty() || !AllFinite(bounds.L, bounds.T, bounds.R, bounds.B) || !std::isfinite(text.mAngle))
    return;
  cairo_t* cr = Context();
  // The text is sanitised once and used for both measuring and drawing, so the placed width
  // matches what is shown.
  const std::string clean = SanitiseUtf8(str);
  WithPathKept(cr, [&] {
    cairo_save(cr);
    if (SelectFont(cr, text))
    {
      const ITextMetrics metrics = Measure(cr, clean);
      const IRECT box = PlaceText(text, bounds, metrics);
      if (text.mAngle != 0.f)
      {
        // The text rotates about the centre of bounds: it moves there, rotates, and moves back.
        cairo_translate(cr, bounds.MW(), bounds.MH());
        cairo_rotate(cr, static_cast<double>(text.mAngle) * std::numbers::pi / 180.0);
        cairo_translate(cr, -bounds.MW(), -bounds.MH());
      }
      SetSourceColor(cr, text.mFGColor, BlendWeight(pBlend));
      cairo_set_operator(cr, ToCairoOperator(BlendMethod(pBlend)));
      // The baseline sits one ascent below the top of the placed box.
      cairo_move_to(cr, box.L, static_cast<double>(box.T) + metrics.ascent);
      cairo_show_text(cr, clean.c_str());
    }
    cairo_restore(cr);
  });
}

void CairoBackend::PathClear() { cairo_new_path(Context()); }

void CairoBackend::PathMoveTo(float x, float y)
{
  // A dropped point leaves the path as it was, so the next segment starts from the previous point.
  if (AllFinite(x, y))
    cairo_move_to(Context(), x, y);
}

void CairoBackend::PathLineTo(float x, float y)
{
  if (AllFinite(x, y))
    cairo_line_to(Context(), x, y);
}

void CairoBackend::PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y)
{
  if (AllFinite(c1x, c1y, c2x, c2y) && AllFinite(x, y))
    cairo_curve_to(Context(), c1x, c1y, c2x, c2y, x, y);
}

void CairoBackend::PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding)
{
  if (!AllFinite(cx, cy, r) || !AllFinite(a1, a2) || r < 0.f)
    return;
  // The end angle is adjusted for the winding before conversion. cairo_arc sweeps by increasing
  // angle, and cairo_arc_negative by decreasing angle.
  if (winding == EWinding::CW)
    cairo_arc(Context(), cx, cy, r, ToScreenRadians(a1), ToScreenRadians(ClockwiseArcEnd(a1, a2)));
  else
    cairo_arc_negative(Context(), cx, cy, r, ToScreenRadians(a1), ToScreenRadians(AnticlockwiseArcEnd(a1, a2)));
}

void CairoBackend::PathClose() { cairo_close_path(Context()); }

void CairoBackend::PathFill(const IPattern& pattern, const IFillOptions& options, const IBlend* pBlend)
{
  cairo_t* cr = Context();
  cairo_pattern_t* source = CreateCairoPattern(pattern, BlendWeight(pBlend));
  if (!source)
  {
    // Without a usable source, nothing is painted. The path is still cleared as after a real fill,
    // so the next shape does not inherit it.
    if (!options.mPreserve)
      cairo_new_path(cr);
    return;
  }
  cairo_save(cr);
  cairo_set_source(cr, source);
  cairo_set_operator(cr, ToCairoOperator(BlendMethod(pBlend)));
  cairo_set_fill_rule(cr, options.mFillRule == EFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  // The fill always preserves the path, and clearing is decided afterwards, so one code path
  // serves both option values.
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(source);
  if (!options.mPreserve)
    cairo_new_path(cr);
}

void CairoBackend::PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options,
                              const IBlend* pBlend)
{
  cairo_t* cr = Context();
  // A thickness that is not finite or is at most 0 is treated like a pattern that yields no
  // source.
  cairo_pattern_t* source = std::isfinite(thickness) && thickness > 0.f ? CreateCairoPattern(pattern, BlendWeight(pBlend)) : nullptr;
  if (!source)
  {
    if (!options.mPreserve)
      cairo_new_path(cr);
    return;
  }
  cairo_save(cr);
  cairo_set_source(cr, source);
  cairo_set_operator(cr, ToCairoOperator(BlendMethod(pBlend)));
  ApplyStrokeOptions(cr, thickness, options);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(source);
  if (!options.mPreserve)
    cairo_new_path(cr);
}

void CairoBackend::SetClipRegion(const IRECT& bounds)
{
  cairo_t* cr = Context();
  WithPathKept(cr, [&] {
    // Each call replaces the clip instead of narrowing it. Empty or non-finite bounds leave no
    // clip, so the whole image is drawable.
    cairo_reset_clip(cr);
    if (!bounds.Empty() && AllFinite(bounds.L, bounds.T, bounds.R, bounds.B))
    {
      cairo_rectangle(cr, bounds.L, bounds.T, bounds.W(), bounds.H());
      cairo_clip(cr);
    }
  });
}

void CairoBackend::BeginLayer(ILayer& layer)
{
  auto data = std::make_unique<CairoLayerData>();
  const IRECT& bounds = layer.Bounds();
  const bool usable = !bounds.Empty() && AllFinite(bounds.L, bounds.T, bounds.R, bounds.B);
  // Bounds are widened outwards to whole pixels. For example, L 10.3 and R 20.6 at scale 2 give
  // pixels 20 to 42, so the image is 22 wide with originX 10. Unusable bounds give a 1x1 image at
  // 0,0.
  const double left = usable ? std::floor(bounds.L * mScale) : 0.0;
  const double top = usable ? std::floor(bounds.T * mScale) : 0.0;
  const double right = usable ? std::ceil(bounds.R * mScale) : 1.0;
  const double bottom = usable ? std::ceil(bounds.B * mScale) : 1.0;
  data->originX = left / mScale;
  data->originY = top / mScale;
  data->surface = CreateImage(static_cast<int>(right - left), static_cast<int>(bottom - top), mScale);
  data->context = cairo_create(data->surface);
  // After this shift, drawing in editor coordinates lands at the right place in the layer's image.
  cairo_translate(data->context, -data->originX, -data->originY);
  // From here on, drawing goes into the layer until EndLayer. The layer data takes ownership
  // through SetData.
  mContexts.push_back(data->context);
  layer.SetData(std::move(data));
}

void CairoBackend::EndLayer(ILayer& layer)
{
  auto* data = static_cast<CairoLayerData*>(layer.Data());
  // Only the layer on top of the stack can end, and calls out of order are ignored.
  if (!data || mContexts.size() < 2 || mContexts.back() != data->context)
    return;
  mContexts.pop_back();
  cairo_surface_flush(data->surface);
  cairo_destroy(data->context);
  // The null context marks the layer as finished, which ApplyLayerDropShadow and DrawLayer
  // require.
  data->context = nullptr;
}

void CairoBackend::ApplyLayerDropShadow(ILayer& layer, const IShadow& shadow)
{
  auto* data = static_cast<CairoLayerData*>(layer.Data());
  // A shadow is applied only to a finished layer.
  if (!data || data->context || !AllFinite(shadow.mXOffset, shadow.mYOffset))
    return;
  cairo_surface_t* shadowed = RenderDropShadow(data->surface, mScale, data->originX, data->originY, shadow);
  if (!shadowed)
    return;
  cairo_surface_destroy(data->surface);
  data->surface = shadowed;
}

void CairoBackend::DrawLayer(const ILayer& layer, const IBlend* pBlend)
{
  const auto* data = static_cast<const CairoLayerData*>(layer.Data());
  // A layer still being drawn into is not composited.
  if (!data || data->context)
    return;
  cairo_t* cr = Context();
  cairo_save(cr);
  cairo_set_source_surface(cr, data->surface, data->originX, data->originY);
  // The origin lies on whole pixels, so the copy is 1:1 and nearest filtering adds no blur.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, ToCairoOperator(BlendMethod(pBlend)));
  // The layer's image covers exactly its own pixels, so painting it touches nothing else.
  cairo_paint_with_alpha(cr, BlendWeight(pBlend));
  cairo_restore(cr);
}
