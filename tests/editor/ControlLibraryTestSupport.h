#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/editor/EditorTestSupport.h"

// A plug-in side for the control library: a gain (-60..0 dB, step 0.5, default -30) and a list
// parameter of three named shapes (default "Triangle"); it keeps the values and messages the
// editor sent it.
class LibraryDelegate : public IEditorDelegate
{
public:
  enum
  {
    kGain,
    kShape,
    kNumLibraryParams
  };

  struct Message
  {
    int tag;
    int ctrlTag;
    std::vector<std::uint8_t> data;
  };

  LibraryDelegate() : IEditorDelegate(kNumLibraryParams)
  {
    GetParam(kGain)->InitGain("Gain", -30.0, -60.0, 0.0, 0.5);
    GetParam(kShape)->InitEnum("Shape", 1, {"Sine", "Triangle", "Saw"});
  }

  bool OnMessage(int msgTag, int ctrlTag, int dataSize, const void* data) override
  {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    messages.push_back({msgTag, ctrlTag,
                        bytes && dataSize > 0 ? std::vector<std::uint8_t>(bytes, bytes + dataSize)
                                              : std::vector<std::uint8_t>()});
    return true;
  }
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override
  {
    sent.push_back({paramIdx, normalizedValue});
    IEditorDelegate::SendParameterValueFromUI(paramIdx, normalizedValue);
  }

  std::vector<Message> messages;
  std::vector<std::pair<int, double>> sent;
};

// A recording context showing a LibraryDelegate.
struct LibraryFixture : ::testing::Test
{
  LibraryFixture() { graphics->SetDelegate(&delegate); }

  template <typename T>
  T* Attach(T* control)
  {
    graphics->AttachControl(control);
    return control;
  }

  std::vector<DrawCall> DrawOnce(IControl& control)
  {
    context.recorder->Clear();
    control.Draw(*graphics);
    return context.recorder->Calls();
  }

  LibraryDelegate delegate;
  RecordingContext context;
  std::unique_ptr<IGraphics> graphics{context.graphics};
  ScriptedPlatform& platform = *context.platform;
};

// What the drawing calls mean, read back from the recorded primitives.
struct SectorShape
{
  IColor color;
  float cx, cy, r, a1, a2;
  std::optional<IBlend> blend;
};

struct LineShape
{
  IColor color;
  float x1, y1, x2, y2;
  float thickness;
  std::optional<IBlend> blend;
};

// A line from the pivot outwards, as the radial meter draws its needle and marks.
struct RadialLineShape
{
  IColor color;
  float cx, cy;
  double angle; // read back from the end points: exact to about 1e-4 degrees
  double reach;
  float thickness;
  std::optional<IBlend> blend;
};

// Solid pie segments (gradient-filled ones are shading, not sectors).
inline std::vector<SectorShape> Sectors(const std::vector<DrawCall>& calls)
{
  std::vector<SectorShape> shapes;
  for (const DrawnShape& s : Fills(calls, EShape::Pie))
  {
    if (s.pattern.Type() == EPatternType::Solid)
      shapes.push_back({s.color, s.values[0], s.values[1], s.values[2], s.values[3], s.values[4], s.blend});
  }
  return shapes;
}

inline std::vector<LineShape> Lines(const std::vector<DrawCall>& calls)
{
  std::vector<LineShape> shapes;
  for (const DrawnShape& s : Strokes(calls, EShape::Line))
    shapes.push_back({s.color, s.values[0], s.values[1], s.values[2], s.values[3], s.thickness, s.blend});
  return shapes;
}

inline std::vector<RadialLineShape> RadialLines(const std::vector<DrawCall>& calls)
{
  std::vector<RadialLineShape> shapes;
  for (const DrawnShape& s : Strokes(calls, EShape::Line))
    shapes.push_back({s.color, s.values[0], s.values[1], DirectionOf(s), ReachOf(s, s.values[0], s.values[1]),
                      s.thickness, s.blend});
  return shapes;
}

// The picture in painting order: "Fill<Shape>" or "Stroke<Shape>" for each fill and stroke, and the
// operation's name for every other call but the path building.
inline std::vector<std::string> PictureOps(const std::vector<DrawCall>& calls)
{
  const std::vector<DrawnShape> shapes = ReadShapes(calls);
  std::size_t next = 0;
  std::vector<std::string> ops;
  for (const DrawCall& c : calls)
  {
    switch (c.op)
    {
      case EDrawOp::PathClear:
      case EDrawOp::PathMoveTo:
      case EDrawOp::PathLineTo:
      case EDrawOp::PathCubicTo:
      case EDrawOp::PathArc:
      case EDrawOp::PathClose: break;
      case EDrawOp::PathFill:
      case EDrawOp::PathStroke:
        ops.push_back(std::string(c.op == EDrawOp::PathFill ? "Fill" : "Stroke") +
                      (next < shapes.size() ? ShapeName(shapes[next++].shape) : "?"));
        break;
      default: ops.push_back(DrawOpName(c.op)); break;
    }
  }
  return ops;
}

inline const DrawCall* FirstOf(const std::vector<DrawCall>& calls, EDrawOp op)
{
  for (const DrawCall& c : calls)
  {
    if (c.op == op)
      return &c;
  }
  return nullptr;
}
