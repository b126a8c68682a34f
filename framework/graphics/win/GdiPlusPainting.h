#pragma once

#include <cstdint>

#include "framework/graphics/IColor.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IStrokeOptions.h"
#include "framework/graphics/win/GdiPlus.h"

// A colour as GDI+ takes it (non-premultiplied ARGB), its alpha scaled by weight.
Gdiplus::ARGB ToArgb(const IColor& color, float weight);

// A GDI+ brush painting pattern with every alpha scaled by weight, or null when it would paint
// nothing defined (a gradient without stops or with non-finite geometry). reach is how far from
// the gradient's geometry anything may be drawn: a linear gradient keeps its end colours at least
// that far beyond its ends. A radial gradient brush covers only its circle; RadialOutside gives
// the colour beyond it.
Gdiplus::GpBrush* CreateGdiPlusBrush(const IPattern& pattern, float weight, float reach);
Gdiplus::ARGB RadialOutsideColor(const IPattern& pattern, float weight);

// A pen of thickness world units painting with brush, with the caps, joins, miter limit and dash
// pattern of options; an unusable dash pattern strokes a solid line. Null when GDI+ makes none.
Gdiplus::GpPen* CreateGdiPlusPen(Gdiplus::GpBrush* brush, float thickness, const IStrokeOptions& options);

// A premultiplied ARGB pixel as a plain colour.
IColor UnpremultipliedArgb(std::uint32_t pixel);
