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
  BeginPartialFrame,
  EndFrame,
  LoadFont,
  DrawText,
  PathClear,
  PathMoveTo,
  PathLineTo,
  PathCubicTo,
  PathArc,
  PathClose,
  PathFill,
  PathStroke,
  ClipRegion,
  StartLayer,
  EndLayer,
  ApplyLayerDropShadow,
  DrawLayer
};

const char* DrawOpName(EDrawOp op);

// One primitive as it reached the back end. Which fields hold what:
// - rect: text bounds, clip, layer bounds, a partial frame's area.
// - values: the remaining numbers in argument order: PathMoveTo, PathLineTo: x, y;
//     PathCubicTo: c1x, c1y, c2x, c2y, x, y;   PathArc: cx, cy, r, a1, a2;
//     ApplyLayerDropShadow: blur, x offset, y offset, opacity;   LoadFont: the data's size.
// - blend: the blend passed, if one was.
// - thickness, stroke: PathStroke;   fill: PathFill.
// - pattern: PathFill, PathStroke and the shadow's pattern.
// - textStyle and text: DrawText; text alone: LoadFont's font ID.
// - winding: PathArc.   flag: StartLayer's cacheable, the shadow's draw-foreground.
// - layerDepth: how many layers were open when the call came (0: drawn onto the editor).
struct DrawCall
{
  EDrawOp op = EDrawOp::BeginFrame;
  IRECT rect;
  std::vector<float> values;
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
// "PathArc values=[100,100,40,-135,135] cw" or "DrawText rect=(0,0,60,20) text=\"ON\" ...".
std::string Describe(const DrawCall& call);
