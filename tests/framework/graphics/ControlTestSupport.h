#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/IEditorDelegate.h"
#include "framework/core/IParam.h"
#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphics.h"
#include "tests/framework/graphics/ScriptedPlatform.h"
#include "framework/graphics/recording/RecordingBackend.h"
#include "tests/framework/graphics/DrawingQueries.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

// A plug-in side with four parameters that keeps what the editor sent it.
//   0 "Gain": -60..0 dB, step 0.5, linear, default -30
//   1 "Switch": on/off, default off
//   2 "Freq": 20..20000 Hz, exponential, default 1000
//   3 "Mix": 0..100 %, default 50
class RecordingDelegate : public IEditorDelegate
{
public:
  enum { kGain, kSwitch, kFreq, kMix, kNumTestParams };

  struct Event
  {
    std::string what; // "begin", "value" or "end"
    int paramIdx;
    double value;
  };

  RecordingDelegate() : IEditorDelegate(kNumTestParams)
  {
    GetParam(kGain)->InitGain("Gain", -30.0, -60.0, 0.0, 0.5);
    GetParam(kSwitch)->InitBool("Switch", false);
    GetParam(kFreq)->InitFrequency("Freq", 1000.0, 20.0, 20000.0, 1.0);
    GetParam(kMix)->InitPercentage("Mix", 50.0);
    for (int i = 0; i < kNumTestParams; ++i)
      GetParam(i)->SetToDefault();
  }

  void BeginInformHostOfParamChangeFromUI(int paramIdx) override { events.push_back({"begin", paramIdx, 0.0}); }
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override
  {
    events.push_back({"value", paramIdx, normalizedValue});
    IEditorDelegate::SendParameterValueFromUI(paramIdx, normalizedValue);
  }
  void EndInformHostOfParamChangeFromUI(int paramIdx) override { events.push_back({"end", paramIdx, 0.0}); }

  std::vector<Event> events;
};

// A control that fills its rectangle with one colour and remembers the mouse events it got.
class ProbeControl : public IControl
{
public:
  explicit ProbeControl(const IRECT& bounds, const IColor& color = COLOR_RED, int paramIdx = kNoParameter,
                        bool* destroyed = nullptr)
    : IControl(bounds, paramIdx), mColor(color), mDestroyed(destroyed)
  {
  }
  ~ProbeControl() override
  {
    if (mDestroyed)
      *mDestroyed = true;
  }

  void Draw(IGraphics& g) override { g.FillRect(mColor, mRECT); }
  void OnMouseDown(float x, float y, const IMouseMod& mod) override { Log("down", x, y, mod); }
  void OnMouseUp(float x, float y, const IMouseMod& mod) override { Log("up", x, y, mod); }
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override { Log("drag", x, y, mod); }
  void OnMouseOver(float x, float y, const IMouseMod& mod) override
  {
    Log("over", x, y, mod);
    IControl::OnMouseOver(x, y, mod);
  }
  void OnMouseOut() override
  {
    Log("out", 0.f, 0.f, IMouseMod());
    IControl::OnMouseOut();
  }

  struct MouseEvent
  {
    std::string what;
    float x;
    float y;
    IMouseMod mod;
  };
  std::vector<MouseEvent> mouse;

private:
  void Log(const char* what, float x, float y, const IMouseMod& mod) { mouse.push_back({what, x, y, mod}); }

  IColor mColor;
  bool* mDestroyed;
};

// An 800 x 600 graphics context on the recording back end, showing a RecordingDelegate, with a
// scripted platform and a hand-driven clock.
struct ControlFixture : ::testing::Test
{
  ControlFixture()
  {
    auto backend = std::make_unique<RecordingBackend>();
    recorder = backend.get();
    graphics = std::make_unique<IGraphics>(std::move(backend), 800, 600, 60, 1.f);
    auto scripted = std::make_unique<ScriptedPlatform>();
    platform = scripted.get();
    graphics->SetPlatform(std::move(scripted));
    graphics->SetDelegate(&delegate);
    graphics->SetClock([this] { return now; });
  }

  // The calls of one control's Draw, alone.
  std::vector<DrawCall> DrawAlone(IControl& control)
  {
    recorder->Clear();
    control.Draw(*graphics);
    return recorder->Calls();
  }

  RecordingDelegate delegate;
  RecordingBackend* recorder = nullptr;
  ScriptedPlatform* platform = nullptr;
  std::unique_ptr<IGraphics> graphics;
  double now = 100.0;
};
