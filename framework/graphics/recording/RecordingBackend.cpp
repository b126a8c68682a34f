/*
 * Implements a drawing back end that draws nothing and appends one DrawCall per call to mCalls,
 * each stamped by Add with the current layer depth. Queries read the list afterwards: by
 * operation, as descriptions, as shapes read back from the paths, or as a picture that mixes the
 * two. Text is measured from its code-point count and fixed ratios per size, so layout stays the
 * same without any real font.
 */
#include "framework/graphics/recording/RecordingBackend.h"

#include <algorithm>

#include "framework/graphics/Utf8.h"

std::vector<DrawCall> RecordingBackend::CallsOf(EDrawOp op) const
{
  std::vector<DrawCall> calls;
  // Returns copies of the matching calls, in recording order.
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

namespace
{
std::vector<DrawnShape> Pick(std::vector<DrawnShape> shapes, EShape shape, bool filled)
{
  // Keeps only shapes of that kind that were painted that way, in order; for example
  // Fills(EShape::Rect) drops stroked rects.
  std::erase_if(shapes, [&](const DrawnShape& s) { return s.shape != shape || s.filled != filled; });
  return shapes;
}

bool BuildsPath(EDrawOp op)
{
  return op == EDrawOp::PathClear || op == EDrawOp::PathMoveTo || op == EDrawOp::PathLineTo ||
         op == EDrawOp::PathCubicTo || op == EDrawOp::PathArc || op == EDrawOp::PathClose;
}
} // namespace

std::vector<DrawnShape> RecordingBackend::Fills(EShape shape) const { return Pick(Shapes(), shape, true); }
std::vector<DrawnShape> RecordingBackend::Strokes(EShape shape) const { return Pick(Shapes(), shape, false); }

std::vector<std::string> RecordingBackend::Picture() const
{
  const std::vector<DrawnShape> shapes = Shapes();
  std::size_t nextShape = 0;
  std::vector<std::string> picture;
  // Path-building primitives are folded into the shape of the fill or stroke that follows them.
  // Each PathFill or PathStroke here takes the next shape in turn, which relies on Shapes() giving
  // one shape per fill or stroke, in recording order.
  for (const DrawCall& call : mCalls)
  {
    if (BuildsPath(call.op))
      continue;
    if (call.op == EDrawOp::PathFill || call.op == EDrawOp::PathStroke)
      picture.push_back(Describe(shapes[nextShape++]));
    else
      picture.push_back(Describe(call));
  }
  return picture;
}

DrawCall& RecordingBackend::Add(EDrawOp op)
{
  DrawCall& call = mCalls.emplace_back();
  call.op = op;
  call.layerDepth = mLayerDepth;
  return call;
}

void RecordingBackend::SetTargetSize(int width, int height, float scale)
{
  // The size is only stored, and nothing is recorded for it.
  mWidth = width;
  mHeight = height;
  mScale = scale;
}

void RecordingBackend::BeginFrame()
{
  // Depth restarts at 0 with every frame, so layers left open in an earlier frame do not carry
  // over.
  mLayerDepth = 0;
  Add(EDrawOp::BeginFrame);
}

void RecordingBackend::BeginPartialFrame(const IRECT& area)
{
  mLayerDepth = 0;
  Add(EDrawOp::BeginPartialFrame).rect = area;
}

void RecordingBackend::EndFrame() { Add(EDrawOp::EndFrame); }

bool RecordingBackend::LoadFont(const std::string& fontID, const std::vector<unsigned char>& data)
{
  DrawCall& call = Add(EDrawOp::LoadFont);
  call.text = fontID;
  // Only the data's size is recorded, not its bytes; the font ID is kept in mFonts, and loading
  // always reports success.
  call.values = {static_cast<float>(data.size())};
  mFonts.insert(fontID);
  return true;
}

ITextMetrics RecordingBackend::MeasureText(const IText& text, const std::string& str)
{
  ITextMetrics metrics;
  // For example "ON" at size 10 is 2 x 10 x kCharWidthPerSize wide, whatever font is named, and
  // ascent and descent scale with the size in the same way.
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
  // Without a blend the field stays empty and is described as "none".
  if (pBlend)
    call.blend = *pBlend;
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
  // StartLayer is recorded before the depth rises, and EndLayer after it falls, so both carry the
  // enclosing depth. A first layer's StartLayer and EndLayer show 0, and the calls between them
  // show 1.
  ++mLayerDepth;
}

void RecordingBackend::EndLayer(ILayer& layer)
{
  // An EndLayer without a matching BeginLayer keeps the depth at 0.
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
