#pragma once

#include <string>
#include <vector>

#include "framework/graphics/IBlend.h"
#include "framework/graphics/IColor.h"
#include "framework/graphics/IGraphicsConstants.h"
#include "framework/graphics/ILayer.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IRECT.h"
#include "framework/graphics/IShadow.h"
#include "framework/graphics/IStrokeOptions.h"
#include "framework/graphics/IText.h"
#include "framework/graphics/ITextLayout.h"

// What IGraphics draws through. Every drawing operation of IGraphics reaches the back end with the
// arguments it was called with, in editor coordinates; the back end maps them to its target at the
// draw scale. Angles are degrees, 0 up, clockwise. A null blend means the default method at full
// weight. Shape operations replace the current path.
//
// The current path: PathMoveTo starts a sub-path; PathArc continues the current sub-path with a
// straight line to the arc's start (or starts one there when there is no current point);
// PathRect, PathRoundRect, PathEllipse, PathCircle and PathTriangle each add a closed sub-path;
// PathFill and PathStroke clear the path unless their options say preserve.
class IDrawBackend
{
public:
  virtual ~IDrawBackend() = default;

  // The editor is width x height editor pixels, shown at scale window pixels per editor pixel.
  virtual void SetTargetSize(int width, int height, float scale) = 0;
  // A frame: the whole target cleared to transparent, clip and path reset.
  virtual void BeginFrame() = 0;
  virtual void EndFrame() = 0;

  // Registers TrueType data under fontID; false when the data is no usable font.
  virtual bool LoadFont(const std::string& fontID, const std::vector<unsigned char>& data) = 0;
  virtual ITextMetrics MeasureText(const IText& text, const std::string& str) = 0;
  // One line of text placed in bounds as PlaceText places it.
  virtual void DrawText(const IText& text, const std::string& str, const IRECT& bounds, const IBlend* pBlend) = 0;

  virtual void FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend) = 0;
  virtual void DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness) = 0;
  // Corner radii top-left, top-right, bottom-right, bottom-left; each limited to half the shorter side.
  virtual void FillRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR, float rBL,
                             const IBlend* pBlend) = 0;
  virtual void DrawRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR, float rBL,
                             const IBlend* pBlend, float thickness) = 0;
  virtual void FillEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend) = 0;
  virtual void DrawEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness) = 0;
  virtual void FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend) = 0;
  virtual void DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend, float thickness) = 0;
  virtual void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                            const IBlend* pBlend) = 0;
  virtual void DrawTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                            const IBlend* pBlend, float thickness) = 0;
  virtual void DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* pBlend,
                        float thickness, const IStrokeOptions& options) = 0;
  // A straight line along the radius at angle, from radius rMin to radius rMax about (cx, cy).
  virtual void DrawRadialLine(const IColor& color, float cx, float cy, float angle, float rMin, float rMax,
                              const IBlend* pBlend, float thickness, const IStrokeOptions& options) = 0;
  // The clockwise arc from a1 to a2 (see ClockwiseArcEnd).
  virtual void DrawArc(const IColor& color, float cx, float cy, float r, float a1, float a2, const IBlend* pBlend,
                       float thickness, const IStrokeOptions& options) = 0;
  // The pie segment from the centre, clockwise from a1 to a2.
  virtual void FillArc(const IColor& color, float cx, float cy, float r, float a1, float a2, const IBlend* pBlend) = 0;
  // A polyline over bounds: point 0 at the left edge, point i at x = L + W x normX[i] (or evenly
  // spread when normX is null) and y = B - H x normY[i]. Non-finite points break the line.
  virtual void DrawData(const IColor& color, const IRECT& bounds, const float* normYPoints, int nPoints,
                        const float* normXPoints, const IBlend* pBlend, float thickness,
                        const IStrokeOptions& options) = 0;

  virtual void PathClear() = 0;
  virtual void PathMoveTo(float x, float y) = 0;
  virtual void PathLineTo(float x, float y) = 0;
  virtual void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) = 0;
  virtual void PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding) = 0;
  virtual void PathClose() = 0;
  virtual void PathRect(const IRECT& bounds) = 0;
  virtual void PathRoundRect(const IRECT& bounds, float rTL, float rTR, float rBR, float rBL) = 0;
  virtual void PathEllipse(const IRECT& bounds) = 0;
  virtual void PathCircle(float cx, float cy, float r) = 0;
  virtual void PathTriangle(float x1, float y1, float x2, float y2, float x3, float y3) = 0;
  virtual void PathFill(const IPattern& pattern, const IFillOptions& options, const IBlend* pBlend) = 0;
  virtual void PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options,
                          const IBlend* pBlend) = 0;

  // Drawing is limited to bounds from now on; an empty rectangle lifts the limit.
  virtual void SetClipRegion(const IRECT& bounds) = 0;

  // Drawing goes into the layer until EndLayer; layers nest.
  virtual void BeginLayer(ILayer& layer) = 0;
  virtual void EndLayer(ILayer& layer) = 0;
  virtual void ApplyLayerDropShadow(ILayer& layer, const IShadow& shadow) = 0;
  virtual void DrawLayer(const ILayer& layer, const IBlend* pBlend) = 0;
};
