/*
 * Checks the plug-in's handling of messages from the UI. The tests cover recalling a slot,
 * ignoring other tags and caption options, and saving or loading program files by path. OnMessage
 * returns true for every message tried here, including ones it ignores. Only a load records the
 * last preset path, even when the file is missing. An unparsable document falls back to slot 0
 * under the file's program name, and a file with another plug-in's ID is refused.
 */
#include "PluginFixture.h"
#include "tests/framework/core/TempPath.h"

#include "framework/core/FileIO.h"
#include "framework/core/FourCC.h"
#include "framework/core/ProgramFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// Slot 2's plain values in parameter order, used to recognise a recall of slot 2 or a file saved
// from it.
const std::vector<double> kSlot2 = {-5, 0, 0, 100, 25.31206, 1, 1, 30.253368, 7500, 0, 55.019698, 5.985268,
                                    706, -3.989732, 1.693584, 16000, -17, 1, -19, 2.081859, 0, 70.360526, 1,
                                    -2.450657};

void SendPath(VardelQ5870& plugin, int msgTag, const std::string& path)
{
  // The data size includes the terminating zero, so a path of 10 characters is sent as 11 bytes.
  plugin.SendArbitraryMsgFromUI(msgTag, -1, static_cast<int>(path.size() + 1), path.c_str());
}

TEST(MessagesTest, RestorePresetRecallsTheSlot)
{
  ObservedPlugin plugin;
  const std::int32_t slot = 2;
  // The slot travels as a 4-byte int32 in the message data.
  EXPECT_TRUE(plugin.OnMessage(kMsgTagRestorePreset, -1, sizeof(slot), &slot));
  EXPECT_EQ(plugin.Values(), kSlot2);
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 2);
  EXPECT_STREQ(plugin.GetPresetName(plugin.GetCurrentPresetIdx()), "KERV PRECISION - PICK FLOYD");
}

TEST(MessagesTest, UnusableRestoreMessagesChangeNothing)
{
  ObservedPlugin plugin;
  ASSERT_TRUE(plugin.RestorePreset(4));
  plugin.mChanges.clear();
  const std::vector<double> before = plugin.Values();
  // These slot numbers fall outside the 8 slots on both sides.
  const std::int32_t outside[] = {-1, 8};
  for (std::int32_t slot : outside)
    EXPECT_TRUE(plugin.OnMessage(kMsgTagRestorePreset, -1, sizeof(slot), &slot)) << slot;
  const std::int32_t slot = 2;
  // A size of 3 is too short for an int32, and a null pointer with size 0 or 4 carries no slot;
  // none of these may recall anything.
  EXPECT_TRUE(plugin.OnMessage(kMsgTagRestorePreset, -1, 3, &slot));
  EXPECT_TRUE(plugin.OnMessage(kMsgTagRestorePreset, -1, 0, nullptr));
  EXPECT_TRUE(plugin.OnMessage(kMsgTagRestorePreset, -1, 4, nullptr));
  EXPECT_EQ(plugin.Values(), before);
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 4);
  EXPECT_TRUE(plugin.mChanges.empty());
}

TEST(MessagesTest, OtherTagsChangeNothing)
{
  ObservedPlugin plugin;
  plugin.mChanges.clear();
  const std::uint8_t option = 1;
  // The group and all-caption tags, with unknown and negative tags, must neither change values nor
  // run parameter changes.
  for (int tag : {int{kMsgTagSendToGroup}, int{kMsgTagSendToAll}, 99, 103, -5})
    EXPECT_TRUE(plugin.OnMessage(tag, 3, 1, &option)) << tag;
  EXPECT_EQ(plugin.Values(), kDefaults);
  EXPECT_TRUE(plugin.mChanges.empty());
  EXPECT_STREQ(plugin.GetLastPresetPath().Get(), "");
}

TEST(MessagesTest, CaptionOptionMessagesAreIgnoredForAnyDataSize)
{
  ObservedPlugin plugin;
  plugin.mChanges.clear();
  const std::uint8_t option = 0;
  const struct
  {
    int dataSize;
    const void* data;
  } cases[] = {{0, nullptr}, {1, &option}, {-1, &option}, {5, nullptr}, {1 << 30, &option}, {-(1 << 30), nullptr}};
  for (int tag : {int{kMsgTagSendToGroup}, int{kMsgTagSendToAll}})
  {
    for (const auto& c : cases)
      EXPECT_TRUE(plugin.OnMessage(tag, -1, c.dataSize, c.data)) << tag << " " << c.dataSize;
  }
  EXPECT_EQ(plugin.Values(), kDefaults);
  EXPECT_TRUE(plugin.mChanges.empty());
  EXPECT_STREQ(plugin.GetLastPresetPath().Get(), "");
}

TEST(MessagesTest, SaveThenLoadRestoresTheSavedValues)
{
  TempPath path("vq-plugin-roundtrip");
  ObservedPlugin saver;
  ASSERT_TRUE(saver.RestorePreset(6));
  saver.GetParam(kEQMidQ)->Set(3.25);
  SendPath(saver, kMsgTagSavePresetFile, path.Get());
  // Saving does not set the last preset path; only loading does.
  EXPECT_STREQ(saver.GetLastPresetPath().Get(), "");

  ObservedPlugin loader;
  SendPath(loader, kMsgTagLoadPresetFile, path.Get());
  EXPECT_EQ(loader.Values(), saver.Values());
  EXPECT_STREQ(loader.GetLastPresetPath().Get(), path.Get().c_str());
  // The loaded program's name lands in slot 0, cut to its first 27 characters.
  EXPECT_STREQ(loader.GetPresetName(0), "THE PICKUP OF THE DUCK AT T");
}

TEST(MessagesTest, LoadingAMissingFileOnlyRemembersThePath)
{
  ObservedPlugin plugin;
  plugin.mChanges.clear();
  const std::string missing = TempPath("vq-plugin-missing").Get();
  SendPath(plugin, kMsgTagLoadPresetFile, missing);
  EXPECT_EQ(plugin.Values(), kDefaults);
  EXPECT_TRUE(plugin.mChanges.empty());
  // A missing file still records its path but leaves values and parameter changes untouched.
  EXPECT_STREQ(plugin.GetLastPresetPath().Get(), missing.c_str());
}

TEST(MessagesTest, EmptyPathsLoadAndSaveNothing)
{
  ObservedPlugin plugin;
  plugin.mChanges.clear();
  SendPath(plugin, kMsgTagLoadPresetFile, "");
  SendPath(plugin, kMsgTagSavePresetFile, "");
  // A zero size with null data behaves like an empty path, and records no path.
  EXPECT_TRUE(plugin.OnMessage(kMsgTagLoadPresetFile, -1, 0, nullptr));
  EXPECT_TRUE(plugin.OnMessage(kMsgTagSavePresetFile, -1, 0, nullptr));
  EXPECT_STREQ(plugin.GetLastPresetPath().Get(), "");
  EXPECT_TRUE(plugin.mChanges.empty());
}

TEST(MessagesTest, PathIsReadOnlyWithinTheDataSize)
{
  TempPath path("vq-plugin-unterminated");
  ObservedPlugin saver;
  ASSERT_TRUE(saver.RestorePreset(2));
  ASSERT_TRUE(saver.SavePresetAsFXP(path.Get().c_str()));

  // The path's bytes without a terminator, followed by bytes that are not part of the message.
  std::string buffer = path.Get() + "-not-part-of-the-path";
  ObservedPlugin loader;
  // The size stops before the suffix, so the loader must use only that many bytes as the path and
  // not read up to the buffer's terminator.
  EXPECT_TRUE(loader.OnMessage(kMsgTagLoadPresetFile, -1, static_cast<int>(path.Get().size()), buffer.data()));
  EXPECT_EQ(loader.Values(), kSlot2);
  EXPECT_STREQ(loader.GetLastPresetPath().Get(), path.Get().c_str());
}

TEST(MessagesTest, UnparsableFileRecallsSlot0UnderTheFilesName)
{
  TempPath path("vq-plugin-unparsable");
  IByteChunk state;
  // Version header, int32 length, then text, which is the layout the plug-in reads a document
  // from; the text here is cut short so that parsing fails.
  IByteChunk::PutVersionHeader(state);
  const std::string text = "{\"params\": [oops";
  const auto length = static_cast<std::int32_t>(text.size());
  state.Put(&length);
  state.PutBytes(text.data(), length);
  ProgramFile file;
  file.kind = ProgramFile::kOpaqueChunk;
  // The plug-in accepts this ID, since the file's program name does reach slot 0 below.
  file.pluginID = FourCC("pKVs");
  file.programName = "Broken Bass";
  file.chunk.assign(state.GetData(), state.GetData() + state.Size());
  ASSERT_TRUE(WriteWholeFile(path.Get().c_str(), WriteProgramFile(file)));

  ObservedPlugin plugin;
  ASSERT_TRUE(plugin.RestorePreset(5));
  SendPath(plugin, kMsgTagLoadPresetFile, path.Get());
  EXPECT_EQ(plugin.Values(), kDefaults);
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 0);
  EXPECT_STREQ(plugin.GetPresetName(0), "Broken Bass");
  // Only slot 0 takes the file's name, and the other slots keep their own.
  EXPECT_STREQ(plugin.GetPresetName(5), "KERV MUSIC LOVE MAN");
  EXPECT_STREQ(plugin.GetLastPresetPath().Get(), path.Get().c_str());
}

TEST(MessagesTest, PresetFileOfAnotherPluginIsRefused)
{
  TempPath path("vq-plugin-other");
  ObservedPlugin saver;
  ASSERT_TRUE(saver.RestorePreset(2));
  ASSERT_TRUE(saver.SavePresetAsFXP(path.Get().c_str()));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path.Get().c_str(), bytes, 1 << 20));
  // Byte 19 is the last byte of the plug-in ID in the program file header, so the file now claims
  // another plug-in.
  bytes[19] = 't';
  ASSERT_TRUE(WriteWholeFile(path.Get().c_str(), bytes));

  ObservedPlugin loader;
  loader.mChanges.clear();
  SendPath(loader, kMsgTagLoadPresetFile, path.Get());
  EXPECT_EQ(loader.Values(), kDefaults);
  EXPECT_TRUE(loader.mChanges.empty());
  // A refused file also leaves slot 0's name alone.
  EXPECT_STREQ(loader.GetPresetName(0), "Empty");
}
} // namespace
