/*
 * Exercises the stock vector controls (knob, toggle, button, panel and text control) through
 * ControlFixture. Each test attaches a control to `graphics`, drives it with mouse events or
 * SetValue, and checks either the bounds it computes or the draw calls recorded when DrawAlone
 * renders it by itself. Parameter changes are read back from `delegate`, whose `events` list holds
 * gesture begin, value and end in order. Typed answers come from `platform` and must be queued
 * before the click that asks for them. Animation advances only when the fixture clock `now` is
 * moved forward before OnFrame. The knob geometry numbers follow from kTestKnobStyle's 20-pixel
 * text strips, 0.8 widget fraction and 8-pixel arcs.
 */
#include <cmath>

#include "framework/graphics/ITextControl.h"
#include "framework/graphics/IVButtonControl.h"
#include "framework/graphics/IVKnobControl.h"
#include "framework/graphics/IVPanelControl.h"
#include "framework/graphics/IVToggleControl.h"
#include "tests/framework/graphics/ControlTestSupport.h"

namespace
{
// A knob style like the editor's: no frame or shadows, 8-pixel arcs, label and value 20 high.
const IVStyle kTestKnobStyle = kDefaultStyle.WithDrawFrame(false)
                                 .WithDrawShadows(false)
                                 .WithWidgetFrac(0.8f)
                                 .WithPointerInnerFrac(0.4f)
                                 .WithPointerThickness(4.f)
                                 .WithValueArcThickness(8.f)
                                 .WithTrackArcThickness(8.f)
                                 .WithLabelText(IText(20.f))
                                 .WithValueText(IText(20.f, EVAlign::Bottom));

} // namespace

TEST_F(ControlFixture, KnobSplitsItsRectangleIntoLabelSquareWidgetAndValue)
{
  // 140 x 160: label strip 20, value strip 20, 140 x 120 left, 0.8 of it 112 x 96, square 96.
  auto* knob = static_cast<IVKnobControl*>(
    graphics->AttachControl(new IVKnobControl(IRECT(0, 0, 140, 160), RecordingDelegate::kGain, "Gain", kTestKnobStyle)));
  EXPECT_EQ(IRECT(0, 0, 140, 20), knob->GetLabelBounds());
  EXPECT_EQ(IRECT(0, 140, 140, 160), knob->GetValueBounds());
  // The 112 x 96 area centred in the 140 x 120 middle (y 20..140) gives a 96 square centred on
  // (70, 80): 70 ± 48 is 22..118 and 80 ± 48 is 32..128.
  EXPECT_EQ(IRECT(22, 32, 118, 128), knob->GetWidgetBounds());
  // The track radius 44 lies 4 inside the square's half side 48. The handle radius 36 lies a
  // further 8, one arc thickness, inside that.
  EXPECT_FLOAT_EQ(44.f, knob->GetTrackRadius());
  EXPECT_FLOAT_EQ(36.f, knob->GetHandleRadius());
}

TEST_F(ControlFixture, KnobDrawsTrackValueArcHandleAndPointerFromItsStyle)
{
  auto* knob = static_cast<IVKnobControl*>(
    graphics->AttachControl(new IVKnobControl(IRECT(0, 0, 140, 160), RecordingDelegate::kGain, "Gain", kTestKnobStyle)));
  // Normalised 0.75 is what sets the value arc's end angle and the value text checked below.
  knob->SetValue(0.75);
  const std::vector<DrawCall> calls = DrawAlone(*knob);

  // Background, then the track, the value arc over it, the handle over both and the pointer on top.
  EXPECT_EQ((std::vector<EShape>{EShape::Rect, EShape::Arc, EShape::Arc, EShape::Ellipse, EShape::Line}),
            ShapeOrder(calls));

  const std::vector<DrawnShape> arcs = Strokes(calls, EShape::Arc);
  ASSERT_EQ(2u, arcs.size());
  // Arc values are the centre x and y, the radius, then the start and end angles. The track always
  // spans the full -135..135 sweep whatever the value.
  EXPECT_EQ((std::vector<float>{70, 80, 44, -135, 135}), arcs[0].values);
  EXPECT_EQ(kDefaultX3Color, arcs[0].color);
  EXPECT_FLOAT_EQ(8.f, arcs[0].thickness);
  // 0.75 of the sweep from -135 is 67.5 degrees.
  EXPECT_EQ((std::vector<float>{70, 80, 44, -135, 67.5f}), arcs[1].values);
  EXPECT_EQ(kDefaultX1Color, arcs[1].color);

  const std::vector<DrawnShape> handle = Fills(calls, EShape::Ellipse);
  ASSERT_EQ(1u, handle.size());
  // The handle is a circle of radius 36 about (70, 80): 70 ± 36 is 34..106 and 80 ± 36 is 44..116.
  EXPECT_EQ(IRECT(34, 44, 106, 116), handle[0].rect);
  EXPECT_EQ(kDefaultFGColor, handle[0].color);

  // The pointer runs along the radius at 67.5 degrees from 0.4 to 0.8 of the handle's radius 36.
  const std::vector<DrawnShape> pointer = Strokes(calls, EShape::Line);
  ASSERT_EQ(1u, pointer.size());
  // PointAt gives the expected point on the circle about the knob centre. The 1e-4 tolerance
  // absorbs float trigonometry differences between the test and the control.
  const ExpectedPoint inner = PointAt(70, 80, 0.4 * 36.0, 67.5);
  const ExpectedPoint outer = PointAt(70, 80, 0.8 * 36.0, 67.5);
  EXPECT_NEAR(inner.x, pointer[0].values[0], 1e-4);
  EXPECT_NEAR(inner.y, pointer[0].values[1], 1e-4);
  EXPECT_NEAR(outer.x, pointer[0].values[2], 1e-4);
  EXPECT_NEAR(outer.y, pointer[0].values[3], 1e-4);
  EXPECT_FLOAT_EQ(4.f, pointer[0].thickness);

  // The label, and the value with the parameter's text and unit: 0.75 of -60..0 dB.
  const std::vector<DrawCall> texts = Texts(calls);
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ("Gain", texts[0].text);
  EXPECT_EQ(IRECT(0, 0, 140, 20), texts[0].rect);
  // -60 + 0.75 × 60 is -15. The drawn text carries one decimal and the unit.
  EXPECT_EQ("-15.0 dB", texts[1].text);
  EXPECT_EQ(IRECT(0, 140, 140, 160), texts[1].rect);
}

// With anchorFrac 0.5 the anchor sits at -135 + 0.5 × 270 = 0 degrees, straight up. The value arc
// runs from the anchor to the value's angle, smaller angle first, so it grows either way from the
// top.
TEST_F(ControlFixture, KnobValueArcStartsAtTheAnchor)
{
  auto* knob = static_cast<IVKnobControl*>(graphics->AttachControl(
    new IVKnobControl(IRECT(0, 0, 140, 160), RecordingDelegate::kGain, "Gain", kTestKnobStyle.WithAnchorFrac(0.5f))));
  knob->SetValue(0.0);
  std::vector<DrawnShape> arcs = Strokes(DrawAlone(*knob), EShape::Arc);
  ASSERT_EQ(2u, arcs.size());
  EXPECT_FLOAT_EQ(-135.f, arcs[1].values[3]);
  EXPECT_FLOAT_EQ(0.f, arcs[1].values[4]);

  knob->SetValue(1.0);
  arcs = Strokes(DrawAlone(*knob), EShape::Arc);
  EXPECT_FLOAT_EQ(0.f, arcs[1].values[3]);
  EXPECT_FLOAT_EQ(135.f, arcs[1].values[4]);

  knob->SetValue(0.5);
  arcs = Strokes(DrawAlone(*knob), EShape::Arc);
  // At value 0.5 the value angle equals the anchor, so the arc has zero length rather than
  // disappearing from the call list.
  EXPECT_FLOAT_EQ(arcs[1].values[3], arcs[1].values[4]);
}

TEST_F(ControlFixture, KnobDragIsGearedAndFineWithShiftAndTellsTheHostOneGesture)
{
  auto* knob = static_cast<IVKnobControl*>(graphics->AttachControl(new IVKnobControl(
    IRECT(0, 0, 140, 160), RecordingDelegate::kMix, "Mix", kTestKnobStyle, false, false, EDirection::Vertical, 4.0)));
  // kMix starts at normalised 0.5, so a move either way shows in the value.
  ASSERT_DOUBLE_EQ(0.5, knob->GetValue());

  graphics->OnMouseDown(70, 80, IMouseMod(true));
  // Pressing hides the cursor, as the style's hideCursor defaults to true.
  EXPECT_TRUE(graphics->IsCursorHidden());
  // 160 pixels times gearing 4 sweep the range: 64 pixels up are 0.1.
  graphics->OnMouseDrag(70, 16, 0, -64, IMouseMod(true));
  EXPECT_NEAR(0.6, knob->GetValue(), 1e-12);
  graphics->OnMouseDrag(70, 80, 0, 64, IMouseMod(true, false, true));
  // The same 64 pixels down with shift move only 0.01, a tenth of the normal step: 0.6 falls to
  // 0.59.
  EXPECT_NEAR(0.59, knob->GetValue(), 1e-12);
  graphics->OnMouseDrag(70, 80, 0, -10000, IMouseMod(true));
  // A drag far past the end clamps at 1.0 instead of overflowing the normalised range.
  EXPECT_DOUBLE_EQ(1.0, knob->GetValue());
  graphics->OnMouseUp(70, 80, IMouseMod(true));
  EXPECT_FALSE(graphics->IsCursorHidden());

  // Normalised 1.0 is 100 in kMix's real units.
  EXPECT_DOUBLE_EQ(100.0, delegate.GetParam(RecordingDelegate::kMix)->Value());
  ASSERT_GE(delegate.events.size(), 3u);
  EXPECT_EQ("begin", delegate.events.front().what);
  EXPECT_EQ("end", delegate.events.back().what);
  // However many drag events there were, the host sees one begin, only value events in between,
  // and one end.
  for (std::size_t i = 1; i + 1 < delegate.events.size(); ++i)
    EXPECT_EQ("value", delegate.events[i].what);
}

TEST_F(ControlFixture, KnobValueTextTakesATypedValueAndDoubleClickRestoresTheDefault)
{
  auto* knob = static_cast<IVKnobControl*>(graphics->AttachControl(
    new IVKnobControl(IRECT(0, 0, 140, 160), RecordingDelegate::kGain, "Gain", kTestKnobStyle, true)));
  // The answer is queued before the click because the text entry is requested synchronously during
  // the mouse handling.
  platform->EnterText("-12");
  // (70, 150) falls in the value strip (y 140..160), which is what opens text entry rather than
  // starting a drag.
  graphics->OnMouseDown(70, 150, IMouseMod(true));
  graphics->OnMouseUp(70, 150, IMouseMod(true));
  ASSERT_EQ(1u, platform->TextEntryRequests().size());
  // The entry starts from the current value -30 without the unit, and sits over the value strip.
  EXPECT_EQ("-30.0", platform->TextEntryRequests()[0].initial);
  EXPECT_EQ(IRECT(0, 140, 140, 160), platform->TextEntryRequests()[0].bounds);
  EXPECT_DOUBLE_EQ(-12.0, delegate.GetParam(RecordingDelegate::kGain)->Value());
  // -12 dB on the -60..0 range normalises to 48 / 60 = 0.8.
  EXPECT_DOUBLE_EQ(0.8, knob->GetValue());

  // Text that is no number, and values beyond the range.
  platform->EnterText("loud");
  graphics->OnMouseDown(70, 150, IMouseMod(true));
  graphics->OnMouseUp(70, 150, IMouseMod(true));
  // Text that does not parse leaves the parameter at its previous -12.
  EXPECT_DOUBLE_EQ(-12.0, delegate.GetParam(RecordingDelegate::kGain)->Value());
  platform->EnterText("+99");
  graphics->OnMouseDown(70, 150, IMouseMod(true));
  graphics->OnMouseUp(70, 150, IMouseMod(true));
  // +99 is clamped to the range maximum 0 dB.
  EXPECT_DOUBLE_EQ(0.0, delegate.GetParam(RecordingDelegate::kGain)->Value());

  // The double click lands on the widget square, not the value strip, and resets to the default
  // -30, normalised 0.5.
  graphics->OnMouseDblClick(70, 80, IMouseMod(true));
  EXPECT_DOUBLE_EQ(-30.0, delegate.GetParam(RecordingDelegate::kGain)->Value());
  EXPECT_DOUBLE_EQ(0.5, knob->GetValue());
}

TEST_F(ControlFixture, ToggleShowsTheParameterNameAndFlipsItsParameter)
{
  const IVStyle style = kDefaultStyle.WithDrawShadows(false).WithRoundness(1.f).WithColor(kPR, IColor(255, 255, 205, 67));
  auto* toggle = static_cast<IVToggleControl*>(
    graphics->AttachControl(new IVToggleControl(IRECT(0, 0, 60, 60), RecordingDelegate::kSwitch, "", style, "OFF", "ON")));
  // An empty label makes the toggle show the parameter's own name.
  EXPECT_EQ("Switch", toggle->GetLabelStr());

  std::vector<DrawCall> calls = DrawAlone(*toggle);
  std::vector<DrawnShape> bodies = Fills(calls, EShape::RoundRect);
  ASSERT_EQ(1u, bodies.size());
  // Off, the body is filled with kFG. kPR, recoloured in the style, is expected only once the
  // toggle is on.
  EXPECT_EQ(kDefaultFGColor, bodies[0].color);
  // Fully rounded: half the shorter side of the body inside the half-pixel frame inset.
  EXPECT_FLOAT_EQ(0.5f * bodies[0].rect.H(), bodies[0].values[0]);
  std::vector<DrawCall> texts = Texts(calls);
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ("Switch", texts[0].text);
  // The second text is the off-state string passed to the constructor.
  EXPECT_EQ("OFF", texts[1].text);

  graphics->OnMouseDown(30, 40, IMouseMod(true));
  graphics->OnMouseUp(30, 40, IMouseMod(true));
  EXPECT_TRUE(delegate.GetParam(RecordingDelegate::kSwitch)->Bool());
  calls = DrawAlone(*toggle);
  EXPECT_EQ(IColor(255, 255, 205, 67), Fills(calls, EShape::RoundRect)[0].color);
  EXPECT_EQ("ON", Texts(calls)[1].text);

  graphics->OnMouseDown(30, 40, IMouseMod(true));
  // A press without a release flips it back, so the toggle acts on mouse down.
  EXPECT_FALSE(delegate.GetParam(RecordingDelegate::kSwitch)->Bool());
}

TEST_F(ControlFixture, ToggleWithoutShownLabelUsesItsWholeRectangle)
{
  auto* toggle = static_cast<IVToggleControl*>(graphics->AttachControl(new IVToggleControl(
    IRECT(0, 0, 32, 32), RecordingDelegate::kSwitch, "", kDefaultStyle.WithShowLabel(false).WithDrawShadows(false))));
  EXPECT_EQ(IRECT(0, 0, 32, 32), toggle->GetWidgetBounds());
  // With the label hidden only one text remains to be drawn.
  EXPECT_EQ(1u, Texts(DrawAlone(*toggle)).size());
}

TEST_F(ControlFixture, ButtonRunsItsActionAndTheSplashEndsWithTheAnimation)
{
  int clicks = 0;
  auto* button = static_cast<IVButtonControl*>(graphics->AttachControl(new IVButtonControl(
    IRECT(0, 0, 40, 40),
    [&](IControl* pCaller) {
      ++clicks;
      // The splash helper starts the control's animation. The test counts clicks separately to
      // prove the lambda ran once.
      SplashClickActionFunc(pCaller);
    },
    "LOAD", kDefaultStyle.WithDrawFrame(false).WithDrawShadows(false).WithRoundness(0.2f))));

  graphics->OnMouseDown(20, 20, IMouseMod(true));
  graphics->OnMouseUp(20, 20, IMouseMod(true));
  EXPECT_EQ(1, clicks);
  // The value stays 1 after mouse up while the animation runs, unlike the unanimated button below.
  EXPECT_DOUBLE_EQ(1.0, button->GetValue());
  ASSERT_TRUE(button->GetAnimationFunction());

  // Halfway through the default duration the splash radius should be half its maximum.
  now += kDefaultAnimationDurationSeconds / 2.0;
  EXPECT_TRUE(graphics->OnFrame());
  EXPECT_FLOAT_EQ(0.5f * button->GetMaxSplashRadius(), button->GetSplashRadius());
  const std::vector<DrawnShape> pressed = recorder->Fills(EShape::RoundRect);
  ASSERT_EQ(1u, pressed.size());
  EXPECT_EQ(kDefaultPRColor, pressed[0].color);
  // Roundness 0.2 of half the 40-pixel side gives a corner radius of 4.
  EXPECT_FLOAT_EQ(0.2f * 20.f, pressed[0].values[0]);

  // Advancing a full duration more passes the end. The animation function is cleared, releasing
  // the button and collapsing the splash.
  now += kDefaultAnimationDurationSeconds;
  graphics->OnFrame();
  EXPECT_FALSE(button->GetAnimationFunction());
  EXPECT_DOUBLE_EQ(0.0, button->GetValue());
  EXPECT_FLOAT_EQ(0.f, button->GetSplashRadius());
}

TEST_F(ControlFixture, ButtonWithoutAnimationIsReleasedAtMouseUp)
{
  int clicks = 0;
  auto* button = graphics->AttachControl(new IVButtonControl(IRECT(0, 0, 40, 40), [&](IControl*) { ++clicks; }));
  graphics->OnMouseDown(20, 20, IMouseMod(true));
  // Without an animation the button is held only while the mouse is down.
  EXPECT_DOUBLE_EQ(1.0, button->GetValue());
  graphics->OnMouseUp(20, 20, IMouseMod(true));
  EXPECT_DOUBLE_EQ(0.0, button->GetValue());
  EXPECT_EQ(1, clicks);
}

TEST_F(ControlFixture, PanelFramesItsBodyBelowTheTitleInsetForShadows)
{
  const IVStyle style = kDefaultStyle.WithRoundness(0.05f).WithFrameThickness(2.f).WithColor(kFG, COLOR_TRANSPARENT)
                          .WithLabelText(IText(20.f, COLOR_GRAY, kDefaultFontID, EAlign::Near, EVAlign::Middle));
  auto* panel = static_cast<IVPanelControl*>(graphics->AttachControl(new IVPanelControl(IRECT(18, 10, 206, 238), " Input", style)));
  // A panel takes no mouse input, so clicks pass to the controls under it.
  EXPECT_TRUE(panel->GetIgnoreMouse());
  const std::vector<DrawCall> calls = DrawAlone(*panel);
  const std::vector<DrawnShape> frames = Strokes(calls, EShape::RoundRect);
  ASSERT_EQ(1u, frames.size());
  // Body (18, 30, 206, 238): half the frame in, then the shadow offset 3 at left, right and bottom.
  EXPECT_EQ(IRECT(22, 31, 202, 234), frames[0].rect);
  EXPECT_FLOAT_EQ(2.f, frames[0].thickness);
  // The corner radius is roundness 0.05 × half the 180-pixel frame width (202 − 22) = 4.5.
  EXPECT_FLOAT_EQ(0.05f * 0.5f * 180.f, frames[0].values[0]);
  const std::vector<DrawCall> texts = Texts(calls);
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ(" Input", texts[0].text);
  // The title is drawn in the strip above the body.
  EXPECT_EQ(IRECT(18, 10, 206, 30), texts[0].rect);
}

TEST_F(ControlFixture, TextControlSizedToItsTextStaysCentred)
{
  // The recording back end measures half the size per character: 10 characters at 20 are 100 wide.
  auto* text = static_cast<ITextControl*>(graphics->AttachControl(
    new ITextControl(IRECT(0, 520, 320, 568), "0123456789", IText(20.f), COLOR_TRANSPARENT, true)));
  // The 100 x 20 text is centred in the 320 x 48 rectangle: x (320 − 100) / 2 = 110..210, and y
  // 544 ± 10 = 534..554.
  EXPECT_EQ(IRECT(110, 534, 210, 554), text->GetRECT());
  EXPECT_TRUE(text->GetIgnoreMouse());
  const std::vector<DrawCall> calls = DrawAlone(*text);
  ASSERT_EQ(1u, calls.size());
  // Only the text is drawn.
  EXPECT_EQ(EDrawOp::DrawText, calls[0].op);

  text->SetStr("01234");
  // Five characters are 50 wide, so the rectangle shrinks about the same centre to 135..185 and
  // keeps its height.
  EXPECT_EQ(IRECT(135, 534, 185, 554), text->GetRECT());
}
