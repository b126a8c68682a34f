#include "framework/graphics/ICornerResizerControl.h"
#include "tests/framework/graphics/ControlTestSupport.h"

namespace
{
std::vector<std::string> Events(const ProbeControl& control)
{
  std::vector<std::string> events;
  for (const auto& event : control.mouse)
    events.push_back(event.what);
  return events;
}
} // namespace

TEST_F(ControlFixture, TheTopmostControlThatTakesTheMouseGetsTheClick)
{
  auto* bottom = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(0, 0, 100, 100))));
  auto* top = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(50, 50, 150, 150))));
  EXPECT_EQ(top, graphics->GetMouseControl(60, 60));
  EXPECT_EQ(bottom, graphics->GetMouseControl(40, 40));
  EXPECT_EQ(nullptr, graphics->GetMouseControl(200, 200));
  // Right and bottom edges belong to the neighbour.
  EXPECT_EQ(nullptr, graphics->GetMouseControl(150, 60));

  top->Hide(true);
  EXPECT_EQ(bottom, graphics->GetMouseControl(60, 60));
  top->Hide(false);
  top->SetDisabled(true);
  EXPECT_EQ(bottom, graphics->GetMouseControl(60, 60));
  top->SetDisabled(false);
  top->SetIgnoreMouse(true);
  EXPECT_EQ(bottom, graphics->GetMouseControl(60, 60));
}

TEST_F(ControlFixture, TheClickedControlCapturesDragsAndTheMouseUpWithTheirModifiers)
{
  auto* a = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(0, 0, 100, 100))));
  auto* b = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(100, 0, 200, 100))));
  const IMouseMod shiftLeft(true, false, true);
  graphics->OnMouseDown(10, 10, shiftLeft);
  graphics->OnMouseDrag(150, 10, 140, 0, shiftLeft);
  graphics->OnMouseDrag(150, 10, 0, 0, shiftLeft);
  graphics->OnMouseUp(150, 10, IMouseMod(true));

  EXPECT_EQ((std::vector<std::string>{"down", "drag", "up"}), Events(*a));
  EXPECT_TRUE(Events(*b).empty());
  EXPECT_EQ(shiftLeft, a->mouse[0].mod);
  EXPECT_FLOAT_EQ(150.f, a->mouse[1].x);
  EXPECT_EQ(nullptr, graphics->GetCapturedControl());
}

TEST_F(ControlFixture, MouseOverEventsGoOutOnlyWhileTrackingIsOn)
{
  auto* a = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(0, 0, 100, 100))));
  auto* b = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(100, 0, 200, 100))));
  graphics->OnMouseOver(10, 10, IMouseMod());
  EXPECT_TRUE(a->mouse.empty());

  graphics->EnableTooltips(true);
  EXPECT_TRUE(graphics->MouseOverEnabled());
  graphics->OnMouseOver(10, 10, IMouseMod());
  EXPECT_TRUE(a->GetMouseIsOver());
  graphics->OnMouseOver(110, 10, IMouseMod());
  EXPECT_FALSE(a->GetMouseIsOver());
  EXPECT_TRUE(b->GetMouseIsOver());
  graphics->OnMouseOut();
  EXPECT_FALSE(b->GetMouseIsOver());
  EXPECT_EQ((std::vector<std::string>{"over", "out"}), Events(*a));
  EXPECT_EQ((std::vector<std::string>{"over", "out"}), Events(*b));
}

TEST_F(ControlFixture, TheCornerResizerIsHitFirstAndDraggingItChangesOnlyTheScale)
{
  graphics->SetSizeConstraints(400, 1600, 300, 1200);
  auto* under = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(graphics->GetBounds())));
  auto* resizer = new ICornerResizerControl(graphics->GetBounds(), 20.f);
  EXPECT_EQ(IRECT(781, 581, 799, 599), resizer->GetRECT());
  graphics->AttachCornerResizer(resizer, EUIResizerMode::Scale, false);
  EXPECT_EQ(IRECT(780, 580, 800, 600), resizer->GetRECT());
  EXPECT_EQ(resizer, graphics->GetMouseControl(790, 590));

  graphics->EnableMouseOver(true);
  graphics->OnMouseOver(790, 590, IMouseMod());
  EXPECT_EQ(ECursor::SizeNWSE, graphics->GetMouseCursor());

  graphics->OnMouseDown(795, 595, IMouseMod(true));
  EXPECT_TRUE(resizer->IsDragging());
  graphics->OnMouseDrag(1000, 700, 205, 105, IMouseMod(true));
  graphics->OnMouseUp(1000, 700, IMouseMod(true));

  // The window's corner went to (1000, 700) window pixels: the smaller ratio to 800 x 600 wins.
  EXPECT_FLOAT_EQ(700.f / 600.f, graphics->GetDrawScale());
  EXPECT_EQ(800, graphics->Width());
  EXPECT_EQ(600, graphics->Height());
  const float side = 20.f / graphics->GetDrawScale();
  EXPECT_EQ(IRECT(800 - side, 600 - side, 800, 600), resizer->GetRECT());
  EXPECT_TRUE(under->mouse.empty());
  EXPECT_FALSE(resizer->IsDragging());

  graphics->OnMouseOver(10, 10, IMouseMod());
  EXPECT_EQ(ECursor::Arrow, graphics->GetMouseCursor());
}
