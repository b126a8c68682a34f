#pragma once

#include "framework/graphics/IDrawBackend.h"

// A back end that draws every shape as a path: a concrete back end supplies the path primitives
// (clear, move, line, cubic curve, arc, close, fill, stroke), text, clipping and layers, and gets
// rectangles, rounded rectangles, ellipses, circles, triangles, lines, radial lines, arcs, pie
// segments and data curves from here. Non-finite coordinates never reach the primitives: a shape
// with one is skipped, a data curve breaks its line there.
class IPathBackend : public IDrawBackend
{
public:
  void FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend) override;
  void DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness) override;
  void FillRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR, float rBL,
                     const IBlend* pBlend) override;
  void DrawRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR, float rBL,
                     const IBlend* pBlend, float thickness) override;
  void FillEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend) override;
  void DrawEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness) override;
  void FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend) override;
  void DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend, float thickness) override;
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* pBlend) override;
  void DrawTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* pBlend, float thickness) override;
  void DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* pBlend, float thickness,
                const IStrokeOptions& options) override;
  void DrawRadialLine(const IColor& color, float cx, float cy, float angle, float rMin, float rMax,
                      const IBlend* pBlend, float thickness, const IStrokeOptions& options) override;
  void DrawArc(const IColor& color, float cx, float cy, float r, float a1, float a2, const IBlend* pBlend,
               float thickness, const IStrokeOptions& options) override;
  void FillArc(const IColor& color, float cx, float cy, float r, float a1, float a2, const IBlend* pBlend) override;
  void DrawData(const IColor& color, const IRECT& bounds, const float* normYPoints, int nPoints,
                const float* normXPoints, const IBlend* pBlend, float thickness,
                const IStrokeOptions& options) override;

  void PathRect(const IRECT& bounds) override;
  void PathRoundRect(const IRECT& bounds, float rTL, float rTR, float rBR, float rBL) override;
  void PathEllipse(const IRECT& bounds) override;
  void PathCircle(float cx, float cy, float r) override;
  void PathTriangle(float x1, float y1, float x2, float y2, float x3, float y3) override;

private:
  void FillCurrentPath(const IColor& color, const IBlend* pBlend);
  void StrokeCurrentPath(const IColor& color, const IBlend* pBlend, float thickness,
                         const IStrokeOptions& options = IStrokeOptions());
};
