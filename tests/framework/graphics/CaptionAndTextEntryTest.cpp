/*
 * Exercises how a graphics context routes typed text, mouse-over state, value indices, formatted
 * strings and caption drawing through controls attached to the shared ControlFixture. Each
 * EnterText queues an answer on the scripted platform before a CreateTextEntry or a click, and the
 * entry has completed by the time the next line runs. An entry opened with nothing queued is
 * treated as cancelled. Results are read back from the RecordingDelegate's parameters, from what a
 * control recorded and from the recorded drawing calls.
 */
#include "framework/graphics/ICaptionControl.h"
#include "framework/graphics/ITextControl.h"
#include "tests/framework/graphics/ControlTestSupport.h"
#include "tests/framework/graphics/DrawingQueries.h"

namespace
{
// A control that keeps the text its entry field delivered.
class TextTakingControl : public IControl
{
public:
  // The parameter index decides the routing the first test checks: text typed into a linked
  // control goes to its parameter, and with kNoParameter the control receives it.
  TextTakingControl(const IRECT& bounds, int paramIdx) : IControl(bounds, paramIdx) {}
  void Draw(IGraphics&) override {}
  // Each completed entry is appended, so the size counts deliveries; valIdx is ignored.
  void OnTextEntryCompletion(const char* str, int valIdx) override { delivered.push_back(str); }
  std::vector<std::string> delivered;
};
} // namespace

// The cases share one Gain parameter and run in order, so each gainAfter follows from the cases
// before it: -12 is kept through "loud" and "inf", then -99 lands on the -60 floor, which the
// unlinked case still sees.
TEST_F(ControlFixture, TypedTextGoesToTheLinkedParameterOrElseToTheControl)
{
  auto* linked = static_cast<TextTakingControl*>(
    graphics->AttachControl(new TextTakingControl(IRECT(0, 0, 50, 20), RecordingDelegate::kGain)));
  auto* unlinked = static_cast<TextTakingControl*>(
    graphics->AttachControl(new TextTakingControl(IRECT(0, 30, 50, 50), kNoParameter)));

  const struct
  {
    TextTakingControl* control;
    const char* typed;
    // The Gain value in dB as the parameter reports it, not normalised.
    double gainAfter;
    // A running total on that control, not a count for this case alone.
    std::size_t deliveredToControl;
  } cases[] = {
    {linked, "-12", -12.0, 0},   // read by the parameter
    {linked, "loud", -12.0, 0},  // names no value: the parameter stays
    {linked, "inf", -12.0, 0},   // no finite value: stays too
    {linked, "-99", -60.0, 0},   // beyond the range: constrained
    {unlinked, "hello", -60.0, 1},   // no parameter: the control takes the text
  };
  for (const auto& c : cases)
  {
    // The text must be queued before CreateTextEntry, because the entry is answered from it.
    platform->EnterText(c.typed);
    graphics->CreateTextEntry(*c.control, IText(), c.control->GetRECT(), "", 0);
    // Streaming c.typed labels a failure with the case that caused it.
    EXPECT_DOUBLE_EQ(c.gainAfter, delegate.GetParam(RecordingDelegate::kGain)->Value()) << c.typed;
    EXPECT_EQ(c.deliveredToControl, c.control->delivered.size()) << c.typed;
  }
  // The control receives the typed text exactly as entered, without parsing it.
  EXPECT_EQ("hello", unlinked->delivered.front());

  // A cancelled entry delivers nothing.
  graphics->CreateTextEntry(*unlinked, IText(), unlinked->GetRECT(), "", 0);
  // Still one, because nothing was queued by EnterText for this entry.
  EXPECT_EQ(1u, unlinked->delivered.size());
}

// (10,10) still lies inside the new 50 x 50 target, so the flag is cleared by setting the
// rectangle itself, not by a hit test.
TEST_F(ControlFixture, NewTargetRectangleClearsTheMouseOverFlag)
{
  auto* probe = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(0, 0, 100, 100))));
  // Mouse-over tracking is switched on first so that OnMouseOver reaches the control; the ASSERT
  // stops the test if the flag was not set.
  graphics->EnableMouseOver(true);
  graphics->OnMouseOver(10, 10, IMouseMod());
  ASSERT_TRUE(probe->GetMouseIsOver());
  probe->SetTargetRECT(IRECT(0, 0, 50, 50));
  EXPECT_FALSE(probe->GetMouseIsOver());
  EXPECT_EQ(IRECT(0, 0, 50, 50), probe->GetTargetRECT());
}

// With one value any position maps to index 0; once AddValue gives the control a second value, no
// single index fits and kNoValIdx is returned.
TEST_F(ControlFixture, ValueIndexForAPositionIsTheOnlyValueOrAll)
{
  ProbeControl single(IRECT(0, 0, 10, 10));
  EXPECT_EQ(0, single.GetValIdxForPos(5, 5));
  single.AddValue(RecordingDelegate::kMix);
  EXPECT_EQ(kNoValIdx, single.GetValIdxForPos(5, 5));
}

// The first argument caps the stored length: 8 keeps "gain = -" out of "gain = -12 dB", and 0
// stores nothing.
TEST(TextControlTest, FormattedTextIsCutToItsLength)
{
  ITextControl text(IRECT(0, 0, 100, 20));
  text.SetStrFmt(8, "%s = %d dB", "gain", -12);
  EXPECT_EQ("gain = -", text.GetStr());
  text.SetStrFmt(32, "%.1f", 2.25);
  // Only the first three characters are compared.
  EXPECT_EQ("2.2", text.GetStr().substr(0, 3));
  text.SetStrFmt(0, "%d", 5);
  EXPECT_EQ("", text.GetStr());
  text.SetStr("x");
  text.ClearStr();
  EXPECT_EQ("", text.GetStr());
}

// The Gain caption shows its default -30 with the unit because its last argument is true. A click
// prompts with the bare number over the caption's rectangle, and the queued "-6" becomes the new
// gain.
TEST_F(ControlFixture, CaptionShowsTheParameterWithItsUnitAndPromptsOnAClick)
{
  auto* withUnit = static_cast<ICaptionControl*>(
    graphics->AttachControl(new ICaptionControl(IRECT(0, 0, 100, 20), RecordingDelegate::kGain, IText(), COLOR_WHITE, true)));
  auto* bare = static_cast<ICaptionControl*>(
    graphics->AttachControl(new ICaptionControl(IRECT(0, 30, 100, 50), RecordingDelegate::kSwitch, IText(), COLOR_TRANSPARENT, false)));
  EXPECT_FALSE(withUnit->GetIgnoreMouse());
  EXPECT_TRUE(withUnit->GetMouseDblAsSingleClick());

  // DrawAlone clears the recorder first, so calls holds only this caption's drawing: one white
  // filled rectangle and one text.
  const std::vector<DrawCall> calls = DrawAlone(*withUnit);
  const std::vector<DrawnShape> box = Fills(calls, EShape::Rect);
  ASSERT_EQ(1u, box.size());
  EXPECT_EQ(COLOR_WHITE, box[0].color);
  ASSERT_EQ(1u, Texts(calls).size());
  EXPECT_EQ("-30.0 dB", Texts(calls)[0].text);
  // The bare caption is drawn first, and then only its stored string is checked, which shows the
  // Switch default as "off".
  DrawAlone(*bare);
  EXPECT_EQ("off", bare->GetStr());

  // Queued before the click so that the prompt the click opens is answered with -6.
  platform->EnterText("-6");
  graphics->OnMouseDown(50, 10, IMouseMod(false, true));
  ASSERT_EQ(1u, platform->TextEntryRequests().size());
  // The prompt starts from the value without the " dB" that the caption draws.
  EXPECT_EQ("-30.0", platform->TextEntryRequests()[0].initial);
  EXPECT_EQ(IRECT(0, 0, 100, 20), platform->TextEntryRequests()[0].bounds);
  EXPECT_DOUBLE_EQ(-6.0, delegate.GetParam(RecordingDelegate::kGain)->Value());
}
