/*
 * Tests the editor's preset Load and Save buttons, its about box and the menu-item-to-slot
 * mapping. Each test first scripts the platform's answer: a popup item, a file, a dismissal or a
 * cancel. Then it clicks a button, which makes the editor ask the platform for a menu, a file
 * dialog or a message box. It then checks the recorded requests, the plug-in's current preset and
 * its remembered preset path. Clicking before scripting would leave the request answered by
 * whatever was scripted earlier.
 */
#include <cctype>
#include <filesystem>
#include <string>

#include "editor/PresetMenu.h"
#include "tests/editor/EditorTestSupport.h"

namespace
{
// Button centres in editor coordinates: the Load popup's bounds IRECT(340, 540, 380, 580) have
// their centre at x = (340 + 380) / 2 = 360, y = (540 + 580) / 2 = 560.
constexpr float kLoadX = 360.f;
constexpr float kSaveX = 440.f;
constexpr float kButtonY = 560.f;

// A file path of its own under the temporary folder, removed afterwards.
struct TempPreset
{
  explicit TempPreset(const char* name)
  {
    // The name is prefixed with "vq_editor_", so a later save proposes "vq_editor_round_trip.fxp"
    // as the file name.
    path = (std::filesystem::temp_directory_path() / (std::string("vq_editor_") + name)).string();
    // Any leftover file is removed first, so finding the file after a save shows that this save
    // wrote it.
    std::filesystem::remove(path);
  }
  ~TempPreset()
  {
    // The error_code overload of remove reports failure instead of throwing, so the destructor is
    // quiet when no file was written.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::string path;
};

struct ActionsFixture : EditorFixture
{
  // The plug-in remembers a preset file's path when asked to load it, whether or not it loads.
  void RememberPresetPath(const std::string& path)
  {
    // The size counts the terminating null, so the plug-in receives a complete C string.
    plug.OnMessage(kMsgTagLoadPresetFile, 0, static_cast<int>(path.size()) + 1, path.c_str());
    ASSERT_EQ(path, plug.GetLastPresetPath().Get());
  }

  void Click(float x, float y)
  {
    // A press and a release at the same point make one click.
    graphics->OnMouseDown(x, y, IMouseMod(true));
    graphics->OnMouseUp(x, y, IMouseMod(true));
  }
};
} // namespace

TEST_F(ActionsFixture, LoadShowsTheCustomItemASeparatorAndEveryPresetSlot)
{
  platform->DismissPopup();
  Click(kLoadX, kButtonY);
  // The menu holds the custom item, a separator and eight preset slots, which makes ten items.
  ASSERT_EQ(1u, platform->PopupRequests().size());
  const IPopupMenu& menu = platform->PopupRequests()[0].menu;
  EXPECT_EQ(IRECT(340, 540, 380, 580), platform->PopupRequests()[0].bounds);
  ASSERT_EQ(10, menu.NItems());
  EXPECT_EQ("", menu.GetRootTitle());
  EXPECT_EQ(IPopupMenu::kNoPrefix, menu.GetPrefix());
  EXPECT_FALSE(menu.GetMultiCheck());
  EXPECT_EQ("Load custom preset", menu.GetItemText(0));
  EXPECT_TRUE(menu.GetItem(1)->IsSeparator());
  for (int slot = 0; slot < 8; ++slot)
  {
    EXPECT_EQ(plug.GetPresetName(slot), menu.GetItemText(slot + 2)) << slot;
    EXPECT_EQ(IPopupMenu::Item::kNoFlags, menu.GetItem(slot + 2)->GetFlags());
  }
  for (int i = 0; i < menu.NItems(); ++i)
    EXPECT_EQ(-1, menu.GetItem(i)->GetTag());
  // The click plays the splash.
  EXPECT_TRUE(graphics->GetControl(4)->GetAnimationFunction());
}

TEST_F(ActionsFixture, PickingThirdItemRecallsSlot0AndTheLastSlot7)
{
  plug.RestorePreset(3);
  // Item 2 is the first slot, so the current preset moves from 3 to 0; item 9 then gives slot 7.
  platform->ChoosePopupItem(2);
  Click(kLoadX, kButtonY);
  EXPECT_EQ(0, plug.GetCurrentPresetIdx());

  platform->ChoosePopupItem(9);
  Click(kLoadX, kButtonY);
  EXPECT_EQ(7, plug.GetCurrentPresetIdx());

  // A dismissed menu and the separator change nothing, and ask for no file.
  platform->DismissPopup();
  Click(kLoadX, kButtonY);
  platform->ChoosePopupItem(1);
  Click(kLoadX, kButtonY);
  EXPECT_EQ(7, plug.GetCurrentPresetIdx());
  EXPECT_TRUE(platform->FileRequests().empty());
}

TEST_F(ActionsFixture, CancellingTheOpenDialogEmptiesTheLastPathAndLoadsNothing)
{
  RememberPresetPath("/home/user/presets/bass.fxp");
  const double gain = plug.GetParam(kInputGain)->Value();
  platform->ChoosePopupItem(0);
  // The cancelled open dialog was given the remembered path as its file name, with no folder.
  platform->CancelFileDialog();
  Click(kLoadX, kButtonY);

  ASSERT_EQ(1u, platform->FileRequests().size());
  const ScriptedPlatform::FileRequest& request = platform->FileRequests()[0];
  EXPECT_EQ("/home/user/presets/bass.fxp", request.fileName);
  EXPECT_EQ("", request.folder);
  EXPECT_EQ(EFileAction::Open, request.action);
  EXPECT_EQ("fxp", request.extension);
  EXPECT_STREQ("", plug.GetLastPresetPath().Get());
  EXPECT_DOUBLE_EQ(gain, plug.GetParam(kInputGain)->Value());

  // The following save proposes no file name.
  platform->CancelFileDialog();
  // The path was emptied by the cancel, so there is no file name to propose.
  Click(kSaveX, kButtonY);
  ASSERT_EQ(2u, platform->FileRequests().size());
  EXPECT_EQ("", platform->FileRequests()[1].fileName);
}

TEST_F(ActionsFixture, SaveThenLoadThenSaveAgainProposesTheLoadedFile)
{
  TempPreset file("round_trip.fxp");
  plug.GetParam(kInputGain)->Set(12.5);
  platform->ChooseFile(file.path);
  // The save itself records the chosen path as the last preset path.
  Click(kSaveX, kButtonY);
  ASSERT_EQ(1u, platform->FileRequests().size());
  EXPECT_EQ(EFileAction::Save, platform->FileRequests()[0].action);
  EXPECT_EQ("fxp", platform->FileRequests()[0].extension);
  EXPECT_TRUE(std::filesystem::exists(file.path));
  EXPECT_EQ(file.path, plug.GetLastPresetPath().Get());

  plug.GetParam(kInputGain)->Set(0.0);
  platform->ChoosePopupItem(0);
  platform->ChooseFile(file.path);
  Click(kLoadX, kButtonY);
  EXPECT_DOUBLE_EQ(12.5, plug.GetParam(kInputGain)->Value());
  EXPECT_EQ(file.path, plug.GetLastPresetPath().Get());

  platform->CancelFileDialog();
  Click(kSaveX, kButtonY);
  ASSERT_EQ(3u, platform->FileRequests().size());
  // The proposed file name is only the last part of the remembered path, and the folder field
  // holds the whole path.
  EXPECT_EQ("vq_editor_round_trip.fxp", platform->FileRequests()[2].fileName);
  EXPECT_EQ(file.path, platform->FileRequests()[2].folder);
  // Cancelled: the path stays.
  EXPECT_EQ(file.path, plug.GetLastPresetPath().Get());
}

TEST_F(ActionsFixture, SaveProposesTheTextAfterTheLastSlashOrBackslash)
{
  const struct
  {
    const char* last;
    const char* proposed;
  } cases[] = {{"C:\\Presets\\Warm\\fat.fxp", "fat.fxp"},
               {"/home/user/presets/punchy.fxp", "punchy.fxp"},
               {"C:\\Presets/mixed\\slap.fxp", "slap.fxp"},
               {"C:/Presets\\mixed/pick.fxp", "pick.fxp"},
               {"plain.fxp", "plain.fxp"},
               {"", ""}};
  // Each case remembers its path and then cancels a save. "C:\\Presets/mixed\\slap.fxp" gives
  // "slap.fxp" because the last separator wins whichever kind it is.
  for (const auto& c : cases)
  {
    RememberPresetPath(c.last);
    platform->CancelFileDialog();
    Click(kSaveX, kButtonY);
    const ScriptedPlatform::FileRequest& request = platform->FileRequests().back();
    EXPECT_EQ(c.proposed, request.fileName) << c.last;
    EXPECT_EQ(c.last, request.folder) << c.last;
    EXPECT_STREQ(c.last, plug.GetLastPresetPath().Get());
  }
  EXPECT_EQ("", FileNamePart(""));
  // A path ending in a separator has an empty file part.
  EXPECT_EQ("", FileNamePart("C:\\Presets\\"));
}

TEST_F(ActionsFixture, TheAboutBoxShowsNameVersionAndBuildDate)
{
  Click(160.f, 555.f);
  ASSERT_EQ(1u, platform->MessageBoxRequests().size());
  const ScriptedPlatform::MessageBoxRequest& box = platform->MessageBoxRequests()[0];
  EXPECT_EQ("VardelQ5870 1.0.1", box.text);
  EXPECT_EQ(kMB_OK, box.type);
  // "Built on " is 9 characters, and the date adds 11 more ("Mmm dd yyyy"), making 20.
  ASSERT_EQ(20u, box.caption.size());
  EXPECT_EQ("Built on ", box.caption.substr(0, 9));
  // The compiler's date: "Mmm dd yyyy", the day padded with a space.
  const std::string date = box.caption.substr(9);
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(date[0])));
  EXPECT_EQ(' ', date[3]);
  EXPECT_TRUE(date[4] == ' ' || std::isdigit(static_cast<unsigned char>(date[4])));
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(date[5])));
  EXPECT_EQ(' ', date[6]);
  // Only the year, from offset 7 on, is compared with this test's own __DATE__.
  EXPECT_EQ(std::string(__DATE__).substr(7), date.substr(7));
  // No click animation on the invisible button.
  EXPECT_FALSE(graphics->GetControl(3)->GetAnimationFunction());
}

TEST(PresetMenuItems, MapToSlotsFromTheThirdItemOn)
{
  // Items 0 and 1 (custom item and separator) map to no slot; item n maps to slot n - 2 while that
  // is below the slot count. Item 10 would be slot 8, out of range for 8 slots, so it gives -1.
  EXPECT_EQ(-1, PresetSlotOfMenuItem(0, 8));
  EXPECT_EQ(-1, PresetSlotOfMenuItem(1, 8));
  EXPECT_EQ(0, PresetSlotOfMenuItem(2, 8));
  EXPECT_EQ(7, PresetSlotOfMenuItem(9, 8));
  EXPECT_EQ(-1, PresetSlotOfMenuItem(10, 8));
  EXPECT_EQ(-1, PresetSlotOfMenuItem(-1, 8));
}
