#pragma once

// Partial frames of the whole editor against whole frames, the same whichever back end draws: the
// cairo and the GDI+ picture tests run the same check.

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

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
