/*
 * Checks the editor that the fixture opens at 800 by 600: each control's index, type, rectangle,
 * style, parameter or tag and label; the background, footer texts and corner resizer; the four
 * tagged controls and the meters' settings; the registered fonts; how parameter values reach
 * controls; and resizing by the corner. One checker walks a table of expected placements in
 * attachment order and branches on the kind of control. Tests outside the fixture open the editor
 * directly on a plug-in, to see that each opening builds a fresh context and that nothing opens
 * without a make-graphics function.
 */
#include <string>

#include "editor/EditorStyles.h"
#include "editor/QLICornerResizerControl.h"
#include "editor/QThresholdKnobControl.h"
#include "editor/QVMeter.h"
#include "framework/graphics/IPanelControl.h"
#include "framework/graphics/ITextControl.h"
#include "framework/graphics/IVButtonControl.h"
#include "framework/graphics/IVKnobControl.h"
#include "framework/graphics/IVPanelControl.h"
#include "framework/graphics/IVToggleControl.h"
#include "tests/editor/EditorTestSupport.h"

namespace
{
// Picks the branch of CheckPlaced that applies. ThresholdKnob gets all the knob checks plus a
// check of its own type and tag.
enum class EKind
{
  Panel,
  Meter,
  Knob,
  ThresholdKnob,
  Switch,
  Button
};

// One expected control. For panels and buttons paramOrTag is -1, and CheckPlaced never reads it
// for those kinds.
struct Placed
{
  EKind kind;
  int paramOrTag; // the parameter of knobs and switches, the tag of meters
  IRECT rect;
  const char* label; // the label of panels, knobs and buttons
  // Compared by value with the control's whole style, so any changed colour or flag in the
  // editor's style fails the test.
  const IVStyle* style;
};

// Controls 3 onwards (after the background and the two footer texts), in attachment order.
const std::vector<Placed> kPlaced = {
  {EKind::Button, -1, IRECT(0, 540, 320, 568), "", &kAboutButtonStyle},
  {EKind::Button, -1, IRECT(340, 540, 380, 580), "LOAD", &kButtonStyle},
  {EKind::Button, -1, IRECT(420, 540, 460, 580), "SAVE", &kButtonStyle},
  {EKind::Panel, -1, IRECT(18, 10, 206, 238), " Input", &kPanelStyle},
  {EKind::Meter, kCtrlTagInputMeter, IRECT(34, 46, 49, 168), "", &kMeterStyle},
  {EKind::Knob, kInputGain, IRECT(49, 46, 190, 168), "Input gain", &kKnobStyle},
  {EKind::Switch, kInputPad, IRECT(42, 172, 100, 226), "Input pad", &kSwitchStyle},
  {EKind::Switch, kPhaseReverse, IRECT(124, 172, 182, 226), "Phase Rev.", &kSwitchStyle},
  {EKind::Panel, -1, IRECT(16, 236, 204, 512), " Drive", &kPanelStyle},
  {EKind::Knob, kDriveLevel, IRECT(28, 268, 192, 372), "Amount", &kKnobStyle},
  {EKind::Knob, kDriveDryWet, IRECT(28, 396, 192, 500), "Dry / Wet", &kKnobStyle},
  {EKind::Switch, kDriveEnable, IRECT(172, 256, 204, 288), "Drive Enable", &kEnableSwitchStyle},
  {EKind::Switch, kBassBoost, IRECT(276, 24, 336, 82), "Bass Boost", &kSwitchStyle},
  {EKind::Switch, kTransient, IRECT(464, 24, 524, 82), "Transient", &kSwitchStyle},
  {EKind::Panel, -1, IRECT(212, 90, 588, 512), " Equalizer", &kPanelStyle},
  {EKind::Switch, kEQEnable, IRECT(556, 110, 588, 142), "EQ Enable", &kEnableSwitchStyle},
  {EKind::Knob, kEQLowFreq, IRECT(228, 126, 321.33f, 228), "Low freq.", &kKnobStyle},
  {EKind::Knob, kEQMidFreq, IRECT(353.33f, 126, 446.67f, 228), "Mid freq.", &kKnobStyle},
  {EKind::Knob, kEQHighFreq, IRECT(478.67f, 126, 572, 228), "High freq.", &kKnobStyle},
  {EKind::Knob, kEQLowGain, IRECT(228, 260, 321.33f, 362), "Low gain", &kEqGainKnobStyle},
  {EKind::Knob, kEQMidGain, IRECT(353.33f, 260, 446.67f, 362), "Mid gain", &kEqGainKnobStyle},
  {EKind::Knob, kEQHighGain, IRECT(478.67f, 260, 572, 362), "High gain", &kEqGainKnobStyle},
  {EKind::Knob, kEQMidQ, IRECT(353.33f, 394, 446.67f, 496), "Mid Q", &kKnobStyle},
  {EKind::Knob, kHiPassFreq, IRECT(230, 396, 319.33f, 494), "High pass", &kKnobStyle},
  {EKind::Knob, kLowPassFreq, IRECT(480.67f, 396, 570, 494), "Low pass", &kKnobStyle},
  {EKind::Panel, -1, IRECT(592, 8, 784, 344), " Compressor", &kPanelStyle},
  {EKind::ThresholdKnob, kCompThreshold, IRECT(636, 66, 698, 178), "Threshold", &kThresholdKnobStyle},
  {EKind::Knob, kCompRatio, IRECT(636, 224, 698, 336), "Ratio", &kKnobStyle},
  {EKind::Knob, kCompOutGain, IRECT(714, 66, 776, 178), "Out gain", &kKnobStyle},
  {EKind::Knob, kCompDryWet, IRECT(714, 224, 776, 336), "Dry / Wet", &kKnobStyle},
  {EKind::Meter, kCtrlTagGainReductionMeter, IRECT(604, 40, 628, 332), "", &kGainReductionMeterStyle},
  {EKind::Switch, kCompEnable, IRECT(752, 28, 784, 60), "Comp. Enable", &kEnableSwitchStyle},
  {EKind::Panel, -1, IRECT(592, 344, 784, 512), " Output", &kPanelStyle},
  {EKind::Meter, kCtrlTagOutputMeter, IRECT(608, 380, 624, 496), "", &kMeterStyle},
  {EKind::Knob, kOutputGain, IRECT(624, 380, 768, 496), "Output gain", &kKnobStyle},
};

// Index in the graphics context of kPlaced[0]. Controls 0 to 2 are checked in
// BackgroundFooterAndCornerResizer; kPlaced[5], the input gain knob, is control 8.
constexpr int kFirstPlaced = 3;

// ASSERT_* in a void helper returns only from this helper. A null control or a failed cast ends
// the checks of this one control, and the caller's loop goes on with the next.
void CheckPlaced(const Placed& expected, IControl* control, const std::string& what)
{
  ASSERT_NE(nullptr, control) << what;
  // Compared within a tolerance because the equaliser's rectangles fall on thirds such as 321.33
  // and 446.67.
  ExpectRectNear(expected.rect, control->GetRECT(), what.c_str());
  auto* vector = dynamic_cast<IVectorBase*>(control);
  ASSERT_NE(nullptr, vector) << what;
  // Every kind must be an IVectorBase. A style mismatch is reported but the kind-specific checks
  // still run.
  EXPECT_TRUE(*expected.style == vector->GetStyle()) << what;
  switch (expected.kind)
  {
    case EKind::Panel:
      EXPECT_NE(nullptr, dynamic_cast<IVPanelControl*>(control)) << what;
      EXPECT_EQ(expected.label, vector->GetLabelStr()) << what;
      EXPECT_EQ(kNoTag, control->GetTag()) << what;
      break;
    case EKind::Meter:
      EXPECT_NE(nullptr, dynamic_cast<QVMeter*>(control)) << what;
      EXPECT_EQ(expected.paramOrTag, control->GetTag()) << what;
      EXPECT_EQ(kNoParameter, control->GetParamIdx()) << what;
      break;
    case EKind::ThresholdKnob:
      EXPECT_NE(nullptr, dynamic_cast<QThresholdKnobControl*>(control)) << what;
      // A threshold knob must also be an IVKnobControl and passes the same knob checks; only the
      // tag check below tells the two apart.
      [[fallthrough]];
    case EKind::Knob:
    {
      auto* knob = dynamic_cast<IVKnobControl*>(control);
      ASSERT_NE(nullptr, knob) << what;
      EXPECT_EQ(expected.paramOrTag, control->GetParamIdx()) << what;
      EXPECT_EQ(expected.label, knob->GetLabelStr()) << what;
      EXPECT_TRUE(knob->IsValueEditable()) << what;
      EXPECT_FALSE(knob->GetValueInWidget()) << what;
      EXPECT_EQ(EDirection::Vertical, knob->GetDirection()) << what;
      EXPECT_DOUBLE_EQ(4.0, knob->GetGearing()) << what;
      // Only the threshold knob carries a tag (kCtrlTagThresholdKnob); every plain knob must have
      // kNoTag.
      EXPECT_EQ(expected.kind == EKind::ThresholdKnob ? kCtrlTagThresholdKnob : kNoTag, control->GetTag()) << what;
      break;
    }
    case EKind::Switch:
    {
      auto* toggle = dynamic_cast<IVToggleControl*>(control);
      ASSERT_NE(nullptr, toggle) << what;
      EXPECT_EQ(expected.paramOrTag, control->GetParamIdx()) << what;
      // An empty label shows the parameter's name, where the style shows labels at all.
      EXPECT_EQ(expected.label, toggle->GetLabelStr()) << what;
      EXPECT_EQ("OFF", toggle->GetOffText()) << what;
      EXPECT_EQ("ON", toggle->GetOnText()) << what;
      EXPECT_EQ(kNoTag, control->GetTag()) << what;
      break;
    }
    case EKind::Button:
    {
      auto* button = dynamic_cast<IVButtonControl*>(control);
      ASSERT_NE(nullptr, button) << what;
      EXPECT_EQ(expected.label, button->GetLabelStr()) << what;
      EXPECT_EQ(EVShape::Rectangle, button->GetShape()) << what;
      // LOAD and SAVE have labels, so both their label and value are drawn inside the button. The
      // about button, kPlaced[0], has an empty label and expects both flags false.
      const bool inButton = *expected.label != '\0';
      EXPECT_EQ(inButton, button->GetLabelInWidget()) << what;
      EXPECT_EQ(inButton, button->GetValueInWidget()) << what;
      // Each button must have an action function attached.
      EXPECT_TRUE(button->GetActionFunction()) << what;
      break;
    }
  }
}
} // namespace

TEST_F(EditorFixture, EveryControlStandsAtItsRectangleAt800x600)
{
  ASSERT_NE(nullptr, graphics);
  // The count must equal 3 plus the table's 35 entries, and the next line pins it at 38. Adding a
  // control therefore needs both a table entry and a changed number.
  ASSERT_EQ(kFirstPlaced + static_cast<int>(kPlaced.size()), graphics->NControls());
  EXPECT_EQ(38, graphics->NControls());
  for (std::size_t i = 0; i < kPlaced.size(); ++i)
  {
    const int idx = kFirstPlaced + static_cast<int>(i);
    // The message names the absolute control index, so a failure points straight at the control in
    // attachment order.
    CheckPlaced(kPlaced[i], graphics->GetControl(idx), "control " + std::to_string(idx));
  }
}

TEST_F(EditorFixture, BackgroundFooterAndCornerResizer)
{
  // Control 0 is the full-window background, filled with opaque black.
  auto* background = dynamic_cast<IPanelControl*>(graphics->GetControl(0));
  ASSERT_NE(nullptr, background);
  EXPECT_EQ(IRECT(0, 0, 800, 600), background->GetRECT());
  EXPECT_EQ(IPattern(COLOR_BLACK), background->GetPattern());

  // Sized to their texts, centred on their given rectangles.
  auto* title = dynamic_cast<ITextControl*>(graphics->GetControl(1));
  ASSERT_NE(nullptr, title);
  EXPECT_EQ("Vardel Q5870 Bass Channel", title->GetStr());
  EXPECT_EQ("title", title->GetText().mFont);
  EXPECT_FLOAT_EQ(22.f, title->GetText().mSize);
  EXPECT_EQ(IColor(255, 127, 127, 127), title->GetText().mFGColor);
  EXPECT_EQ(COLOR_TRANSPARENT, title->GetBGColor());
  EXPECT_TRUE(title->GetSizeToText());
  // MW and MH are the rectangle's centre. Because the text control sizes to its text, its height
  // equals the 22-point font size.
  EXPECT_FLOAT_EQ(160.f, title->GetRECT().MW());
  EXPECT_FLOAT_EQ(544.f, title->GetRECT().MH());
  EXPECT_FLOAT_EQ(22.f, title->GetRECT().H());
  auto* made = dynamic_cast<ITextControl*>(graphics->GetControl(2));
  ASSERT_NE(nullptr, made);
  EXPECT_EQ("Made in Italy", made->GetStr());
  EXPECT_EQ("text", made->GetText().mFont);
  EXPECT_FLOAT_EQ(16.f, made->GetText().mSize);
  EXPECT_FLOAT_EQ(160.f, made->GetRECT().MW());
  EXPECT_FLOAT_EQ(584.f, made->GetRECT().MH());

  // At scale 1 the resizer is a 20-pixel square in the lower-right corner.
  // ResizingByTheCornerChangesOnlyTheDrawingScale shows it shrinking in layout units as the scale
  // grows.
  auto* resizer = dynamic_cast<QLICornerResizerControl*>(graphics->GetCornerResizer());
  ASSERT_NE(nullptr, resizer);
  EXPECT_EQ(IRECT(780, 580, 800, 600), resizer->GetRECT());
  // Scale mode without relayout means a resize changes only the draw scale, never the controls'
  // rectangles.
  EXPECT_EQ(EUIResizerMode::Scale, graphics->GetResizerMode());
  EXPECT_FALSE(graphics->GetLayoutOnResize());
  EXPECT_TRUE(graphics->TooltipsEnabled());
  EXPECT_TRUE(graphics->MouseOverEnabled());
}

TEST_F(EditorFixture, ExactlyFourControlsCarryTags)
{
  int tagged = 0;
  // Counts tagged controls over all 38. The four are the three meters and the threshold knob.
  graphics->ForAllControls([&](IControl& control) { tagged += control.GetTag() != kNoTag ? 1 : 0; });
  EXPECT_EQ(4, tagged);
  EXPECT_EQ(IRECT(34, 46, 49, 168), Tagged<QVMeter>(kCtrlTagInputMeter)->GetRECT());
  EXPECT_EQ(IRECT(608, 380, 624, 496), Tagged<QVMeter>(kCtrlTagOutputMeter)->GetRECT());
  EXPECT_EQ(IRECT(604, 40, 628, 332), Tagged<QVMeter>(kCtrlTagGainReductionMeter)->GetRECT());
  EXPECT_EQ(IRECT(636, 66, 698, 178), Tagged<QThresholdKnobControl>(kCtrlTagThresholdKnob)->GetRECT());
  // The test expects no control to carry tag 3, so the lookup returns null rather than some
  // control.
  EXPECT_EQ(nullptr, graphics->GetControlWithTag(3));
}

TEST_F(EditorFixture, OnlyTheGainReductionMeterIsReversedAndShowsAScale)
{
  auto* input = Tagged<QVMeter>(kCtrlTagInputMeter);
  auto* output = Tagged<QVMeter>(kCtrlTagOutputMeter);
  auto* reduction = Tagged<QVMeter>(kCtrlTagGainReductionMeter);
  EXPECT_FALSE(input->IsReversed());
  EXPECT_FALSE(output->IsReversed());
  // The gain reduction meter alone is reversed, so its bar hangs from its top (0 dB) edge.
  EXPECT_TRUE(reduction->IsReversed());
  EXPECT_FALSE(input->GetShowScale());
  EXPECT_FALSE(output->GetShowScale());
  EXPECT_TRUE(reduction->GetShowScale());
  EXPECT_DOUBLE_EQ(-36.0, input->GetMinDb());
  EXPECT_DOUBLE_EQ(-36.0, output->GetMinDb());
  // The gain reduction meter spans -20 to 0 dB, while input and output bottom out at -36 dB.
  EXPECT_DOUBLE_EQ(-20.0, reduction->GetMinDb());
  EXPECT_DOUBLE_EQ(0.0, reduction->GetMaxDb());
}

TEST_F(EditorFixture, FontsAreRegisteredUnderTheirIDs)
{
  EXPECT_TRUE(graphics->HasFont("Roboto-Regular"));
  EXPECT_TRUE(graphics->HasFont("text"));
  EXPECT_TRUE(graphics->HasFont("title"));
  // Looks for the file name as a substring of the path, so the test does not depend on the font
  // folder's location.
  EXPECT_NE(std::string::npos, graphics->GetFontPath("text").find("TitilliumWeb-Regular.ttf"));
  EXPECT_NE(std::string::npos, graphics->GetFontPath("title").find("Oxanium-Medium.ttf"));
}

TEST_F(EditorFixture, ControlsShowTheParametersCurrentValues)
{
  // kFirstPlaced + 5 is the input gain knob; + 6 is the input pad switch and + 13 is the transient
  // switch in kPlaced.
  auto* gain = dynamic_cast<IVKnobControl*>(graphics->GetControl(kFirstPlaced + 5));
  ASSERT_NE(nullptr, gain);
  // Knobs hold the parameter's normalized value, not its value in its own units.
  EXPECT_DOUBLE_EQ(plug.GetParam(kInputGain)->GetNormalized(), gain->GetValue());

  plug.GetParam(kInputPad)->Set(1.0);
  // Sending from the delegate pushes the value to the control at once, without waiting for an
  // idle.
  plug.SendParameterValueFromDelegate(kInputPad, 1.0, true);
  EXPECT_DOUBLE_EQ(1.0, graphics->GetControl(kFirstPlaced + 6)->GetValue());

  // Automation arrives at the parameter only; the host's idle brings the control along.
  plug.GetParam(kTransient)->Set(1.0);
  // Here the control only catches up with the parameter when the host's idle runs.
  plug.GetEditorView()->OnHostIdle();
  EXPECT_DOUBLE_EQ(1.0, graphics->GetControl(kFirstPlaced + 13)->GetValue());
}

TEST_F(EditorFixture, ResizingByTheCornerChangesOnlyTheDrawingScale)
{
  std::vector<IRECT> before;
  for (int i = 0; i < graphics->NControls(); ++i)
    before.push_back(graphics->GetControl(i)->GetRECT());

  // (790, 590) lies inside the resizer's square (780..800, 580..600), so this press starts a
  // corner drag.
  graphics->OnMouseDown(790, 590, IMouseMod(true));
  // The drag ends at 1200 by 900. That gives 1200 / 800 = 900 / 600 = 1.5, so the aspect ratio is
  // kept and the scale is 1.5.
  graphics->OnMouseDrag(1200, 900, 410, 310, IMouseMod(true));
  graphics->OnMouseUp(1200, 900, IMouseMod(true));

  EXPECT_FLOAT_EQ(1.5f, graphics->GetDrawScale());
  EXPECT_EQ(800, graphics->Width());
  EXPECT_EQ(600, graphics->Height());
  EXPECT_EQ(1200, graphics->WindowWidth());
  EXPECT_EQ(900, graphics->WindowHeight());
  // Still one context: resizing rescales the existing one instead of making a new one.
  EXPECT_EQ(1, contextsMade);
  ASSERT_EQ(static_cast<int>(before.size()), graphics->NControls());
  for (int i = 0; i < graphics->NControls(); ++i)
    EXPECT_EQ(before[static_cast<std::size_t>(i)], graphics->GetControl(i)->GetRECT()) << "control " << i;
  // 20 screen pixels at scale 1.5.
  const float side = 20.f / 1.5f;
  // Checked near, not equal, because 20 / 1.5 = 13.33… is not exact in float.
  ExpectRectNear(IRECT(800 - side, 600 - side, 800, 600), graphics->GetCornerResizer()->GetRECT(), "resizer");

  // The window's limits bound the scale: 1600 x 1200 at most.
  graphics->OnMouseDown(795, 595, IMouseMod(true));
  graphics->OnMouseDrag(5000, 5000, 4000, 4000, IMouseMod(true));
  graphics->OnMouseUp(5000, 5000, IMouseMod(true));
  // 1600 / 800 = 2: a drag far past the limit stops at the largest window.
  EXPECT_FLOAT_EQ(2.f, graphics->GetDrawScale());
}

TEST_F(EditorFixture, TheCornerIsTheSameTranslucentOrangeTriangleInEveryState)
{
  IControl* resizer = graphics->GetCornerResizer();
  // Clears the recorder so that only the three draws below are counted.
  recorder->Clear();
  resizer->Draw(*graphics);
  graphics->OnMouseOver(795, 595, IMouseMod());
  resizer->Draw(*graphics);
  graphics->OnMouseDown(795, 595, IMouseMod(true));
  resizer->Draw(*graphics);
  // One filled triangle per Draw call: at rest, under the mouse and while pressed.
  const std::vector<DrawnShape> triangles = recorder->Fills(EShape::Triangle);
  ASSERT_EQ(3u, triangles.size());
  for (const DrawnShape& triangle : triangles)
  {
    EXPECT_EQ(IColor(128, 255, 205, 67), triangle.color);
    // The points (780,600), (800,580) and (800,600) form the lower-right half of the 20-pixel
    // corner square.
    EXPECT_EQ((std::vector<float>{780, 600, 800, 580, 800, 600}), triangle.values);
    // No blend is set; the translucency comes only from the colour's alpha of 128.
    EXPECT_FALSE(triangle.blend.has_value());
  }
  // Releases the mouse to end the drag begun above.
  graphics->OnMouseUp(795, 595, IMouseMod(true));
}

TEST(EditorOpening, OpeningTwiceBuildsTwoIndependentControlSets)
{
  // A context that reports its own end.
  struct WatchedContext : IGraphics
  {
    // Sets the referenced flag in its destructor, so the test can see when the plug-in deletes a
    // context.
    explicit WatchedContext(bool& gone) : IGraphics(std::make_unique<RecordingBackend>(), 800, 600), mGone(gone) {}
    ~WatchedContext() override { mGone = true; }
    bool& mGone;
  };

  VardelQ5870 plug{InstanceInfo{}};
  bool firstGone = false;
  bool secondGone = false;
  int opened = 0;
  // The first context reports to firstGone and every later one to secondGone; opened counts the
  // contexts made.
  plug.mMakeGraphicsFunc = [&]() -> IGraphics* { return new WatchedContext(opened++ == 0 ? firstGone : secondGone); };

  IGraphics* first = OpenEditor(plug);
  ASSERT_NE(nullptr, first);
  IControl* firstMeter = first->GetControlWithTag(kCtrlTagInputMeter);
  CloseEditor(plug);
  EXPECT_TRUE(firstGone);
  // After closing, the plug-in holds no graphics context.
  EXPECT_EQ(nullptr, plug.GetUI());

  IGraphics* second = OpenEditor(plug);
  ASSERT_NE(nullptr, second);
  EXPECT_FALSE(secondGone);
  EXPECT_EQ(38, second->NControls());
  EXPECT_NE(nullptr, second->GetControlWithTag(kCtrlTagInputMeter));
  // The second context's controls point back to the second context, not to the first, destroyed
  // one.
  EXPECT_EQ(second, second->GetControlWithTag(kCtrlTagInputMeter)->GetUI());
  (void)firstMeter;

  // Opening again while open replaces the open editor.
  OpenEditor(plug);
  // The third open destroyed the second context and made a third, which is still open when the
  // test ends.
  EXPECT_TRUE(secondGone);
  EXPECT_EQ(3, opened);
}

TEST(EditorOpening, WithoutAMakeGraphicsFunctionNoEditorOpens)
{
  VardelQ5870 plug{InstanceInfo{}};
  // Without a make-graphics function there is nothing to open.
  plug.mMakeGraphicsFunc = nullptr;
  EXPECT_EQ(nullptr, OpenEditor(plug));
  EXPECT_EQ(nullptr, plug.GetUI());
  // With no editor open, idle must just return.
  plug.OnIdle();
}
