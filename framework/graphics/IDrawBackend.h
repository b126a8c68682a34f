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

// What IGraphics draws through: the primitives every drawing back end supplies. IGraphics builds
// every shape it offers controls (rectangles, rounded rectangles, ellipses, circles, triangles,
// lines, arcs, pie segments, data curves) as a path from these, so a back end only builds paths,
// fills and strokes them, draws text, clips and composes layers. Everything arrives in editor
// coordinates; the back end maps it to its target at the draw scale. Angles are degrees, 0 up,
// clockwise. A null blend means the default method at full weight.
//
// The current path: PathMoveTo starts a sub-path; PathArc continues the current sub-path with a
// straight line to the arc's start (or starts one there when there is no current point);
// PathFill and PathStroke clear the path unless their options say preserve.
class IDrawBackend
{
public:
  virtual ~IDrawBackend() = default;

  // The editor is width x height editor pixels, shown at scale window pixels per editor pixel.
  virtual void SetTargetSize(int width, int height, float scale) = 0;
  // A frame: the whole target cleared to transparent, clip and path reset.
  virtual void BeginFrame() = 0;
  // A frame that repaints only area (editor coordinates lying on whole target pixels): its pixels
  // cleared to transparent, every other pixel kept as earlier frames left it; clip and path reset.
  virtual void BeginPartialFrame(const IRECT& area) = 0;
  virtual void EndFrame() = 0;

  // Registers TrueType data under fontID; false when the data is no usable font.
  virtual bool LoadFont(const std::string& fontID, const std::vector<unsigned char>& data) = 0;
  virtual ITextMetrics MeasureText(const IText& text, const std::string& str) = 0;
  // One line of text placed in bounds as PlaceText places it.
  virtual void DrawText(const IText& text, const std::string& str, const IRECT& bounds, const IBlend* pBlend) = 0;

  virtual void PathClear() = 0;
  virtual void PathMoveTo(float x, float y) = 0;
  virtual void PathLineTo(float x, float y) = 0;
  virtual void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) = 0;
  // The clockwise (CW) or anticlockwise arc from a1 to a2 (see ClockwiseArcEnd).
  virtual void PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding) = 0;
  virtual void PathClose() = 0;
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
