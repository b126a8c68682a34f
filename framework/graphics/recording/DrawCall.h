#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/IBlend.h"
#include "framework/graphics/IColor.h"
#include "framework/graphics/IGraphicsConstants.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IRECT.h"
#include "framework/graphics/IStrokeOptions.h"
#include "framework/graphics/IText.h"

enum class EDrawOp
{
  BeginFrame,
  EndFrame,
  LoadFont,
  DrawText,
  FillRect,
  DrawRect,
  FillRoundRect,
  DrawRoundRect,
  FillEllipse,
  DrawEllipse,
  FillCircle,
  DrawCircle,
  FillTriangle,
  DrawTriangle,
  DrawLine,
  DrawRadialLine,
  DrawArc,
  FillArc,
  DrawData,
  PathClear,
  PathMoveTo,
  PathLineTo,
  PathCubicTo,
  PathArc,
  PathClose,
  PathRect,
  PathRoundRect,
  PathEllipse,
  PathCircle,
  PathTriangle,
  PathFill,
  PathStroke,
  ClipRegion,
  StartLayer,
  EndLayer,
  ApplyLayerDropShadow,
  DrawLayer
};

const char* DrawOpName(EDrawOp op);

// One drawing call as it reached the back end. Which fields hold what:
// - color: the colour of shape operations.
// - rect: the rectangle argument (shape or text bounds, DrawData bounds, clip, layer bounds).
// - values: the remaining numbers in argument order:
//     FillRoundRect, DrawRoundRect, PathRoundRect: corner radii top-left, top-right, bottom-right,
//       bottom-left;
//     FillCircle, DrawCircle, PathCircle: cx, cy, r;   FillTriangle, DrawTriangle, PathTriangle:
//       x1, y1, x2, y2, x3, y3;   DrawLine: x1, y1, x2, y2;
//     DrawRadialLine: cx, cy, angle, rMin, rMax;   DrawArc, FillArc, PathArc: cx, cy, r, a1, a2;
//     DrawData: the heights (xValues: the x fractions, empty when none were given);
//     PathMoveTo, PathLineTo: x, y;   PathCubicTo: c1x, c1y, c2x, c2y, x, y;
//     ApplyLayerDropShadow: blur, x offset, y offset, opacity;   LoadFont: the data's size.
// - blend: the blend passed, if one was.
// - thickness, stroke: stroked shapes and PathStroke;   fill: PathFill.
// - pattern: PathFill, PathStroke and the shadow's pattern.
// - textStyle and text: DrawText; text alone: LoadFont's font ID.
// - winding: PathArc.   flag: StartLayer's cacheable, the shadow's draw-foreground.
// - layerDepth: how many layers were open when the call came (0: drawn onto the editor).
struct DrawCall
{
  EDrawOp op = EDrawOp::BeginFrame;
  IColor color = COLOR_TRANSPARENT;
  IRECT rect;
  std::vector<float> values;
  std::vector<float> xValues;
  std::optional<IBlend> blend;
  float thickness = 0.f;
  IStrokeOptions stroke;
  IFillOptions fill;
  IPattern pattern = IPattern(COLOR_TRANSPARENT);
  IText textStyle;
  std::string text;
  EWinding winding = EWinding::CW;
  bool flag = false;
  int layerDepth = 0;
};

// A one-line description of the call, e.g.
// "DrawArc color=(255,255,203,67) values=[100,100,40,-135,135] blend=none thickness=8".
std::string Describe(const DrawCall& call);
