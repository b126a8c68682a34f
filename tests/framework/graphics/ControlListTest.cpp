/*
 * Tests the graphics context's list of controls. It covers attaching with tags and groups,
 * ownership and deletion, the order of drawing in each frame, dirty tracking, and how parameter
 * values pass between the RecordingDelegate and linked controls. It also covers popup menus, file
 * dialogs, removal and values sent from another thread. Every test runs on ControlFixture, whose
 * recorder keeps the backend calls and whose scripted platform answers menus, text and file
 * prompts from answers queued beforehand.
 */
#include <string>
#include <thread>

#include "framework/core/WDL_String.h"
#include "framework/graphics/ICornerResizerControl.h"
#include "framework/graphics/IPanelControl.h"
#include "tests/framework/graphics/ControlTestSupport.h"

TEST_F(ControlFixture, AttachingGivesTagsAndGroupsAndTheFirstControlOfATagWins)
{
  // This control and `second` share tag 5; the lookup returns the first one attached.
  auto* first = graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10)), 5, "meters");
  auto* untagged = graphics->AttachControl(new ProbeControl(IRECT(10, 0, 20, 10)));
  auto* second = graphics->AttachControl(new ProbeControl(IRECT(20, 0, 30, 10)), 5, "meters");

  EXPECT_EQ(3, graphics->NControls());
  EXPECT_EQ(first, graphics->GetControlWithTag(5));
  // An unused tag and kNoTag both return nullptr, so kNoTag never finds the untagged control.
  EXPECT_EQ(nullptr, graphics->GetControlWithTag(3));
  EXPECT_EQ(nullptr, graphics->GetControlWithTag(kNoTag));
  EXPECT_EQ(kNoTag, untagged->GetTag());
  EXPECT_EQ("", untagged->GetGroup());
  // Indices follow attach order from 0.
  EXPECT_EQ(1, graphics->GetControlIdx(untagged));
  EXPECT_EQ(graphics.get(), second->GetUI());
  EXPECT_EQ(&delegate, second->GetDelegate());
  EXPECT_EQ(nullptr, graphics->AttachControl(nullptr));

  int inGroup = 0;
  // Only the two "meters" controls are visited; the untagged control has an empty group.
  graphics->ForControlInGroup("meters", [&](IControl&) { ++inGroup; });
  EXPECT_EQ(2, inGroup);
}

TEST_F(ControlFixture, TheContextDeletesItsControlsWhenItCloses)
{
  bool destroyed = false;
  // ProbeControl's destructor sets this flag.
  graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10), COLOR_RED, kNoParameter, &destroyed));
  EXPECT_FALSE(destroyed);
  // Destroying the context deletes the controls attached to it, so a test must not delete them
  // too.
  graphics.reset();
  EXPECT_TRUE(destroyed);
}

TEST_F(ControlFixture, DrawPaintsVisibleControlsInOrderEachClippedThenTheResizerOnTop)
{
  graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10), COLOR_RED));
  // Hidden, so this control is missing from the picture.
  graphics->AttachControl(new ProbeControl(IRECT(5, 5, 15, 15), COLOR_GREEN))->Hide(true);
  // The resizer is attached before the blue control, yet it is painted last.
  graphics->AttachCornerResizer(new ICornerResizerControl(graphics->GetBounds(), 20.f));
  graphics->AttachControl(new ProbeControl(IRECT(20, 0, 30, 10), COLOR_BLUE));
  // The background is attached last but painted first, over all 800 x 600.
  graphics->AttachPanelBackground(IPattern(COLOR_BLACK));

  recorder->Clear();
  graphics->Draw();
  // Each control is drawn between a clip to its own rectangle and a clip reset to (0,0,0,0);
  // colours print as (A,R,G,B).
  const std::vector<std::string> expected = {
    "BeginFrame",
    "ClipRegion rect=(0,0,800,600)",
    "FillRect color=(255,0,0,0) rect=(0,0,800,600) blend=default@1",
    "ClipRegion rect=(0,0,0,0)",
    "ClipRegion rect=(0,0,10,10)",
    "FillRect color=(255,255,0,0) rect=(0,0,10,10) blend=none",
    "ClipRegion rect=(0,0,0,0)",
    "ClipRegion rect=(20,0,30,10)",
    "FillRect color=(255,0,0,255) rect=(20,0,30,10) blend=none",
    "ClipRegion rect=(0,0,0,0)",
    "ClipRegion rect=(780,580,800,600)",
    "FillTriangle color=(10,0,0,0) values=[780,600,800,580,800,600] blend=default@1",
    "ClipRegion rect=(0,0,0,0)",
    "EndFrame",
  };
  EXPECT_EQ(expected, recorder->Picture());
  // A full Draw leaves nothing dirty.
  EXPECT_FALSE(graphics->IsDirty());
}

TEST_F(ControlFixture, OnFrameDrawsOnlyWhenSomethingIsDirty)
{
  IControl* control = graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10)));
  // The newly attached control makes the first frame draw; the second frame finds nothing dirty
  // and returns false.
  EXPECT_TRUE(graphics->OnFrame());
  EXPECT_FALSE(graphics->OnFrame());
  // Even with false, this call makes the context dirty and the next frame draws.
  control->SetDirty(false);
  EXPECT_TRUE(graphics->IsDirty());
  EXPECT_TRUE(graphics->OnFrame());
}

TEST_F(ControlFixture, ValuesFromThePluginReachEveryLinkedControlAndUserChangesReachPeers)
{
  // Set before the controls are attached, which start from the normalised value: 25 of 0..100 is
  // 0.25, and the Gain default -30 of -60..0 is 0.5.
  delegate.GetParam(RecordingDelegate::kMix)->Set(25.0);
  IControl* a = graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10), COLOR_RED, RecordingDelegate::kMix));
  IControl* b = graphics->AttachControl(new ProbeControl(IRECT(10, 0, 20, 10), COLOR_RED, RecordingDelegate::kMix));
  IControl* other = graphics->AttachControl(new ProbeControl(IRECT(20, 0, 30, 10), COLOR_RED, RecordingDelegate::kGain));
  EXPECT_DOUBLE_EQ(0.25, a->GetValue());
  EXPECT_DOUBLE_EQ(0.5, other->GetValue());

  // With true the value is already normalised; with false it is in the parameter's units, so 10 %
  // becomes 0.1.
  graphics->SetParameterValueFromDelegate(RecordingDelegate::kMix, 0.75, true);
  EXPECT_DOUBLE_EQ(0.75, a->GetValue());
  EXPECT_DOUBLE_EQ(0.75, b->GetValue());
  graphics->SetParameterValueFromDelegate(RecordingDelegate::kMix, 10.0, false);
  EXPECT_DOUBLE_EQ(0.1, b->GetValue());
  // Only controls linked to Mix change.
  EXPECT_DOUBLE_EQ(0.5, other->GetValue());

  // User input also updates the peer control and the parameter (0.4 → 40 %), and the delegate gets
  // begin, value and end in that order.
  a->SetValueFromUserInput(0.4);
  EXPECT_DOUBLE_EQ(0.4, b->GetValue());
  EXPECT_DOUBLE_EQ(40.0, delegate.GetParam(RecordingDelegate::kMix)->Value());
  ASSERT_EQ(3u, delegate.events.size());
  EXPECT_EQ("begin", delegate.events[0].what);
  EXPECT_EQ("value", delegate.events[1].what);
  EXPECT_DOUBLE_EQ(0.4, delegate.events[1].value);
  EXPECT_EQ("end", delegate.events[2].what);
}

TEST_F(ControlFixture, ATaggedControlTakesAValueByItsTag)
{
  IControl* control = graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10)), 7);
  // Tag 7 matches; tag 8 matches nothing, so the value is unchanged.
  graphics->SetControlValueFromDelegate(7, 0.3);
  EXPECT_DOUBLE_EQ(0.3, control->GetValue());
  graphics->SetControlValueFromDelegate(8, 0.9);
  EXPECT_DOUBLE_EQ(0.3, control->GetValue());
}

TEST_F(ControlFixture, AControlMenuSetsTheLinkedValueOnlyForARealValueIndex)
{
  IControl* control = graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10), COLOR_RED, RecordingDelegate::kSwitch));
  IPopupMenu menu;
  menu.AddItem("off");
  menu.AddItem("on");
  int calls = 0;
  menu.SetFunction([&](IPopupMenu* pMenu) { ++calls; });

  platform->ChoosePopupItem(1);
  // With valIdx -1 the menu function runs and the menu comes back, but no value is set.
  EXPECT_EQ(&menu, graphics->CreatePopupMenu(*control, menu, control->GetRECT(), -1));
  EXPECT_EQ(1, calls);
  EXPECT_DOUBLE_EQ(0.0, control->GetValue());

  platform->ChoosePopupItem(1);
  // With index 0, item 1 of two maps to 1.0 and turns the switch on.
  graphics->CreatePopupMenu(*control, menu, control->GetRECT(), 0);
  EXPECT_DOUBLE_EQ(1.0, control->GetValue());
  EXPECT_TRUE(delegate.GetParam(RecordingDelegate::kSwitch)->Bool());

  // With no item queued, the function is still called and the value stays at 1.0.
  graphics->CreatePopupMenu(*control, menu, control->GetRECT(), 0);
  EXPECT_EQ(2, calls);
  EXPECT_DOUBLE_EQ(1.0, control->GetValue());
}

TEST_F(ControlFixture, FileDialogWithTextsReturnsThePathAndFolderOrEmptiesTheNameOnCancel)
{
  WDL_String name("old.fxp");
  WDL_String folder("/presets");
  platform->ChooseFile("/home/user/bass/new.fxp");
  // The chosen full path replaces the name, and its parent folder replaces the folder.
  EXPECT_TRUE(graphics->PromptForFile(name, folder, EFileAction::Save, "fxp"));
  EXPECT_STREQ("/home/user/bass/new.fxp", name.Get());
  EXPECT_STREQ("/home/user/bass", folder.Get());
  // The request carried the old name, folder and extension.
  ASSERT_EQ(1u, platform->FileRequests().size());
  EXPECT_EQ("old.fxp", platform->FileRequests()[0].fileName);
  EXPECT_EQ("/presets", platform->FileRequests()[0].folder);
  EXPECT_EQ("fxp", platform->FileRequests()[0].extension);

  // Nothing is queued this time: the call returns false, empties the name and keeps the folder.
  EXPECT_FALSE(graphics->PromptForFile(name, folder, EFileAction::Open, "fxp"));
  EXPECT_STREQ("", name.Get());
  EXPECT_STREQ("/home/user/bass", folder.Get());
}

TEST_F(ControlFixture, RemovingAllControlsForgetsTagsAndMouseState)
{
  graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10)), 1);
  // The press captures the control under the point.
  graphics->OnMouseDown(5, 5, IMouseMod(true));
  ASSERT_NE(nullptr, graphics->GetCapturedControl());
  // Removing the controls also clears their tags and the captured control.
  graphics->RemoveAllControls();
  EXPECT_EQ(0, graphics->NControls());
  EXPECT_EQ(nullptr, graphics->GetControlWithTag(1));
  EXPECT_EQ(nullptr, graphics->GetCapturedControl());
  // The release after removal has no captured control to reach.
  graphics->OnMouseUp(5, 5, IMouseMod(true));
}

TEST_F(ControlFixture, ValuesSentFromAnotherThreadWaitForTheIdleSync)
{
  IControl* control = graphics->AttachControl(new ProbeControl(IRECT(0, 0, 10, 10), COLOR_RED, RecordingDelegate::kMix));
  // A value sent from another thread is not applied until OnHostIdle runs on this one.
  std::thread host([&] {
    delegate.GetParam(RecordingDelegate::kMix)->Set(80.0);
    graphics->SetParameterValueFromDelegate(RecordingDelegate::kMix, 0.8, true);
  });
  host.join();
  // The control still holds Mix's default of 0.5.
  EXPECT_DOUBLE_EQ(0.5, control->GetValue());
  graphics->OnHostIdle();
  EXPECT_DOUBLE_EQ(0.8, control->GetValue());
}
