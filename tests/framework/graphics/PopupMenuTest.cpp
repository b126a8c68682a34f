/*
 * Checks IPopupMenu's item list, flags and numbering, and how IGraphics shows a menu through its
 * platform. The unit tests build a ten-item preset menu and read it back. The fixture tests queue
 * a ScriptedPlatform answer, call CreatePopupMenu and check what the menu and the platform's
 * recorded request hold afterwards. Choosing an index that names a choosable item sets the menu's
 * chosen index and runs its function before CreatePopupMenu returns. Every other answer returns
 * null and leaves the index at -1.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IPopupMenu.h"
#include "tests/framework/graphics/ScriptedPlatform.h"
#include "framework/graphics/recording/RecordingBackend.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
// The preset menu the editor's LOAD button shows: an action, a separator, then eight preset names.
IPopupMenu MakePresetMenu()
{
  // Indices: 0 is the action, 1 the separator, and 2 to 9 are Preset 0 to Preset 7, ten items in
  // all.
  IPopupMenu menu;
  menu.AddItem("Load custom preset");
  menu.AddSeparator();
  for (int slot = 0; slot < 8; ++slot)
    menu.AddItem("Preset " + std::to_string(slot));
  return menu;
}

struct PopupFixture : ::testing::Test
{
  PopupFixture() : graphics(std::make_unique<RecordingBackend>(), 800, 600)
  {
    auto scripted = std::make_unique<ScriptedPlatform>();
    platform = scripted.get();
    graphics.SetPlatform(std::move(scripted));
  }

  IGraphics graphics;
  ScriptedPlatform* platform = nullptr;
};
} // namespace

TEST(IPopupMenu, ItemsSeparatorsAndFlags)
{
  IPopupMenu menu = MakePresetMenu();
  EXPECT_EQ(10, menu.NItems());
  EXPECT_EQ(-1, menu.GetChosenItemIdx());
  EXPECT_EQ(0, menu.GetPrefix());
  EXPECT_FALSE(menu.GetMultiCheck());
  EXPECT_TRUE(menu.GetItem(1)->IsSeparator());
  EXPECT_FALSE(menu.GetItem(1)->IsChoosable());
  EXPECT_EQ("Preset 7", menu.GetItemText(9));
  // Items added without a tag get -1.
  EXPECT_EQ(-1, menu.GetItem(9)->GetTag());
  // Out-of-range indices give a null item and empty text instead of failing.
  EXPECT_EQ(nullptr, menu.GetItem(10));
  EXPECT_EQ("", menu.GetItemText(-1));

  menu.CheckItem(2, true);
  menu.EnableItem(3, false);
  EXPECT_TRUE(menu.IsItemChecked(2));
  EXPECT_FALSE(menu.GetItem(3)->GetEnabled());
  EXPECT_FALSE(menu.GetItem(3)->IsChoosable());
  // CheckItemAlone checks one item and unchecks all the others, which clears the check set on item
  // 2.
  menu.CheckItemAlone(4);
  EXPECT_FALSE(menu.IsItemChecked(2));
  EXPECT_TRUE(menu.IsItemChecked(4));

  // A title inserted at position 0 returns its index and pushes the existing items down by one.
  const int title = menu.AddTitle("Presets", 0);
  EXPECT_EQ(0, title);
  EXPECT_TRUE(menu.GetItem(0)->IsTitle());
  EXPECT_EQ("Load custom preset", menu.GetItemText(1));
}

TEST(IPopupMenu, NumberingPrefixCountsChoosableItemsOnly)
{
  IPopupMenu menu = MakePresetMenu();
  menu.SetPrefix(IPopupMenu::kColonPrefix);
  // The prefix counts only choosable items. The separator at index 1 shows no text and takes no
  // number, so index 2 is numbered 2 and index 9 is numbered 9.
  EXPECT_EQ("1: Load custom preset", menu.GetItemDisplayText(0));
  EXPECT_EQ("", menu.GetItemDisplayText(1));
  EXPECT_EQ("2: Preset 0", menu.GetItemDisplayText(2));
  menu.SetPrefix(IPopupMenu::kDotPrefix);
  EXPECT_EQ("9. Preset 7", menu.GetItemDisplayText(9));
}

TEST(IPopupMenu, ClearRemovesItemsAndSwitchesOptionsOff)
{
  IPopupMenu menu("", IPopupMenu::kDotPrefix, true);
  int calls = 0;
  menu.SetFunction([&calls](IPopupMenu*) { ++calls; });
  menu.AddItem("Send to group", -1, IPopupMenu::Item::kChecked);
  menu.SetChosenItemIdx(0);
  // Clear empties the items, resets the chosen index to -1 and turns the prefix and multi-check
  // off. The function set earlier stays in place, as the call to ExecFunction shows.
  menu.Clear();
  EXPECT_EQ(0, menu.NItems());
  EXPECT_EQ(-1, menu.GetChosenItemIdx());
  EXPECT_EQ(IPopupMenu::kNoPrefix, menu.GetPrefix());
  EXPECT_FALSE(menu.GetMultiCheck());
  menu.ExecFunction();
  EXPECT_EQ(1, calls);
}

TEST_F(PopupFixture, AChoiceSetsTheIndexAndRunsTheMenusFunctionBeforeReturning)
{
  IPopupMenu menu = MakePresetMenu();
  std::vector<int> seen;
  // The function records the chosen index it sees, to show the index is already set when it runs.
  menu.SetFunction([&seen](IPopupMenu* pMenu) { seen.push_back(pMenu->GetChosenItemIdx()); });
  platform->ChoosePopupItem(2);
  const IRECT button(340.f, 540.f, 380.f, 580.f);

  // A choice returns the same menu object, not a copy.
  IPopupMenu* result = graphics.CreatePopupMenu(menu, button);

  EXPECT_EQ(&menu, result);
  EXPECT_EQ(2, menu.GetChosenItemIdx());
  EXPECT_EQ(std::vector<int>{2}, seen);
  ASSERT_EQ(1u, platform->PopupRequests().size());
  EXPECT_EQ(button, platform->PopupRequests()[0].bounds);
  // The request holds the menu with all ten items and the bounds it should open against.
  EXPECT_EQ(10, platform->PopupRequests()[0].menu.NItems());
}

TEST_F(PopupFixture, DismissalAndUnchoosableAnswersRunNothing)
{
  IPopupMenu menu = MakePresetMenu();
  int calls = 0;
  menu.SetFunction([&calls](IPopupMenu*) { ++calls; });
  // Sets an earlier choice, to show that each failed attempt resets it to -1.
  menu.SetChosenItemIdx(5);
  platform->DismissPopup();
  platform->ChoosePopupItem(1);  // the separator
  platform->ChoosePopupItem(42); // no such item

  for (int attempt = 0; attempt < 4; ++attempt) // the fourth finds the queue empty: dismissed
  {
    EXPECT_EQ(nullptr, graphics.CreatePopupMenu(menu, IRECT()));
    EXPECT_EQ(-1, menu.GetChosenItemIdx());
  }
  EXPECT_EQ(0, calls);
  EXPECT_EQ(4u, platform->PopupRequests().size());
}
