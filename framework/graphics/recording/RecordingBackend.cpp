#include "framework/graphics/recording/RecordingBackend.h"

#include <algorithm>

#include "framework/graphics/Utf8.h"

std::vector<DrawCall> RecordingBackend::CallsOf(EDrawOp op) const
{
  std::vector<DrawCall> calls;
  std::copy_if(mCalls.begin(), mCalls.end(), std::back_inserter(calls), [op](const DrawCall& c) { return c.op == op; });
  return calls;
}

int RecordingBackend::Count(EDrawOp op) const
{
  return static_cast<int>(std::count_if(mCalls.begin(), mCalls.end(), [op](const DrawCall& c) { return c.op == op; }));
}

std::vector<std::string> RecordingBackend::Descriptions() const
{
  std::vector<std::string> descriptions;
  descriptions.reserve(mCalls.size());
  for (const DrawCall& call : mCalls)
    descriptions.push_back(Describe(call));
  return descriptions;
}

DrawCall& RecordingBackend::Add(EDrawOp op)
{
  DrawCall& call = mCalls.emplace_back();
  call.op = op;
  call.layerDepth = mLayerDepth;
  return call;
}

DrawCall& RecordingBackend::AddShape(EDrawOp op, const IColor& color, const IBlend* pBlend)
{
  DrawCall& call = Add(op);
  call.color = color;
  if (pBlend)
    call.blend = *pBlend;
  return call;
}

void RecordingBackend::SetTargetSize(int width, int height, float scale)
{
  mWidth = width;
  mHeight = height;
  mScale = scale;
}

void RecordingBackend::BeginFrame()
{
  mLayerDepth = 0;
  Add(EDrawOp::BeginFrame);
}

void RecordingBackend::EndFrame() { Add(EDrawOp::EndFrame); }

bool RecordingBackend::LoadFont(const std::string& fontID, const std::vector<unsigned char>& data)
{
  DrawCall& call = Add(EDrawOp::LoadFont);
  call.text = fontID;
  call.values = {static_cast<float>(data.size())};
  mFonts.insert(fontID);
  return true;
}

ITextMetrics RecordingBackend::MeasureText(const IText& text, const std::string& str)
{
  ITextMetrics metrics;
  metrics.width = static_cast<float>(CountUtf8CodePoints(SanitiseUtf8(str))) * text.mSize * kCharWidthPerSize;
  metrics.ascent = text.mSize * kAscentPerSize;
  metrics.descent = text.mSize * kDescentPerSize;
  return metrics;
}

void RecordingBackend::DrawText(const IText& text, const std::string& str, const IRECT& bounds, const IBlend* pBlend)
{
  DrawCall& call = Add(EDrawOp::DrawText);
  call.textStyle = text;
  call.text = str;
  call.rect = bounds;
  if (pBlend)
    call.blend = *pBlend;
}

void RecordingBackend::FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend)
{
  AddShape(EDrawOp::FillRect, color, pBlend).rect = bounds;
}

void RecordingBackend::DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness)
{
  DrawCall& call = AddShape(EDrawOp::DrawRect, color, pBlend);
  call.rect = bounds;
  call.thickness = thickness;
}

void RecordingBackend::FillRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR,
                                     float rBL, const IBlend* pBlend)
{
  DrawCall& call = AddShape(EDrawOp::FillRoundRect, color, pBlend);
  call.rect = bounds;
  call.values = {rTL, rTR, rBR, rBL};
}

void RecordingBackend::DrawRoundRect(const IColor& color, const IRECT& bounds, float rTL, float rTR, float rBR,
                                     float rBL, const IBlend* pBlend, float thickness)
{
  DrawCall& call = AddShape(EDrawOp::DrawRoundRect, color, pBlend);
  call.rect = bounds;
  call.values = {rTL, rTR, rBR, rBL};
  call.thickness = thickness;
}

void RecordingBackend::FillEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend)
{
  AddShape(EDrawOp::FillEllipse, color, pBlend).rect = bounds;
}

void RecordingBackend::DrawEllipse(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness)
{
  DrawCall& call = AddShape(EDrawOp::DrawEllipse, color, pBlend);
  call.rect = bounds;
  call.thickness = thickness;
}

void RecordingBackend::FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend)
{
  AddShape(EDrawOp::FillCircle, color, pBlend).values = {cx, cy, r};
}

void RecordingBackend::DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend,
                                  float thickness)
{
  DrawCall& call = AddShape(EDrawOp::DrawCircle, color, pBlend);
  call.values = {cx, cy, r};
  call.thickness = thickness;
}

void RecordingBackend::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                                    const IBlend* pBlend)
{
  AddShape(EDrawOp::FillTriangle, color, pBlend).values = {x1, y1, x2, y2, x3, y3};
}

void RecordingBackend::DrawTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                                    const IBlend* pBlend, float thickness)
{
  DrawCall& call = AddShape(EDrawOp::DrawTriangle, color, pBlend);
  call.values = {x1, y1, x2, y2, x3, y3};
  call.thickness = thickness;
}

void RecordingBackend::DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* pBlend,
                                float thickness, const IStrokeOptions& options)
{
  DrawCall& call = AddShape(EDrawOp::DrawLine, color, pBlend);
  call.values = {x1, y1, x2, y2};
  call.thickness = thickness;
  call.stroke = options;
}

void RecordingBackend::DrawRadialLine(const IColor& color, float cx, float cy, float angle, float rMin, float rMax,
                                      const IBlend* pBlend, float thickness, const IStrokeOptions& options)
{
  DrawCall& call = AddShape(EDrawOp::DrawRadialLine, color, pBlend);
  call.values = {cx, cy, angle, rMin, rMax};
  call.thickness = thickness;
  call.stroke = options;
}

void RecordingBackend::DrawArc(const IColor& color, float cx, float cy, float r, float a1, float a2,
                               const IBlend* pBlend, float thickness, const IStrokeOptions& options)
{
  DrawCall& call = AddShape(EDrawOp::DrawArc, color, pBlend);
  call.values = {cx, cy, r, a1, a2};
  call.thickness = thickness;
  call.stroke = options;
}

void RecordingBackend::FillArc(const IColor& color, float cx, float cy, float r, float a1, float a2,
                               const IBlend* pBlend)
{
  AddShape(EDrawOp::FillArc, color, pBlend).values = {cx, cy, r, a1, a2};
}

void RecordingBackend::DrawData(const IColor& color, const IRECT& bounds, const float* normYPoints, int nPoints,
                                const float* normXPoints, const IBlend* pBlend, float thickness,
                                const IStrokeOptions& options)
{
  DrawCall& call = AddShape(EDrawOp::DrawData, color, pBlend);
  call.rect = bounds;
  call.thickness = thickness;
  call.stroke = options;
  if (normYPoints && nPoints > 0)
    call.values.assign(normYPoints, normYPoints + nPoints);
  if (normXPoints && nPoints > 0)
    call.xValues.assign(normXPoints, normXPoints + nPoints);
}

void RecordingBackend::PathClear() { Add(EDrawOp::PathClear); }
void RecordingBackend::PathMoveTo(float x, float y) { Add(EDrawOp::PathMoveTo).values = {x, y}; }
void RecordingBackend::PathLineTo(float x, float y) { Add(EDrawOp::PathLineTo).values = {x, y}; }

void RecordingBackend::PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y)
{
  Add(EDrawOp::PathCubicTo).values = {c1x, c1y, c2x, c2y, x, y};
}

void RecordingBackend::PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding)
{
  DrawCall& call = Add(EDrawOp::PathArc);
  call.values = {cx, cy, r, a1, a2};
  call.winding = winding;
}

void RecordingBackend::PathClose() { Add(EDrawOp::PathClose); }
void RecordingBackend::PathRect(const IRECT& bounds) { Add(EDrawOp::PathRect).rect = bounds; }

void RecordingBackend::PathRoundRect(const IRECT& bounds, float rTL, float rTR, float rBR, float rBL)
{
  DrawCall& call = Add(EDrawOp::PathRoundRect);
  call.rect = bounds;
  call.values = {rTL, rTR, rBR, rBL};
}

void RecordingBackend::PathEllipse(const IRECT& bounds) { Add(EDrawOp::PathEllipse).rect = bounds; }
void RecordingBackend::PathCircle(float cx, float cy, float r) { Add(EDrawOp::PathCircle).values = {cx, cy, r}; }

void RecordingBackend::PathTriangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
  Add(EDrawOp::PathTriangle).values = {x1, y1, x2, y2, x3, y3};
}

void RecordingBackend::PathFill(const IPattern& pattern, const IFillOptions& options, const IBlend* pBlend)
{
  DrawCall& call = Add(EDrawOp::PathFill);
  call.pattern = pattern;
  call.fill = options;
  if (pBlend)
    call.blend = *pBlend;
}

void RecordingBackend::PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options,
                                  const IBlend* pBlend)
{
  DrawCall& call = Add(EDrawOp::PathStroke);
  call.pattern = pattern;
  call.thickness = thickness;
  call.stroke = options;
  if (pBlend)
    call.blend = *pBlend;
}

void RecordingBackend::SetClipRegion(const IRECT& bounds) { Add(EDrawOp::ClipRegion).rect = bounds; }

void RecordingBackend::BeginLayer(ILayer& layer)
{
  DrawCall& call = Add(EDrawOp::StartLayer);
  call.rect = layer.Bounds();
  call.flag = layer.IsCacheable();
  ++mLayerDepth;
}

void RecordingBackend::EndLayer(ILayer& layer)
{
  mLayerDepth = std::max(0, mLayerDepth - 1);
  Add(EDrawOp::EndLayer).rect = layer.Bounds();
}

void RecordingBackend::ApplyLayerDropShadow(ILayer& layer, const IShadow& shadow)
{
  DrawCall& call = Add(EDrawOp::ApplyLayerDropShadow);
  call.rect = layer.Bounds();
  call.pattern = shadow.mPattern;
  call.values = {shadow.mBlurSize, shadow.mXOffset, shadow.mYOffset, shadow.mOpacity};
  call.flag = shadow.mDrawForeground;
}

void RecordingBackend::DrawLayer(const ILayer& layer, const IBlend* pBlend)
{
  DrawCall& call = Add(EDrawOp::DrawLayer);
  call.rect = layer.Bounds();
  if (pBlend)
    call.blend = *pBlend;
}
