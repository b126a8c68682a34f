/*
 * Exercises QCaptionControl through LibraryFixture, which attaches captions to a recording
 * graphics object with a scripted platform and delegate. A linked caption is bound to a delegate
 * parameter, and an unlinked one carries an action that counts its runs. Mouse events go through
 * the graphics object. The checks then read back recorded draw calls, popup and text-entry
 * requests, values sent to the delegate and messages. A popup or text answer is queued on the
 * platform before the click that opens it, and a click with nothing queued acts as a dismissal or
 * cancel. Cases that reuse the fixture call RemoveAllControls so each starts with a single
 * caption.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "editor/QCaptionControl.h"
#include "model/PluginTags.h"
#include "tests/editor/ControlLibraryTestSupport.h"

namespace
{
// Style of the value text. The drawn value text, the text-entry request and GetText are all
// compared against it.
const IText kCaptionText(14.f, COLOR_WHITE, "text", EAlign::Center, EVAlign::Middle);
// The label style is 16 pixels tall and top aligned. Its size makes the label strip, so the
// 36-high bounds leave a 20-high widget below it.
const IText kLabelText(16.f, COLOR_GRAY, "text", EAlign::Center, EVAlign::Top);
// Box (255, 10, 20, 30), frame red, shadow black; frame 2 thick; drop shadow 2, 4, blur 3, 0.5.
const IVStyle kCaptionStyle = IVStyle()
                                .WithColor(kBG, IColor(255, 10, 20, 30))
                                .WithColor(kFR, IColor(255, 200, 0, 0))
                                .WithColor(kSH, IColor(255, 0, 0, 0))
                                .WithFrameThickness(2.f)
                                .WithDropShadow(2.f, 4.f, 3.f, 0.5f)
                                .WithLabelText(kLabelText);
// With the 16-pixel label strip the widget is 100 x 20.
const IRECT kBounds(10, 10, 110, 46);
const IRECT kLabelRect(10, 10, 110, 26);
// y 36 is the vertical middle of this rectangle (26 to 46), which is where Click and the drag
// cases press.
const IRECT kWidgetRect(10, 26, 110, 46);

// Adds caption factories, parameter readers and a click helper to LibraryFixture, and counts the
// runs of an unlinked caption's action.
struct CaptionFixture : LibraryFixture
{
  // The last flag chooses whether the caption text carries the parameter's unit: with kGain at
  // -12.5 it gives "-12.5 dB" when true and "-12.5" when false.
  QCaptionControl* Linked(int paramIdx, const IVStyle& style = kCaptionStyle, const char* label = "Gain",
                          bool showParamLabel = true)
  {
    return Attach(new QCaptionControl(kBounds, paramIdx, kCaptionText, style, showParamLabel, label));
  }
  QCaptionControl* Unlinked(const IVStyle& style = kCaptionStyle)
  {
    // Built with an action instead of a parameter index, so its parameter is kNoParameter. Each
    // run of the action adds one to actions.
    return Attach(new QCaptionControl(kBounds, [this](IControl*) { ++actions; }, kCaptionText, style, true, "Name"));
  }
  // Real parameter values, not normalised ones. Gain runs -60 to 0 dB with 0.5 at -30 and default
  // -30. Shape is the list Sine, Triangle, Saw on 0 to 2.
  double Gain() const { return delegate.GetParam(LibraryDelegate::kGain)->Value(); }
  double Shape() const { return delegate.GetParam(LibraryDelegate::kShape)->Value(); }

  int actions = 0;
  // A press and its release at the caption's centre, as a platform sends a click.
  void Click(const IMouseMod& mod)
  {
    graphics->OnMouseDown(50, 36, mod);
    graphics->OnMouseUp(50, 36, mod);
  }
};

// Flattens a menu into strings, marking checked items with " [x]", so that a whole menu compares
// as one vector.
std::vector<std::string> ItemTexts(const IPopupMenu& menu)
{
  std::vector<std::string> texts;
  for (int i = 0; i < menu.NItems(); ++i)
    texts.push_back(menu.GetItemText(i) + (menu.IsItemChecked(i) ? " [x]" : ""));
  return texts;
}
} // namespace

TEST_F(CaptionFixture, BuildsLabelAndWidgetRectanglesAndKeepsItsOwnTextStyle)
{
  QCaptionControl* caption = Linked(LibraryDelegate::kGain);
  EXPECT_EQ(kLabelRect, caption->GetLabelBounds());
  EXPECT_EQ(kWidgetRect, caption->GetWidgetBounds());
  // The target is the widget rectangle only, not the bounds that include the label strip.
  EXPECT_EQ(kWidgetRect, caption->GetTargetRECT());
  EXPECT_EQ(kCaptionText, caption->GetText());
  EXPECT_FALSE(caption->GetMouseDblAsSingleClick());
  EXPECT_FALSE(caption->GetIgnoreMouse());
  EXPECT_TRUE(caption->GetSendToGroup());
  EXPECT_FALSE(caption->GetSendToAll());
  EXPECT_FALSE(caption->IsOptionsMenuOpen());
  // The option flag starts true and follows SetOptionFlag.
  EXPECT_TRUE(caption->GetOptionFlag());
  caption->SetOptionFlag(false);
  EXPECT_FALSE(caption->GetOptionFlag());

  QCaptionControl* unlinked = Unlinked();
  EXPECT_EQ(kNoParameter, unlinked->GetParamIdx());
  EXPECT_EQ("Name", unlinked->GetLabelStr());
}

TEST_F(CaptionFixture, DrawsLabelBoxFrameAndTextIntoALayerWithItsDropShadow)
{
  QCaptionControl* caption = Linked(LibraryDelegate::kGain);
  // Mouse-over is turned off before drawing and found on afterwards, so drawing the caption
  // enables it.
  graphics->EnableMouseOver(false);
  const std::vector<DrawCall> calls = DrawOnce(*caption);
  EXPECT_TRUE(graphics->MouseOverEnabled());

  // The label is drawn first, then the box fill, the frame and the value text, all inside one
  // layer. The shadow is applied to the finished layer before the layer is drawn.
  const std::vector<std::string> expectedOps = {"StartLayer", "DrawText", "FillRect",
                                                "StrokeRect", "DrawText", "EndLayer",
                                                "ApplyLayerDropShadow", "DrawLayer"};
  ASSERT_EQ(expectedOps, PictureOps(calls));
  const DrawCall* layer = FirstOf(calls, EDrawOp::StartLayer);
  EXPECT_EQ(kBounds, layer->rect);
  EXPECT_FALSE(layer->flag) << "not cacheable";

  const std::vector<DrawCall> texts = Texts(calls);
  EXPECT_EQ("Gain", texts[0].text);
  EXPECT_EQ(kLabelRect, texts[0].rect);
  EXPECT_EQ(kLabelText, texts[0].textStyle);
  EXPECT_FALSE(texts[0].blend);
  // The gain parameter sits at its default of -30 dB, and the unit flag is on.
  EXPECT_EQ("-30.0 dB", texts[1].text);
  // The value text gets the widget rectangle inset by 6 pixels on the left and right (10 to 16,
  // 110 to 104) at full height.
  EXPECT_EQ(IRECT(16, 26, 104, 46), texts[1].rect);
  EXPECT_EQ(kCaptionText, texts[1].textStyle);
  EXPECT_FALSE(texts[1].blend);

  const std::vector<DrawnShape> shapes = ReadShapes(calls);
  ASSERT_EQ(2u, shapes.size());
  EXPECT_EQ(IColor(255, 10, 20, 30), shapes[0].color);
  EXPECT_EQ(kWidgetRect, shapes[0].rect);
  EXPECT_FALSE(shapes[0].blend);
  EXPECT_EQ(kWidgetRect, shapes[1].rect);
  EXPECT_EQ(IPattern(IColor(255, 200, 0, 0)), shapes[1].pattern);
  EXPECT_EQ(2.f, shapes[1].thickness);
  EXPECT_EQ(IStrokeOptions(), shapes[1].stroke);
  EXPECT_FALSE(shapes[1].blend);
  for (const DrawnShape& shape : shapes)
    EXPECT_EQ(1, shape.layerDepth) << "drawn into the layer";
  for (const DrawCall& text : texts)
    EXPECT_EQ(1, text.layerDepth) << "drawn into the layer";

  const DrawCall* shadow = FirstOf(calls, EDrawOp::ApplyLayerDropShadow);
  EXPECT_EQ(IPattern(IColor(255, 0, 0, 0)), shadow->pattern);
  // The style was given as offsets 2, 4, blur 3 and opacity 0.5, but the call carries the blur
  // first.
  EXPECT_EQ((std::vector<float>{3.f, 2.f, 4.f, 0.5f}), shadow->values) << "blur, x, y, opacity";
  EXPECT_TRUE(shadow->flag) << "content drawn over its shadow";
  EXPECT_FALSE(FirstOf(calls, EDrawOp::DrawLayer)->blend);
  // Every layer the caption opened was closed again.
  EXPECT_EQ(0, context.recorder->OpenLayers());
}

TEST_F(CaptionFixture, StyleAndStateSetTheBoxFrameLabelAndLayer)
{
  // A roundness of 0.5 on the 20-high box gives a corner radius of 5. Disabled drawing cuts alpha
  // 255 to 63, a quarter with the fraction dropped. A one-character label is not drawn at all,
  // while two characters are.
  const struct Case
  {
    const char* what;
    IVStyle style;
    const char* label;
    bool disabled;
    std::vector<std::string> ops;
    IColor box;
    IColor frame;
    float radius; // 0: plain rectangles
  } cases[] = {
    {"plain", kCaptionStyle.WithDrawShadows(false), "Gain", false, {"DrawText", "FillRect", "StrokeRect", "DrawText"},
     IColor(255, 10, 20, 30), IColor(255, 200, 0, 0), 0.f},
    {"rounded 0.5 on 100 x 20", kCaptionStyle.WithDrawShadows(false).WithRoundness(0.5f), "Gain", false,
     {"DrawText", "FillRoundRect", "StrokeRoundRect", "DrawText"}, IColor(255, 10, 20, 30), IColor(255, 200, 0, 0), 5.f},
    {"disabled: a quarter of the alpha", kCaptionStyle.WithDrawShadows(false), "Gain", true,
     {"DrawText", "FillRect", "StrokeRect", "DrawText"}, IColor(63, 10, 20, 30), IColor(63, 200, 0, 0), 0.f},
    {"no frame", kCaptionStyle.WithDrawShadows(false).WithDrawFrame(false), "Gain", false,
     {"DrawText", "FillRect", "DrawText"}, IColor(255, 10, 20, 30), IColor(), 0.f},
    {"one-character label", kCaptionStyle.WithDrawShadows(false), "G", false, {"FillRect", "StrokeRect", "DrawText"},
     IColor(255, 10, 20, 30), IColor(255, 200, 0, 0), 0.f},
    {"two-character label", kCaptionStyle.WithDrawShadows(false), "dB", false,
     {"DrawText", "FillRect", "StrokeRect", "DrawText"}, IColor(255, 10, 20, 30), IColor(255, 200, 0, 0), 0.f},
  };
  // Each case attaches another caption without removing the earlier ones. DrawOnce records only
  // the caption it is given.
  for (const Case& c : cases)
  {
    QCaptionControl* caption = Linked(LibraryDelegate::kGain, c.style, c.label);
    caption->SetDisabled(c.disabled);
    const std::vector<DrawCall> calls = DrawOnce(*caption);
    ASSERT_EQ(c.ops, PictureOps(calls)) << c.what;
    const std::vector<DrawnShape> shapes = ReadShapes(calls);
    EXPECT_EQ(c.box, shapes[0].color) << c.what;
    EXPECT_EQ(caption->GetWidgetBounds(), shapes[0].rect) << c.what;
    // Rounded shapes carry their radius once for each of the four corners, on both the fill and
    // the stroke.
    if (c.radius > 0.f)
    {
      EXPECT_EQ((std::vector<float>{c.radius, c.radius, c.radius, c.radius}), shapes[0].values) << c.what;
      EXPECT_EQ((std::vector<float>{c.radius, c.radius, c.radius, c.radius}), shapes[1].values) << c.what;
    }
    // Without a frame only the box fill is recorded, so shapes[1] is checked only when the frame
    // is drawn.
    if (c.style.drawFrame)
    {
      EXPECT_EQ(IPattern(c.frame), shapes[1].pattern) << c.what;
    }
    // The texts keep their full colour when disabled.
    const std::vector<DrawCall> texts = Texts(calls);
    // The last text is always the value text.
    EXPECT_EQ(COLOR_WHITE, texts.back().textStyle.mFGColor) << c.what;
    EXPECT_FALSE(texts.back().blend) << c.what;
  }
}

TEST_F(CaptionFixture, CaptionTextFollowsTheParameterWithOrWithoutItsUnit)
{
  const struct
  {
    int paramIdx;
    bool showUnit;
    double value;
    const char* caption;
  } cases[] = {
    {LibraryDelegate::kGain, true, -12.5, "-12.5 dB"},
    {LibraryDelegate::kGain, false, -12.5, "-12.5"},
    {LibraryDelegate::kShape, false, 2.0, "Saw"},
    // A unit-less parameter still gets the space before its (empty) unit.
    {LibraryDelegate::kShape, true, 0.0, "Sine "},
  };
  // The parameter is set after the caption is linked, and the text is read after a draw. Shape 2.0
  // reads "Saw", and 0.0 with the unit flag on reads "Sine " with a trailing space.
  for (const auto& c : cases)
  {
    QCaptionControl* caption = Linked(c.paramIdx, kCaptionStyle, "Gain", c.showUnit);
    delegate.GetParam(c.paramIdx)->Set(c.value);
    DrawOnce(*caption);
    EXPECT_EQ(c.caption, caption->GetStr());
  }
}

TEST_F(CaptionFixture, OptionsMenuTogglesAndSendsEachOption)
{
  QCaptionControl* caption = Linked(LibraryDelegate::kGain);
  // IMouseMod(false, true) is a right click, which opens the options menu. Choosing item 0 toggles
  // "Send to group" off, which sends data 0. Choosing item 1 then toggles "Send to all" on, which
  // sends data 1. The third click finds nothing queued and dismisses the menu.
  platform.ChoosePopupItem(0);
  Click(IMouseMod(false, true));
  platform.ChoosePopupItem(1);
  Click(IMouseMod(false, true));
  Click(IMouseMod(false, true)); // dismissed

  const auto& requests = platform.PopupRequests();
  ASSERT_EQ(3u, requests.size());
  // The options menu is anchored to the whole bounds, label strip included.
  EXPECT_EQ(kBounds, requests[0].bounds);
  EXPECT_EQ((std::vector<std::string>{"Send to group [x]", "Send to all"}), ItemTexts(requests[0].menu));
  EXPECT_EQ((std::vector<std::string>{"Send to group", "Send to all"}), ItemTexts(requests[1].menu));
  EXPECT_EQ((std::vector<std::string>{"Send to group", "Send to all [x]"}), ItemTexts(requests[2].menu));
  EXPECT_EQ(IPopupMenu::kNoPrefix, requests[0].menu.GetPrefix());
  EXPECT_FALSE(requests[0].menu.GetMultiCheck());

  // Two choices give two messages, and the dismissed menu sends none. The message's ctrlTag is the
  // linked parameter's index.
  ASSERT_EQ(2u, delegate.messages.size());
  EXPECT_EQ(kMsgTagSendToGroup, delegate.messages[0].tag);
  EXPECT_EQ(LibraryDelegate::kGain, delegate.messages[0].ctrlTag);
  // The data is the option's new state as a single byte.
  EXPECT_EQ(std::vector<std::uint8_t>{0}, delegate.messages[0].data);
  EXPECT_EQ(kMsgTagSendToAll, delegate.messages[1].tag);
  EXPECT_EQ(std::vector<std::uint8_t>{1}, delegate.messages[1].data);
  EXPECT_FALSE(caption->GetSendToGroup());
  EXPECT_TRUE(caption->GetSendToAll());
  EXPECT_FALSE(caption->IsOptionsMenuOpen());
}

TEST_F(CaptionFixture, OptionsOfACaptionWithoutParameterGoOutWithTagMinusOne)
{
  // Unlinked: every option message carries ctrlTag -1, and the options toggle just as on a linked
  // caption.
  QCaptionControl* caption = Unlinked();
  platform.ChoosePopupItem(1);
  Click(IMouseMod(false, true));
  platform.ChoosePopupItem(0);
  Click(IMouseMod(false, true));
  ASSERT_EQ(2u, delegate.messages.size());
  for (const auto& message : delegate.messages)
    EXPECT_EQ(-1, message.ctrlTag);
  EXPECT_EQ(kMsgTagSendToAll, delegate.messages[0].tag);
  EXPECT_EQ(kMsgTagSendToGroup, delegate.messages[1].tag);
  EXPECT_FALSE(caption->GetSendToGroup());

  // A dismissed options menu changes nothing and sends no message, but the action runs (it is
  // taken as a dismissed value choice).
  const int actionsBefore = actions;
  Click(IMouseMod(false, true));
  EXPECT_EQ(2u, delegate.messages.size());
  EXPECT_EQ(actionsBefore + 1, actions);
  EXPECT_FALSE(caption->IsOptionsMenuOpen());
}

TEST_F(CaptionFixture, ListParameterOpensAValueMenuAndTakesTheChosenPosition)
{
  // A plain left click on a list parameter opens a value menu with the current value checked.
  // Shape starts at 1 (Triangle), and choosing item 2 sets it to 2 (Saw).
  QCaptionControl* caption = Linked(LibraryDelegate::kShape);
  platform.ChoosePopupItem(2);
  Click(IMouseMod(true));
  ASSERT_EQ(1u, platform.PopupRequests().size());
  EXPECT_EQ((std::vector<std::string>{"Sine", "Triangle [x]", "Saw"}), ItemTexts(platform.PopupRequests()[0].menu));
  EXPECT_EQ(kBounds, platform.PopupRequests()[0].bounds);
  EXPECT_EQ(2.0, Shape());
  // One (i, i) pair for each menu item, built when the menu first opens.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}), caption->GetMenuOrder());

  // Dismissed: the value stays but is sent again.
  delegate.sent.clear();
  // Nothing is queued, so the menu is dismissed. The value stays 2, but it is sent again in
  // normalised form: 2 of 0..2 is 1.0.
  Click(IMouseMod(true));
  EXPECT_EQ((std::vector<std::string>{"Sine", "Triangle", "Saw [x]"}), ItemTexts(platform.PopupRequests()[1].menu));
  EXPECT_EQ(2.0, Shape());
  ASSERT_EQ(1u, delegate.sent.size());
  EXPECT_EQ(1.0, delegate.sent[0].second);

  // The order list is filled once; later pairs are appended.
  caption->AddMenuItemOrder(7, 9);
  // The second opening did not refill the list, so three pairs plus the appended one make four.
  EXPECT_EQ(4u, caption->GetMenuOrder().size());
}

TEST_F(CaptionFixture, LeftClickWithoutAltOnOtherParametersDoesNothing)
{
  // Neither a continuous parameter nor an unlinked caption reacts to a plain left click.
  Linked(LibraryDelegate::kGain);
  Unlinked();
  Click(IMouseMod(true));
  EXPECT_TRUE(platform.PopupRequests().empty());
  EXPECT_TRUE(platform.TextEntryRequests().empty());
  EXPECT_TRUE(delegate.sent.empty());
}

TEST_F(CaptionFixture, AltClickResetsToTheDefault)
{
  Linked(LibraryDelegate::kGain);
  delegate.GetParam(LibraryDelegate::kGain)->Set(-3.0);
  // The fifth flag is Alt, and it returns gain from -3 dB to its default of -30 without opening a
  // menu.
  Click(IMouseMod(true, false, false, false, true));
  EXPECT_EQ(-30.0, Gain());
  EXPECT_TRUE(platform.PopupRequests().empty());
}

// The caption's full height is 36 pixels (10 to 46). A drag of one height moves the normalised
// value by 0.25, or by 0.025 with Shift or Control. For example, 0.5 + 0.25 × 36/36 = 0.75, and
// 0.5 + 0.025 = 0.525. Far drags are clamped to 0 and 1.
TEST_F(CaptionFixture, VerticalDragMovesAQuarterOrAFortiethPerHeight)
{
  const struct
  {
    const char* what;
    float dY;
    IMouseMod mod;
    double normalizedAfter; // from -30 dB, normalised 0.5
  } cases[] = {
    {"up a full height", -36.f, IMouseMod(true), 0.75},
    {"down a full height", 36.f, IMouseMod(true), 0.25},
    {"up with Shift", -36.f, IMouseMod(true, false, true), 0.525},
    {"up with Control", -36.f, IMouseMod(true, false, false, true), 0.525},
    {"up half a height", -18.f, IMouseMod(true), 0.625},
    {"far up: held at the top", -3600.f, IMouseMod(true), 1.0},
    {"far down: held at the bottom", 3600.f, IMouseMod(true), 0.0},
  };
  for (const auto& c : cases)
  {
    // A fresh caption for each case, removed at the end, so each drag starts from -30 dB.
    Linked(LibraryDelegate::kGain);
    delegate.GetParam(LibraryDelegate::kGain)->Set(-30.0);
    delegate.sent.clear();
    graphics->OnMouseDown(50, 36, IMouseMod(true));
    graphics->OnMouseDrag(50, 36, 0.f, c.dY, c.mod);
    graphics->OnMouseUp(50, 36, IMouseMod(true));
    // One drag step sends exactly one value.
    ASSERT_EQ(1u, delegate.sent.size()) << c.what;
    EXPECT_NEAR(c.normalizedAfter, delegate.sent[0].second, 1e-12) << c.what;
    graphics->RemoveAllControls();
  }
}

TEST_F(CaptionFixture, EachDragStepStartsFromTheParametersPresentValue)
{
  QCaptionControl* caption = Linked(LibraryDelegate::kGain);
  graphics->OnMouseDown(50, 36, IMouseMod(true));
  graphics->OnMouseDrag(50, 36, 0.f, -36.f, IMouseMod(true));
  // The host moves the parameter meanwhile.
  delegate.GetParam(LibraryDelegate::kGain)->Set(-60.0);
  // This step starts from -60 dB, which is normalised 0, not from the value the previous step
  // left: 0 + 0.25 = 0.25, which is -45 dB.
  graphics->OnMouseDrag(50, 36, 0.f, -36.f, IMouseMod(true));
  EXPECT_NEAR(0.25, caption->GetValue(), 1e-12);
  EXPECT_EQ(-45.0, Gain());
}

TEST_F(CaptionFixture, DragOnAListParameterChangesItToo)
{
  Linked(LibraryDelegate::kShape);
  // The press on a list caption opens its value menu, and this queued dismissal lets the drag go
  // on without a choice.
  platform.DismissPopup();
  graphics->OnMouseDown(50, 36, IMouseMod(true));
  graphics->OnMouseDrag(50, 36, 0.f, -36.f, IMouseMod(true));
  EXPECT_EQ(2.0, Shape()); // 0.5 + 0.25 of 0..2 is 1.5, rounded up to the next named value
}

TEST_F(CaptionFixture, DragWithoutParameterOrWithoutHeightChangesNothing)
{
  // An unlinked caption ignores drags and never runs its action.
  Unlinked();
  graphics->OnMouseDown(50, 36, IMouseMod(true));
  graphics->OnMouseDrag(50, 36, 0.f, -36.f, IMouseMod(true));
  EXPECT_EQ(0, actions);
  graphics->RemoveAllControls();

  // A caption of no height has no drag scale (the step would divide by zero).
  auto* flat = Attach(new QCaptionControl(IRECT(10, 10, 110, 10), LibraryDelegate::kGain, kCaptionText,
                                          kCaptionStyle.WithShowLabel(false), true, ""));
  // Called on the control directly, with a 5-pixel step and then a NaN step. Neither sends a
  // value.
  flat->OnMouseDrag(50, 10, 0.f, -5.f, IMouseMod(true));
  flat->OnMouseDrag(50, 10, 0.f, std::nanf(""), IMouseMod(true));
  EXPECT_TRUE(delegate.sent.empty());
  EXPECT_EQ(-30.0, Gain());
}

TEST_F(CaptionFixture, DoubleClickPromptsForTheValueOrEditsTheFreeText)
{
  Linked(LibraryDelegate::kGain);
  platform.EnterText("-6");
  // The prompt starts with the value text without its unit, anchored to the whole bounds in the
  // caption's text style. The entered "-6" becomes -6 dB.
  graphics->OnMouseDblClick(50, 36, IMouseMod(true));
  graphics->OnMouseUp(50, 36, IMouseMod(true));
  ASSERT_EQ(1u, platform.TextEntryRequests().size());
  EXPECT_EQ("-30.0", platform.TextEntryRequests()[0].initial);
  EXPECT_EQ(kBounds, platform.TextEntryRequests()[0].bounds);
  EXPECT_EQ(kCaptionText, platform.TextEntryRequests()[0].text);
  EXPECT_EQ(-6.0, Gain());
  graphics->RemoveAllControls();

  QCaptionControl* unlinked = Unlinked();
  // On an unlinked caption the double click edits the caption's own text, starting from the
  // current text. An accepted edit runs the action once.
  unlinked->SetCaptionText("old");
  platform.EnterText("new name");
  graphics->OnMouseDblClick(50, 36, IMouseMod(true));
  graphics->OnMouseUp(50, 36, IMouseMod(true));
  ASSERT_EQ(2u, platform.TextEntryRequests().size());
  EXPECT_EQ("old", platform.TextEntryRequests()[1].initial);
  EXPECT_EQ("new name", unlinked->GetStr());
  EXPECT_EQ(1, actions);

  // Cancelled: the text stays and the action does not run.
  graphics->OnMouseDblClick(50, 36, IMouseMod(true));
  // No text is queued, so the entry is cancelled.
  graphics->OnMouseUp(50, 36, IMouseMod(true));
  EXPECT_EQ("new name", unlinked->GetStr());
  EXPECT_EQ(1, actions);
}

TEST_F(CaptionFixture, SetCaptionTextRedrawsEvenWhenUnchanged)
{
  QCaptionControl* caption = Unlinked();
  // SetCaptionText marks the caption dirty even for the same text and does not run the action.
  // SetStr leaves it clean when the text is unchanged.
  caption->SetCaptionText("same");
  caption->SetClean();
  caption->SetCaptionText("same");
  EXPECT_TRUE(caption->IsDirty());
  EXPECT_EQ(0, actions);
  caption->SetClean();
  caption->SetStr("same");
  EXPECT_FALSE(caption->IsDirty()) << "SetStr compares";
}

TEST_F(CaptionFixture, HoverShowsTheResizeCursorOnlyOnContinuousParameters)
{
  const struct
  {
    const char* what;
    int paramIdx; // -1: none
    ECursor cursorOver;
    bool flagged;
  } cases[] = {
    {"gain", LibraryDelegate::kGain, ECursor::SizeNS, true},
    {"list", LibraryDelegate::kShape, ECursor::Arrow, false},
    {"none", kNoParameter, ECursor::Arrow, false},
  };
  for (const auto& c : cases)
  {
    QCaptionControl* caption = c.paramIdx == kNoParameter ? Unlinked() : Linked(c.paramIdx);
    // The cursor is reset to Arrow first, so a SizeNS cursor can only have come from the caption.
    graphics->SetMouseCursor(ECursor::Arrow);
    graphics->EnableMouseOver(true);
    graphics->OnMouseOver(50, 36, IMouseMod());
    EXPECT_EQ(c.cursorOver, platform.Cursor()) << c.what;
    EXPECT_EQ(c.flagged, caption->GetMouseIsOver()) << c.what;
    // The cursor is set to Hand before the mouse leaves. A caption flagged as hovered puts Arrow
    // back, and the others leave the cursor alone.
    graphics->SetMouseCursor(ECursor::Hand);
    graphics->OnMouseOut();
    EXPECT_EQ(c.flagged ? ECursor::Arrow : ECursor::Hand, platform.Cursor()) << c.what;
    // A new layout clears the flag.
    caption->SetTargetAndDrawRECTs(kBounds);
    EXPECT_FALSE(caption->GetMouseIsOver()) << c.what;
    graphics->RemoveAllControls();
  }
}

// Without a parameter, no index produces a popup.
TEST_F(CaptionFixture, ValueMenuWithoutParameterShowsNothing)
{
  QCaptionControl* caption = Unlinked();
  caption->CreateValueMenu(0);
  caption->CreateValueMenu(3);
  EXPECT_TRUE(platform.PopupRequests().empty());
}

// Fine adjustment is Shift or Control. A plain click or Alt is not fine, even on a caption that is
// attached to no graphics.
TEST(CaptionFineAdjust, ShiftOrControl)
{
  QCaptionControl caption(kBounds, kNoParameter, kCaptionText, kCaptionStyle, true, "");
  const struct
  {
    IMouseMod mod;
    bool fine;
  } cases[] = {{IMouseMod(true), false},
               {IMouseMod(true, false, true), true},
               {IMouseMod(true, false, false, true), true},
               {IMouseMod(true, false, false, false, true), false}};
  for (const auto& c : cases)
    EXPECT_EQ(c.fine, caption.IsFineAdjust(c.mod));
}
