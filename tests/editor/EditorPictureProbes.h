#pragma once

// What a person sees in the editor drawn with bass boost switched on, probed pixel by pixel. The
// picture is the same whichever back end draws it, so the cairo and the GDI+ picture tests read
// the same table.

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsGeometry.h"
#include "framework/graphics/IColor.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IVKnobControl.h"
#include "model/PluginTags.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

// The colour of the drawn picture at a pixel.
using PixelReader = std::function<IColor(int x, int y)>;

struct PixelProbe
{
  float x;
  float y;
  IColor expected;
  int tolerance; // per channel, 0 to 255
  const char* what;
};

inline constexpr PixelProbe kEditorPixelProbes[] = {
  // Black background, opaque, between the panels.
  {5.f, 5.f, IColor(255, 0, 0, 0), 0, "background"},
  {400.f, 12.f, IColor(255, 0, 0, 0), 0, "background above the equaliser"},
  // The bass boost switch (276, 24, 336, 82) is on: its body below the label is orange, left of
  // the "ON" text.
  {284.f, 63.f, IColor(255, 255, 205, 67), 2, "switch on"},
  // The transient switch is off: dark grey.
  {472.f, 63.f, IColor(255, 70, 70, 70), 2, "switch off"},
  // The corner: translucent orange over black in its lower-right half, black in the other.
  {797.f, 597.f, IColor(255, 128, 102, 34), 2, "corner"},
  {783.f, 583.f, IColor(255, 0, 0, 0), 0, "above the corner's diagonal"},
};

// Points on the input gain knob's track at its default, 0 dB (about a quarter of the sweep), by
// angle: before the pointer the orange value arc, past it only the translucent grey track.
struct KnobTrackProbe
{
  float angleDegrees;
  bool beforePointer;
  IColor expected;
  int tolerance;
  const char* what;
};

inline constexpr KnobTrackProbe kInputGainTrackProbes[] = {
  {-115.f, true, IColor(255, 255, 203, 67), 3, "value arc"},
  {90.f, false, IColor(255, 35, 35, 35), 3, "track"},
};

// The title's text, grey on black: light pixels in its line.
struct LitRegionProbe
{
  int left;
  int top;
  int right;
  int bottom;
  int minRed;       // a pixel brighter than this in red is lit
  int minLitPixels; // the text is there when more are lit
};

inline constexpr LitRegionProbe kTitleTextProbe{20, 532, 300, 556, 100, 200};

inline void ExpectColorNear(const IColor& expected, const IColor& actual, int tolerance, const char* what)
{
  EXPECT_NEAR(expected.A, actual.A, tolerance) << what;
  EXPECT_NEAR(expected.R, actual.R, tolerance) << what;
  EXPECT_NEAR(expected.G, actual.G, tolerance) << what;
  EXPECT_NEAR(expected.B, actual.B, tolerance) << what;
}

inline IColor PixelAt(const PixelReader& pixel, float x, float y)
{
  return pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

inline void ExpectEditorPixelProbes(const PixelReader& pixel)
{
  for (const PixelProbe& probe : kEditorPixelProbes)
    ExpectColorNear(probe.expected, PixelAt(pixel, probe.x, probe.y), probe.tolerance, probe.what);
}

inline void ExpectInputGainKnobTrack(const IGraphics& graphics, const PixelReader& pixel)
{
  IVKnobControl* knob = nullptr;
  for (int i = 0; i < graphics.NControls() && !knob; ++i)
  {
    if (graphics.GetControl(i)->GetParamIdx() == kInputGain)
      knob = dynamic_cast<IVKnobControl*>(graphics.GetControl(i));
  }
  ASSERT_NE(nullptr, knob);
  const IRECT widget = knob->GetWidgetBounds();
  const float pointerAngle = knob->AngleForValue(knob->GetValue());
  for (const KnobTrackProbe& probe : kInputGainTrackProbes)
  {
    if (probe.beforePointer)
      EXPECT_LT(probe.angleDegrees, pointerAngle) << probe.what;
    else
      EXPECT_GT(probe.angleDegrees, pointerAngle) << probe.what;
    const IVec2 point = PointOnCircle(widget.MW(), widget.MH(), knob->GetTrackRadius(), probe.angleDegrees);
    ExpectColorNear(probe.expected, PixelAt(pixel, point.x, point.y), probe.tolerance, probe.what);
  }
}

inline int LitPixels(const PixelReader& pixel, const LitRegionProbe& region)
{
  int lit = 0;
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x)
      lit += pixel(x, y).R > region.minRed ? 1 : 0;
  return lit;
}
