/*
 * Turns the framework's blend modes, colours, patterns, stroke options and drop shadows into cairo
 * state and objects. Colour channels become cairo's 0–1 doubles, with alpha multiplied by a
 * weight. Patterns come back as new cairo patterns that the caller destroys. RenderDropShadow
 * takes the alpha of a layer image, blurs it with BoxBlurAlpha and paints the shadow pattern
 * through it into a new surface. When the shadow asks for it, the layer itself is drawn on top.
 */
#include "framework/graphics/cairo/CairoPainting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/graphics/AlphaBlur.h"

cairo_operator_t ToCairoOperator(EBlend method)
{
  switch (method)
  {
    case EBlend::Default: return CAIRO_OPERATOR_OVER;
    case EBlend::Clobber: return CAIRO_OPERATOR_SOURCE;
    case EBlend::SourceIn: return CAIRO_OPERATOR_IN;
    case EBlend::SourceOut: return CAIRO_OPERATOR_OUT;
    case EBlend::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case EBlend::DestOver: return CAIRO_OPERATOR_DEST_OVER;
    case EBlend::DestIn: return CAIRO_OPERATOR_DEST_IN;
    case EBlend::DestOut: return CAIRO_OPERATOR_DEST_OUT;
    case EBlend::DestAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case EBlend::Add: return CAIRO_OPERATOR_ADD;
    case EBlend::XOR: return CAIRO_OPERATOR_XOR;
  }
  // Reached only by a value that none of the cases above name; it paints like Default.
  return CAIRO_OPERATOR_OVER;
}

namespace
{
// Out-of-range values are clamped before scaling, so 300 gives 1.0 and 128 gives about 0.502.
double Channel(int value) { return static_cast<double>(std::clamp(value, 0, 255)) / 255.0; }
} // namespace

void SetSourceColor(cairo_t* cr, const IColor& color, float weight)
{
  cairo_set_source_rgba(cr, Channel(color.R), Channel(color.G), Channel(color.B), Channel(color.A) * weight);
}

cairo_pattern_t* CreateCairoPattern(const IPattern& pattern, float weight)
{
  cairo_pattern_t* created = nullptr;
  switch (pattern.Type())
  {
    case EPatternType::Solid:
    {
      // A solid pattern uses only the colour at offset 0; its stop list is not read.
      const IColor color = pattern.ColorAtOffset(0.f);
      return cairo_pattern_create_rgba(Channel(color.R), Channel(color.G), Channel(color.B), Channel(color.A) * weight);
    }
    case EPatternType::Linear:
      if (!std::isfinite(pattern.X1()) || !std::isfinite(pattern.Y1()) || !std::isfinite(pattern.X2()) ||
          !std::isfinite(pattern.Y2()))
        return nullptr;
      created = cairo_pattern_create_linear(pattern.X1(), pattern.Y1(), pattern.X2(), pattern.Y2());
      break;
    case EPatternType::Radial:
      if (!std::isfinite(pattern.X1()) || !std::isfinite(pattern.Y1()) || !std::isfinite(pattern.Radius()) ||
          pattern.Radius() < 0.f)
        return nullptr;
      // Both circles share the centre and the inner one has radius 0, so stop offset 0 is the
      // centre and 1 is the rim.
      created = cairo_pattern_create_radial(pattern.X1(), pattern.Y1(), 0.0, pattern.X1(), pattern.Y1(), pattern.Radius());
      break;
  }
  // A gradient with no stops is destroyed here rather than returned, so the caller gets null and
  // draws nothing.
  if (!created || pattern.NStops() == 0)
  {
    if (created)
      cairo_pattern_destroy(created);
    return nullptr;
  }
  for (const IColorStop& stop : pattern.Stops())
  {
    cairo_pattern_add_color_stop_rgba(created, stop.mOffset, Channel(stop.mColor.R), Channel(stop.mColor.G),
                                      Channel(stop.mColor.B), Channel(stop.mColor.A) * weight);
  }
  // PAD carries the end colours past the gradient's ends instead of leaving those areas
  // transparent.
  cairo_pattern_set_extend(created, CAIRO_EXTEND_PAD);
  return created;
}

void ApplyStrokeOptions(cairo_t* cr, float thickness, const IStrokeOptions& options)
{
  cairo_set_line_width(cr, thickness);
  switch (options.mCapOption)
  {
    case ELineCap::Butt: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
    case ELineCap::Round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
    case ELineCap::Square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
  }
  switch (options.mJoinOption)
  {
    case ELineJoin::Miter: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
    case ELineJoin::Round: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    case ELineJoin::Bevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
  }
  // A miter limit that is not finite or is below 1 falls back to 10.
  cairo_set_miter_limit(cr, std::isfinite(options.mMiterLimit) && options.mMiterLimit >= 1.f ? options.mMiterLimit : 10.0);

  const std::vector<float>& lengths = options.mDash.mLengths;
  // The pattern is usable only when it is non-empty, the offset is finite and every length is
  // finite and non-negative. At least one length must be positive, so {0, 0} strokes a solid line.
  bool usable = !lengths.empty() && std::isfinite(options.mDash.mOffset);
  bool anyPositive = false;
  for (float length : lengths)
  {
    usable = usable && std::isfinite(length) && length >= 0.f;
    anyPositive = anyPositive || length > 0.f;
  }
  if (usable && anyPositive)
  {
    // cairo_set_dash takes doubles, so the float lengths are copied into a new vector.
    const std::vector<double> dashes(lengths.begin(), lengths.end());
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), options.mDash.mOffset);
  }
  else
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

IColor UnpremultipliedColor(std::uint32_t pixel)
{
  const int a = static_cast<int>((pixel >> 24) & 0xFF);
  if (a == 0)
    return COLOR_TRANSPARENT;
  auto channel = [a](std::uint32_t premultiplied) {
    // Rounded division by alpha. For a = 128 and a premultiplied channel of 64: (64·255 + 64) /
    // 128 = 128. std::min keeps a channel that exceeds its alpha at 255.
    return std::min(255, static_cast<int>((premultiplied * 255u + static_cast<std::uint32_t>(a) / 2u) / static_cast<std::uint32_t>(a)));
  };
  return IColor(a, channel((pixel >> 16) & 0xFF), channel((pixel >> 8) & 0xFF), channel(pixel & 0xFF));
}

cairo_surface_t* RenderDropShadow(cairo_surface_t* layerImage, float scale, double originX, double originY,
                                  const IShadow& shadow)
{
  // Pending drawing must reach the pixel memory before it is read directly below.
  cairo_surface_flush(layerImage);
  const int width = cairo_image_surface_get_width(layerImage);
  const int height = cairo_image_surface_get_height(layerImage);
  if (width <= 0 || height <= 0)
    return nullptr;

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(mask);
    return nullptr;
  }
  const unsigned char* source = cairo_image_surface_get_data(layerImage);
  const int sourceStride = cairo_image_surface_get_stride(layerImage);
  unsigned char* alpha = cairo_image_surface_get_data(mask);
  const int maskStride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < height; ++y)
  {
    // Rows are found by stride, which may be wider than the width. The top byte of an ARGB32 pixel
    // is its alpha.
    const auto* row = reinterpret_cast<const std::uint32_t*>(source + static_cast<std::size_t>(y) * sourceStride);
    for (int x = 0; x < width; ++x)
      alpha[static_cast<std::size_t>(y) * maskStride + x] = static_cast<unsigned char>(row[x] >> 24);
  }
  // The blur is in device pixels, so a blur of 5 at scale 2 spreads 10 pixels. A non-finite size
  // means no blur.
  const float blur = std::isfinite(shadow.mBlurSize) ? shadow.mBlurSize * scale : 0.f;
  BoxBlurAlpha(alpha, width, height, maskStride, blur);
  cairo_surface_mark_dirty(mask);
  // Giving the mask the same device scale as the layer lets it be placed in editor coordinates.
  cairo_surface_set_device_scale(mask, scale, scale);

  cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_set_device_scale(result, scale, scale);
  cairo_t* cr = cairo_create(result);
  // The result covers the layer's area, so drawing at editor point (originX, originY) lands on its
  // pixel (0, 0).
  cairo_translate(cr, -originX, -originY);

  const float opacity = std::isfinite(shadow.mOpacity) ? std::clamp(shadow.mOpacity, 0.f, 1.f) : 0.f;
  if (cairo_pattern_t* paint = CreateCairoPattern(shadow.mPattern, 1.f))
  {
    // The shadow is drawn in a group and then painted with alpha, so the opacity applies once to
    // the whole shadow.
    cairo_push_group(cr);
    cairo_set_source(cr, paint);
    cairo_mask_surface(cr, mask, originX + shadow.mXOffset, originY + shadow.mYOffset);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity);
    cairo_pattern_destroy(paint);
  }
  if (shadow.mDrawForeground)
  {
    cairo_set_source_surface(cr, layerImage, originX, originY);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(mask);
  cairo_surface_flush(result);
  // Any cairo failure above shows up in the result's status, which is checked here once.
  if (cairo_surface_status(result) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(result);
    return nullptr;
  }
  return result;
}
