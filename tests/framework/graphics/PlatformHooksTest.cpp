/*
 * Checks how IGraphics hands dialogs, text entry and cursor changes to its platform object and
 * turns the answers into results. The fixture installs a ScriptedPlatform. Tests queue its answers
 * in advance, and it records every request it receives so the arguments can be read back. In these
 * tests a request that finds its queue empty ends as a cancel or dismissal. The last two tests
 * cover DecliningPlatform, which IGraphics holds when no platform has been set.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/DecliningPlatform.h"
#include "framework/graphics/IGraphics.h"
#include "tests/framework/graphics/ScriptedPlatform.h"
#include "framework/graphics/recording/RecordingBackend.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
struct PlatformFixture : ::testing::Test
{
  // IGraphics takes ownership of the platform, so a raw pointer is kept before the move. It stays
  // valid for as long as the fixture's graphics object holds that platform.
  PlatformFixture() : graphics(std::make_unique<RecordingBackend>(), 800, 600)
  {
    auto scripted = std::make_unique<ScriptedPlatform>();
    platform = scripted.get();
    graphics.SetPlatform(std::move(scripted));
  }

  IGraphics graphics;
  ScriptedPlatform* platform = nullptr;
};
} // namespace

TEST_F(PlatformFixture, ConfirmedFileDialogGivesFullPathAndItsFolder)
{
  std::string fileName = "bass.fxp";
  std::string folder = "C:\\presets\\old.fxp";
  // Queues the path the dialog will answer with. The next PromptForFile takes this answer.
  platform->ChooseFile("C:\\presets\\new\\warm.fxp");

  // fileName and folder go in as the dialog's starting values and come back replaced by the chosen
  // file's full path and the folder part of that path.
  EXPECT_TRUE(graphics.PromptForFile(fileName, folder, EFileAction::Save, "fxp"));

  EXPECT_EQ("C:\\presets\\new\\warm.fxp", fileName);
  // The folder is the chosen path up to its last backslash, without the separator. It does not
  // come from the folder passed in.
  EXPECT_EQ("C:\\presets\\new", folder);
  ASSERT_EQ(1u, platform->FileRequests().size());
  const ScriptedPlatform::FileRequest& request = platform->FileRequests()[0];
  EXPECT_EQ("bass.fxp", request.fileName);
  // The request keeps the values as they were before the call overwrote them.
  EXPECT_EQ("C:\\presets\\old.fxp", request.folder);
  EXPECT_EQ(EFileAction::Save, request.action);
  EXPECT_EQ("fxp", request.extension);
}

TEST_F(PlatformFixture, ForwardSlashPathsSplitAtTheLastSlash)
{
  std::string fileName;
  std::string folder;
  platform->ChooseFile("/home/user/presets/a.fxp");
  EXPECT_TRUE(graphics.PromptForFile(fileName, folder, EFileAction::Open, "fxp"));
  // The split also works on forward slashes; everything after the last one is dropped.
  EXPECT_EQ("/home/user/presets", folder);
}

TEST_F(PlatformFixture, CancelledFileDialogEmptiesTheNameAndKeepsTheFolder)
{
  std::string fileName = "/presets/last.fxp";
  std::string folder = "/presets";
  platform->CancelFileDialog();
  // A cancel returns false and empties the name. The folder is left as it was, so a later prompt
  // can start there again.
  EXPECT_FALSE(graphics.PromptForFile(fileName, folder, EFileAction::Open, "fxp"));
  EXPECT_EQ("", fileName);
  EXPECT_EQ("/presets", folder);

  // Nothing queued: the user cancels as well.
  fileName = "x.fxp";
  EXPECT_FALSE(graphics.PromptForFile(fileName, folder));
  EXPECT_EQ("", fileName);
  // The unanswered second prompt is still recorded as a request.
  EXPECT_EQ(2u, platform->FileRequests().size());
}

TEST_F(PlatformFixture, MessageBoxShowsTextAndCaptionAndReportsTheAnswer)
{
  std::vector<EMsgBoxResult> handled;
  platform->AnswerMessageBox(kYES);
  // The answer is both returned and passed to the callback.
  EXPECT_EQ(kYES, graphics.ShowMessageBox("Replace?", "Save", kMB_YESNO,
                                          [&handled](EMsgBoxResult result) { handled.push_back(result); }));
  // With the queue empty, an OK box returns kOK, the dismissal answer for that type. No callback
  // was given, so only the first answer reaches handled.
  EXPECT_EQ(kOK, graphics.ShowMessageBox("VardelQ5870 1.0.1", "Built on Mar  8 2022", kMB_OK));
  EXPECT_EQ(std::vector<EMsgBoxResult>{kYES}, handled);
  ASSERT_EQ(2u, platform->MessageBoxRequests().size());
  EXPECT_EQ("VardelQ5870 1.0.1", platform->MessageBoxRequests()[1].text);
  EXPECT_EQ("Built on Mar  8 2022", platform->MessageBoxRequests()[1].caption);
  EXPECT_EQ(kMB_OK, platform->MessageBoxRequests()[1].type);
}

// Closing a box gives the answer that declines it: kCANCEL where the type offers cancel, kNO for
// yes/no, kABORT for abort/retry/ignore, and kOK for a box that offers nothing else.
TEST(DecliningPlatform, ClosingAMessageBoxGivesItsCancellingAnswer)
{
  const struct
  {
    EMsgBoxType type;
    EMsgBoxResult dismissed;
  } cases[] = {{kMB_OK, kOK},           {kMB_OKCANCEL, kCANCEL},    {kMB_YESNOCANCEL, kCANCEL},
               {kMB_YESNO, kNO},        {kMB_RETRYCANCEL, kCANCEL}, {kMB_ABORTRETRYIGNORE, kABORT}};
  for (const auto& c : cases)
    EXPECT_EQ(c.dismissed, DecliningPlatform::DismissResult(c.type)) << "type " << static_cast<int>(c.type);
}

TEST_F(PlatformFixture, TextEntryDeliversConfirmedTextOnly)
{
  std::vector<std::string> delivered;
  const ITextEntryCompletionFunc collect = [&delivered](const std::string& text) { delivered.push_back(text); };
  const IText style(16.f, COLOR_WHITE);
  const IRECT field(10.f, 10.f, 110.f, 30.f);
  // Answers are used in request order: the first entry gets the text, the second is cancelled, and
  // the third finds the queue empty.
  platform->EnterText("-12.5");
  platform->CancelTextEntry();

  graphics.CreateTextEntry(style, field, "0.0", collect);
  graphics.CreateTextEntry(style, field, "0.0", collect);
  // A null initial text is passed to the platform as an empty string.
  graphics.CreateTextEntry(style, field, nullptr, collect);

  // Only the confirmed entry reaches the completion function; a cancelled or unanswered entry
  // delivers nothing.
  EXPECT_EQ(std::vector<std::string>{"-12.5"}, delivered);
  ASSERT_EQ(3u, platform->TextEntryRequests().size());
  EXPECT_EQ("0.0", platform->TextEntryRequests()[0].initial);
  EXPECT_EQ(field, platform->TextEntryRequests()[0].bounds);
  EXPECT_EQ(style, platform->TextEntryRequests()[0].text);
  EXPECT_EQ("", platform->TextEntryRequests()[2].initial);
}

TEST_F(PlatformFixture, CursorChangesReachThePlatform)
{
  // SetMouseCursor returns the previous cursor and forwards the new one to the platform.
  EXPECT_EQ(ECursor::Arrow, graphics.SetMouseCursor(ECursor::SizeNS));
  EXPECT_EQ(ECursor::SizeNS, graphics.GetMouseCursor());
  EXPECT_EQ(ECursor::SizeNS, platform->Cursor());
  // With no argument the cursor goes back to Arrow, and the call still returns the cursor that was
  // replaced.
  EXPECT_EQ(ECursor::SizeNS, graphics.SetMouseCursor());
  EXPECT_EQ(ECursor::Arrow, platform->Cursor());

  // The second argument also locks the cursor. Showing it again with the default argument clears
  // both the hidden and the locked state on the platform.
  graphics.HideMouseCursor(true, true);
  EXPECT_TRUE(graphics.IsCursorHidden());
  EXPECT_TRUE(platform->CursorHidden());
  EXPECT_TRUE(platform->CursorLocked());
  graphics.HideMouseCursor(false);
  EXPECT_FALSE(platform->CursorHidden());
  EXPECT_FALSE(platform->CursorLocked());
}

TEST(IGraphicsPlatform, TheDefaultPlatformDeclinesEveryDialog)
{
  IGraphics graphics(std::make_unique<RecordingBackend>(), 800, 600);
  // Without SetPlatform, IGraphics owns a DecliningPlatform.
  EXPECT_NE(nullptr, dynamic_cast<DecliningPlatform*>(&graphics.GetPlatform()));

  IPopupMenu menu;
  menu.AddItem("only");
  // The declined popup returns null and leaves the menu's chosen index at -1.
  EXPECT_EQ(nullptr, graphics.CreatePopupMenu(menu, IRECT()));
  EXPECT_EQ(-1, menu.GetChosenItemIdx());
  std::string fileName = "a.fxp";
  std::string folder = "/presets";
  EXPECT_FALSE(graphics.PromptForFile(fileName, folder));
  EXPECT_EQ("", fileName);
  EXPECT_EQ("/presets", folder);
  EXPECT_EQ(kCANCEL, graphics.ShowMessageBox("?", "?", kMB_OKCANCEL));
  EXPECT_EQ(kOK, graphics.ShowMessageBox("?", "?", kMB_OK));
  bool delivered = false;
  // The completion function is never called, because every entry is declined.
  graphics.CreateTextEntry(IText(), IRECT(), "0.0", [&delivered](const std::string&) { delivered = true; });
  EXPECT_FALSE(delivered);
  // The cursor is still tracked by IGraphics even though this platform does nothing with it.
  EXPECT_EQ(ECursor::Arrow, graphics.SetMouseCursor(ECursor::Hand));
  EXPECT_EQ(ECursor::Hand, graphics.GetMouseCursor());
}
