#pragma once

#include <cstdint>

#include <cairo.h>

#include "framework/graphics/IBlend.h"
#include "framework/graphics/IColor.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IShadow.h"
#include "framework/graphics/IStrokeOptions.h"

cairo_operator_t ToCairoOperator(EBlend method);

// Sets color, its alpha scaled by weight, as the source of cr.
void SetSourceColor(cairo_t* cr, const IColor& color, float weight);

// A cairo pattern painting pattern with every alpha scaled by weight; null when it would paint
// nothing defined (a gradient without stops or with non-finite geometry).
cairo_pattern_t* CreateCairoPattern(const IPattern& pattern, float weight);

// Line width, caps, joins, miter limit and dash pattern of a stroke. A dash pattern cairo would
// reject (a negative or non-finite length, all lengths zero) strokes a solid line instead.
void ApplyStrokeOptions(cairo_t* cr, float thickness, const IStrokeOptions& options);

// A premultiplied ARGB32 pixel as a plain colour.
IColor UnpremultipliedColor(std::uint32_t pixel);

// A new image like layerImage (same pixels, scale and origin in editor coordinates) holding
// shadow's drop shadow of it and, when the shadow says so, the layer's own content over it. Null
// when cairo cannot make the images.
cairo_surface_t* RenderDropShadow(cairo_surface_t* layerImage, float scale, double originX, double originY,
                                  const IShadow& shadow);
