#pragma once

// Partial frames of the whole editor against whole frames, the same whichever back end draws: the
// cairo and the GDI+ picture tests run the same check.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "editor/MeterFeed.h"
#include "editor/QVMeter.h"
#include "editor/QVMeterRadial.h"
#include "framework/graphics/IGraphics.h"
#include "model/PluginTags.h"

// The back end's picture, one value per pixel, rows top first.
using PictureReader = std::function<std::vector<std::uint32_t>()>;

inline IControl* ControlOfParam(const IGraphics& graphics, int paramIdx)
{
  for (int i = 0; i < graphics.NControls(); ++i)
  {
    if (graphics.GetControl(i)->GetParamIdx() == paramIdx)
      return graphics.GetControl(i);
  }
  return nullptr;
}

// A meter's picture follows how often it was drawn (its ballistics step with each frame), and the
// plug-in's idle feeds the meters; a disabled meter is not fed and shows the same picture each time.
inline void DisableMeters(IGraphics& graphics)
{
  for (int i = 0; i < graphics.NControls(); ++i)
  {
    IControl* control = graphics.GetControl(i);
    if (dynamic_cast<QVMeter*>(control) || dynamic_cast<QVMeterRadial*>(control))
      control->SetDisabled(true);
  }
}

inline std::size_t CountDiffering(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
  std::size_t differing = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    differing += a[i] != b[i] ? 1u : 0u;
  return differing;
}

// At each scale: a whole frame, then the input gain knob and the bass boost switch changed and
// only their places redrawn; the picture is the one a whole frame of the new state draws, pixel for
// pixel, and the knob's place is a small part of the editor.
inline void ExpectPartialFramesToMatchWholeFrames(IGraphics& graphics, const PictureReader& picture)
{
  DisableMeters(graphics);
  for (float scale : {1.f, 1.5f})
  {
    graphics.SetDrawScale(scale);
    graphics.Draw();
    IControl* knob = ControlOfParam(graphics, kInputGain);
    IControl* toggle = ControlOfParam(graphics, kBassBoost);
    ASSERT_NE(nullptr, knob);
    ASSERT_NE(nullptr, toggle);
    knob->SetValue(knob->GetValue() > 0.5 ? 0.2 : 0.8);
    knob->SetDirty(false);
    toggle->SetValue(toggle->GetValue() > 0.5 ? 0.0 : 1.0);
    toggle->SetDirty(false);
    const std::vector<IRECT> areas = graphics.OnPartialFrame();
    ASSERT_FALSE(areas.empty()) << "scale " << scale;
    EXPECT_TRUE(areas[0].Contains(knob->GetRECT())) << "scale " << scale;
    EXPECT_LT(areas[0].Area(), 0.1f * graphics.GetBounds().Area()) << "scale " << scale;
    const std::vector<std::uint32_t> partial = picture();

    graphics.Draw();
    EXPECT_EQ(0u, CountDiffering(picture(), partial)) << "scale " << scale;
  }
}

// At scale 1.5 the input meter's window pixels reach a third of a pixel into the input gain knob
// beside it. With the meters settled on silence (a settled meter draws the same picture at every
// redraw), the meter redrawn alone draws the knob clipped to that sliver without growing over it,
// and the picture is the one a whole frame draws, pixel for pixel.
inline void ExpectASettledMeterRedrawnAloneToMatchAWholeFrame(IGraphics& graphics, const PictureReader& picture)
{
  graphics.SetDrawScale(1.5f);
  graphics.Draw();
  MeterReadings silence;
  silence.inputPeak = 0.0;
  silence.outputPeak = 0.0;
  silence.compMinGain = 1.0;
  silence.compDetectorLevelDb = -std::numeric_limits<double>::infinity();
  bool drew = true;
  for (int tick = 0; tick < 1000 && drew; ++tick)
  {
    FeedMeters(graphics, silence);
    drew = !graphics.OnPartialFrame().empty();
  }
  EXPECT_FALSE(drew) << "the meters settle";
  graphics.Draw();

  IControl* meter = graphics.GetControlWithTag(kCtrlTagInputMeter);
  IControl* knob = ControlOfParam(graphics, kInputGain);
  ASSERT_NE(nullptr, meter);
  ASSERT_NE(nullptr, knob);
  ASSERT_TRUE(meter->GetRECT().R == knob->GetRECT().L) << "the knob lies right beside the meter";
  meter->SetDirty(false);
  const std::vector<IRECT> areas = graphics.OnPartialFrame();
  ASSERT_EQ(1u, areas.size());
  EXPECT_TRUE(areas[0].Contains(meter->GetRECT()));
  EXPECT_TRUE(areas[0].Intersects(knob->GetRECT())) << "a sliver of the knob";
  EXPECT_LT(areas[0].R, knob->GetRECT().L + 1.f) << "no more than a sliver";
  const std::vector<std::uint32_t> partial = picture();

  graphics.Draw();
  EXPECT_EQ(0u, CountDiffering(picture(), partial));
}
