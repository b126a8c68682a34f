#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/graphics/IDrawBackend.h"
#include "framework/graphics/recording/DrawCall.h"
#include "framework/graphics/recording/DrawnShape.h"

// A back end that draws nothing and keeps every primitive, with its arguments and in order, for
// tests to assert on, and reads the shapes back from the paths (see DrawnShape). Text is measured without a font: every character (UTF-8 code point) is half the
// text size wide, the ascent is 0.8 and the descent 0.2 of the size.
class RecordingBackend : public IDrawBackend
{
public:
  static constexpr float kCharWidthPerSize = 0.5f;
  static constexpr float kAscentPerSize = 0.8f;
  static constexpr float kDescentPerSize = 0.2f;

  const std::vector<DrawCall>& Calls() const { return mCalls; }
  std::vector<DrawCall> CallsOf(EDrawOp op) const;
  int Count(EDrawOp op) const;
  // Describe() of every call, in order.
  std::vector<std::string> Descriptions() const;

  // Every fill and stroke in painting order, read as shapes.
  std::vector<DrawnShape> Shapes() const { return ReadShapes(mCalls); }
  std::vector<DrawnShape> Fills(EShape shape) const;
  std::vector<DrawnShape> Strokes(EShape shape) const;
  std::vector<DrawCall> Texts() const { return CallsOf(EDrawOp::DrawText); }
  // The picture in painting order: each fill and stroke as its shape, and every other call but the
  // path building, described.
  std::vector<std::string> Picture() const;
  void Clear() { mCalls.clear(); }

  int TargetWidth() const { return mWidth; }
  int TargetHeight() const { return mHeight; }
  float TargetScale() const { return mScale; }
  int OpenLayers() const { return mLayerDepth; }
  bool HasFont(const std::string& fontID) const { return mFonts.count(fontID) != 0; }

  void SetTargetSize(int width, int height, float scale) override;
  void BeginFrame() override;
  void BeginPartialFrame(const IRECT& area) override;
  void EndFrame() override;

  bool LoadFont(const std::string& fontID, const std::vector<unsigned char>& data) override;
  ITextMetrics MeasureText(const IText& text, const std::string& str) override;
  void DrawText(const IText& text, const std::string& str, const IRECT& bounds, const IBlend* pBlend) override;

  void PathClear() override;
  void PathMoveTo(float x, float y) override;
  void PathLineTo(float x, float y) override;
  void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) override;
  void PathArc(float cx, float cy, float r, float a1, float a2, EWinding winding) override;
  void PathClose() override;
  void PathFill(const IPattern& pattern, const IFillOptions& options, const IBlend* pBlend) override;
  void PathStroke(const IPattern& pattern, float thickness, const IStrokeOptions& options,
                  const IBlend* pBlend) override;

  void SetClipRegion(const IRECT& bounds) override;

  void BeginLayer(ILayer& layer) override;
  void EndLayer(ILayer& layer) override;
  void ApplyLayerDropShadow(ILayer& layer, const IShadow& shadow) override;
  void DrawLayer(const ILayer& layer, const IBlend* pBlend) override;

private:
  DrawCall& Add(EDrawOp op);

  std::vector<DrawCall> mCalls;
  std::set<std::string> mFonts;
  int mWidth = 0;
  int mHeight = 0;
  float mScale = 1.f;
  int mLayerDepth = 0;
};
