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

// What the drawing calls mean, independent of how the back end records them.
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

struct RadialLineShape
{
  IColor color;
  float cx, cy, angle, rMin, rMax;
  float thickness;
  std::optional<IBlend> blend;
};

struct TextShape
{
  std::string text;
  IRECT rect;
  IText style;
  std::optional<IBlend> blend;
};

inline std::vector<SectorShape> Sectors(const std::vector<DrawCall>& calls)
{
  std::vector<SectorShape> shapes;
  for (const DrawCall& c : CallsOf(calls, EDrawOp::FillArc))
    shapes.push_back({c.color, c.values[0], c.values[1], c.values[2], c.values[3], c.values[4], c.blend});
  return shapes;
}

inline std::vector<LineShape> Lines(const std::vector<DrawCall>& calls)
{
  std::vector<LineShape> shapes;
  for (const DrawCall& c : CallsOf(calls, EDrawOp::DrawLine))
    shapes.push_back({c.color, c.values[0], c.values[1], c.values[2], c.values[3], c.thickness, c.blend});
  return shapes;
}

inline std::vector<RadialLineShape> RadialLines(const std::vector<DrawCall>& calls)
{
  std::vector<RadialLineShape> shapes;
  for (const DrawCall& c : CallsOf(calls, EDrawOp::DrawRadialLine))
    shapes.push_back({c.color, c.values[0], c.values[1], c.values[2], c.values[3], c.values[4], c.thickness, c.blend});
  return shapes;
}

inline std::vector<TextShape> Texts(const std::vector<DrawCall>& calls)
{
  std::vector<TextShape> shapes;
  for (const DrawCall& c : CallsOf(calls, EDrawOp::DrawText))
    shapes.push_back({c.text, c.rect, c.textStyle, c.blend});
  return shapes;
}

// The operations in order, by name.
inline std::vector<std::string> OpNames(const std::vector<DrawCall>& calls)
{
  std::vector<std::string> names;
  for (const DrawCall& c : calls)
    names.push_back(DrawOpName(c.op));
  return names;
}
