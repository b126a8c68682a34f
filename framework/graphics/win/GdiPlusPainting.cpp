/*
 * Turns the editor's colours, patterns and stroke options into GDI+ flat-API brushes and pens, and
 * turns premultiplied pixels back into plain colours. CreateGdiPlusBrush checks a pattern and
 * passes it to a solid, linear or radial builder. The gradient builders share Blend, which frames
 * the stops with the end colours at 0 and 1 as GDI+ preset blends require. Weight only ever scales
 * alpha, so a half-weight fill keeps its colour and halves its opacity.
 */
#include "framework/graphics/win/GdiPlusPainting.h"

#include <cmath>
#include <vector>

namespace
{
using namespace Gdiplus;

int Channel(int value) { return std::clamp(value, 0, 255); }

// GDI+ preset blends must run from position 0 to position 1: the end colours are repeated there.
struct Blend
{
  std::vector<ARGB> colors;
  std::vector<REAL> positions;

  void Add(ARGB color, float position)
  {
    colors.push_back(color);
    positions.push_back(position);
  }
};

// The stops at positions mapped by toPosition (increasing), framed by the end colours at 0 and 1.
template <typename ToPosition>
Blend MakeBlend(const IPattern& pattern, float weight, ToPosition toPosition)
{
  Blend blend;
  const auto& stops = pattern.Stops();
  // Example: stops at 0.2 (red) and 0.8 (blue) with an identity mapping give red at 0 and 0.2,
  // then blue at 0.8 and 1. Stops must not be empty; CreateGdiPlusBrush rejects that case before
  // any builder runs.
  blend.Add(ToArgb(stops.front().mColor, weight), 0.f);
  for (const IColorStop& stop : stops)
    blend.Add(ToArgb(stop.mColor, weight), std::clamp(toPosition(stop.mOffset), 0.f, 1.f));
  blend.Add(ToArgb(stops.back().mColor, weight), 1.f);
  return blend;
}

GpBrush* SolidColorBrush(ARGB color)
{
  GpSolidFill* brush = nullptr;
  return GdiPlusFlat::GdipCreateSolidFill(color, &brush) == Ok ? brush : nullptr;
}

GpBrush* LinearBrush(const IPattern& pattern, float weight, float reach)
{
  const double dx = static_cast<double>(pattern.X2()) - pattern.X1();
  const double dy = static_cast<double>(pattern.Y2()) - pattern.Y1();
  const double length = std::hypot(dx, dy);
  if (!(length > 0.0))
    return SolidColorBrush(ToArgb(pattern.ColorAtOffset(1.f), weight));
  // GDI+ repeats a linear gradient beyond its ends; a gradient stretched to reach past everything
  // drawn, with its stops moved in to match, keeps the end colours there instead.
  const double extend = std::max(1.0, static_cast<double>(reach) / length + 1.0);
  const double span = 1.0 + 2.0 * extend;
  const PointF start(static_cast<REAL>(pattern.X1() - dx * extend), static_cast<REAL>(pattern.Y1() - dy * extend));
  const PointF end(static_cast<REAL>(pattern.X2() + dx * extend), static_cast<REAL>(pattern.Y2() + dy * extend));
  const Blend blend = MakeBlend(pattern, weight, [&](float offset) {
    return static_cast<float>((extend + offset) / span);
  });
  GpLineGradient* brush = nullptr;
  if (GdiPlusFlat::GdipCreateLineBrush(&start, &end, blend.colors.front(), blend.colors.back(), WrapModeTile, &brush) != Ok)
    return nullptr;
  GdiPlusFlat::GdipSetLinePresetBlend(brush, blend.colors.data(), blend.positions.data(), static_cast<INT>(blend.colors.size()));
  return brush;
}

GpBrush* RadialBrush(const IPattern& pattern, float weight)
{
  const float r = pattern.Radius();
  // A zero radius has no circle to fill, so the brush paints the outer colour everywhere.
  if (!(r > 0.f))
    return SolidColorBrush(ToArgb(pattern.ColorAtOffset(1.f), weight));
  GpPath* circle = nullptr;
  if (GdiPlusFlat::GdipCreatePath(FillModeWinding, &circle) != Ok)
    return nullptr;
  GdiPlusFlat::GdipAddPathEllipse(circle, pattern.X1() - r, pattern.Y1() - r, 2.f * r, 2.f * r);
  GpPathGradient* brush = nullptr;
  const Status made = GdiPlusFlat::GdipCreatePathGradientFromPath(circle, &brush);
  GdiPlusFlat::GdipDeletePath(circle);
  if (made != Ok)
    return nullptr;
  const PointF centre(pattern.X1(), pattern.Y1());
  // The centre is set explicitly so the gradient's position 1 lies on (X1, Y1), the pattern's
  // offset 0.
  GdiPlusFlat::GdipSetPathGradientCenterPoint(brush, &centre);
  // A path gradient counts from the boundary (0) in to the centre (1): the stops run reversed.
  std::vector<IColorStop> reversed(pattern.Stops().rbegin(), pattern.Stops().rend());
  Blend blend;
  blend.Add(ToArgb(reversed.front().mColor, weight), 0.f);
  for (const IColorStop& stop : reversed)
    blend.Add(ToArgb(stop.mColor, weight), std::clamp(1.f - stop.mOffset, 0.f, 1.f));
  blend.Add(ToArgb(reversed.back().mColor, weight), 1.f);
  GdiPlusFlat::GdipSetPathGradientPresetBlend(brush, blend.colors.data(), blend.positions.data(), static_cast<INT>(blend.colors.size()));
  return brush;
}
} // namespace

ARGB ToArgb(const IColor& color, float weight)
{
  // A NaN or infinite weight gives alpha 0, so nothing is painted. Example: A 200 at weight 0.5
  // gives alpha 100. The colour channels are only clamped, never scaled.
  const float w = std::isfinite(weight) ? std::clamp(weight, 0.f, 1.f) : 0.f;
  const int alpha = static_cast<int>(std::lround(static_cast<float>(Channel(color.A)) * w));
  return (static_cast<ARGB>(alpha) << 24) | (static_cast<ARGB>(Channel(color.R)) << 16) |
         (static_cast<ARGB>(Channel(color.G)) << 8) | static_cast<ARGB>(Channel(color.B));
}

GpBrush* CreateGdiPlusBrush(const IPattern& pattern, float weight, float reach)
{
  switch (pattern.Type())
  {
    case EPatternType::Solid: return SolidColorBrush(ToArgb(pattern.ColorAtOffset(0.f), weight));
    case EPatternType::Linear:
      // Rejecting stopless gradients here keeps MakeBlend's front() and back() off an empty stop
      // list.
      if (pattern.NStops() == 0 || !std::isfinite(pattern.X1()) || !std::isfinite(pattern.Y1()) ||
          !std::isfinite(pattern.X2()) || !std::isfinite(pattern.Y2()))
        return nullptr;
      return LinearBrush(pattern, weight, reach);
    case EPatternType::Radial:
      if (pattern.NStops() == 0 || !std::isfinite(pattern.X1()) || !std::isfinite(pattern.Y1()) ||
          !std::isfinite(pattern.Radius()) || pattern.Radius() < 0.f)
        return nullptr;
      return RadialBrush(pattern, weight);
  }
  return nullptr;
}

ARGB RadialOutsideColor(const IPattern& pattern, float weight)
{
  return ToArgb(pattern.ColorAtOffset(1.f), weight);
}

GpPen* CreateGdiPlusPen(GpBrush* brush, float thickness, const IStrokeOptions& options)
{
  GpPen* pen = nullptr;
  if (!brush || GdiPlusFlat::GdipCreatePen2(brush, thickness, UnitWorld, &pen) != Ok)
    return nullptr;
  LineCap cap = LineCapFlat;
  DashCap dashCap = DashCapFlat;
  switch (options.mCapOption)
  {
    case ELineCap::Butt: break;
    case ELineCap::Round: cap = LineCapRound; dashCap = DashCapRound; break;
    case ELineCap::Square: cap = LineCapSquare; break;
  }
  GdiPlusFlat::GdipSetPenLineCap197819(pen, cap, cap, dashCap);
  switch (options.mJoinOption)
  {
    case ELineJoin::Miter: GdiPlusFlat::GdipSetPenLineJoin(pen, LineJoinMiter); break;
    case ELineJoin::Round: GdiPlusFlat::GdipSetPenLineJoin(pen, LineJoinRound); break;
    case ELineJoin::Bevel: GdiPlusFlat::GdipSetPenLineJoin(pen, LineJoinBevel); break;
  }
  // Any limit below 1 or not finite falls back to 10.
  GdiPlusFlat::GdipSetPenMiterLimit(pen, std::isfinite(options.mMiterLimit) && options.mMiterLimit >= 1.f ? options.mMiterLimit : 10.f);

  const std::vector<float>& lengths = options.mDash.mLengths;
  // The dashes are used only when every length is finite and non-negative, at least one is
  // positive and the offset is finite. Otherwise the pen strokes a solid line.
  bool usable = !lengths.empty() && std::isfinite(options.mDash.mOffset);
  bool anyPositive = false;
  for (float length : lengths)
  {
    usable = usable && std::isfinite(length) && length >= 0.f;
    anyPositive = anyPositive || length > 0.f;
  }
  if (usable && anyPositive)
  {
    // GDI+ counts dash lengths and offset in pen widths, and wants every length above zero; an odd
    // count repeats once, as the pattern alternates drawn and skipped.
    std::vector<REAL> dashes;
    // Example: lengths {4, 2, 6} at thickness 2 become {4, 2, 6, 4, 2, 6} / 2 = {2, 1, 3, 2, 1,
    // 3}. A zero length becomes 1e-4 pen widths.
    const std::size_t count = lengths.size() % 2 == 0 ? lengths.size() : lengths.size() * 2;
    for (std::size_t i = 0; i < count; ++i)
      dashes.push_back(std::max(lengths[i % lengths.size()] / thickness, 1e-4f));
    GdiPlusFlat::GdipSetPenDashArray(pen, dashes.data(), static_cast<INT>(dashes.size()));
    GdiPlusFlat::GdipSetPenDashOffset(pen, options.mDash.mOffset / thickness);
  }
  return pen;
}

IColor UnpremultipliedArgb(std::uint32_t pixel)
{
  const int a = static_cast<int>((pixel >> 24) & 0xFF);
  if (a == 0)
    return COLOR_TRANSPARENT;
  auto channel = [a](std::uint32_t premultiplied) {
    // Rounded division back to straight colour, capped at 255 when a channel exceeds alpha.
    // Example: alpha 128 with channel 64 gives (16320 + 64) / 128 = 128.
    return std::min(255, static_cast<int>((premultiplied * 255u + static_cast<std::uint32_t>(a) / 2u) / static_cast<std::uint32_t>(a)));
  };
  return IColor(a, channel((pixel >> 16) & 0xFF), channel((pixel >> 8) & 0xFF), channel(pixel & 0xFF));
}
