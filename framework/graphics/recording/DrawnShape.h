#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/IBlend.h"
#include "framework/graphics/IColor.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IRECT.h"
#include "framework/graphics/IStrokeOptions.h"
#include "framework/graphics/recording/DrawCall.h"

// What a path meant, read back from the primitives IGraphics built it from.
enum class EShape
{
  Rect,      // rect
  RoundRect, // rect; values: corner radii top-left, top-right, bottom-right, bottom-left
  Ellipse,   // rect
  Circle,    // values: cx, cy, r
  Pie,       // values: cx, cy, r, a1, a2 (from the centre, clockwise from a1 to a2, closed)
  Arc,       // values: cx, cy, r, a1, a2 (clockwise or, per winding, anticlockwise)
  Line,      // values: x1, y1, x2, y2
  Triangle,  // values: x1, y1, x2, y2, x3, y3
  Polyline,  // values: x, y of every point; a new sub-path starts at each point in breaks
  Other      // anything else: see path
};

const char* ShapeName(EShape shape);

// One fill or stroke: the shape its path makes and how it was painted.
struct DrawnShape
{
  EShape shape = EShape::Other;
  bool filled = false; // otherwise stroked
  IRECT rect;
  std::vector<float> values;
  // Polyline: indices (into the points) where the line was broken and began again.
  std::vector<int> breaks;
  EWinding winding = EWinding::CW;
  // The pattern's colour at offset 0: the whole colour of a solid pattern.
  IColor color = COLOR_TRANSPARENT;
  IPattern pattern = IPattern(COLOR_TRANSPARENT);
  std::optional<IBlend> blend;
  float thickness = 0.f;
  IStrokeOptions stroke;
  IFillOptions fill;
  int layerDepth = 0;
  // The primitives the path was built from, PathMoveTo to PathClose.
  std::vector<DrawCall> path;
};

// Every fill and stroke among calls, in painting order. A path runs from a PathClear, a frame's or
// layer's start, or the previous fill or stroke that did not preserve it.
std::vector<DrawnShape> ReadShapes(const std::vector<DrawCall>& calls);

// What the path of primitives (PathMoveTo, PathLineTo, PathCubicTo, PathArc, PathClose) makes, with
// shape, rect, values, breaks and winding filled in; painting fields are left as they are.
void ReadShape(const std::vector<DrawCall>& path, DrawnShape& shape);

// e.g. "FillRect color=(255,0,0,0) rect=(0,0,800,600) blend=none" or
// "StrokeArc color=(127,70,70,70) values=[667,110,25,-135,135] blend=none thickness=8".
std::string Describe(const DrawnShape& shape);
