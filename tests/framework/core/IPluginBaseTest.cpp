/*
 * Tests the plug-in base class through TestPlugin, whose state is its three parameters stored as a
 * list of doubles. The areas covered are preset slots, recall, reading a list back from a byte
 * chunk, messages and parameter changes from the UI, and saving and loading program files.
 * TestPlugin records each OnParamChange index, each message tag and each preset-change notice to
 * the host, so tests can check which callbacks a call fires and in what order. The program-file
 * tests go through real files at temporary paths.
 */
#include "framework/core/FileIO.h"
#include "framework/core/FourCC.h"
#include "framework/core/IPluginBase.h"
#include "framework/core/ProgramFile.h"
#include "TempPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
enum
{
  kSwitch,
  kLevel,
  kCurve,
  kNumTestParams
};

// The three preset slots and the ID here are what the program files built below are checked
// against; a file carrying another ID is refused.
Config TestConfig()
{
  Config config;
  config.nParams = kNumTestParams;
  config.nPresets = 3;
  config.channelIOStr = "2-2";
  config.pluginName = "Test";
  config.vendorVersion = 0x00010203;
  config.uniqueID = FourCC("tEsT");
  config.plugDoesChunks = true;
  config.plugWidth = 800;
  config.plugHeight = 600;
  return config;
}

// A plug-in whose state is the framework's plain parameter list; it records every change and
// message it hears.
class TestPlugin : public IPluginBase
{
public:
  TestPlugin() : IPluginBase(TestConfig())
  {
    GetParam(kSwitch)->InitBool("Switch", false);
    GetParam(kLevel)->InitDouble("Level", 0.0, -10.0, 10.0, 0.1);
    GetParam(kCurve)->InitDouble("Curve", 50.0, 0.0, 100.0, 0.1, "%", IParam::kFlagsNone, "", IParam::ShapePowCurve(2.0));
  }

  using IPluginBase::OnParamChange;
  void OnParamChange(int paramIdx) override { mChanges.push_back(paramIdx); }
  bool OnMessage(int msgTag, int ctrlTag, int dataSize, const void* data) override
  {
    mMessages.push_back(msgTag);
    return true;
  }
  void InformHostOfPresetChange() override { ++mPresetChangesToHost; }

  std::vector<double> Values() const
  {
    std::vector<double> values;
    for (int i = 0; i < NParams(); ++i)
      values.push_back(GetParam(i)->Value());
    return values;
  }

  std::vector<int> mChanges;
  std::vector<int> mMessages;
  int mPresetChangesToHost = 0;
};

// Builds a chunk holding each value as a raw double, the same layout as a preset chunk, so stored
// presets can be compared with IsEqual.
IByteChunk ListOf(std::initializer_list<double> values)
{
  IByteChunk chunk;
  for (double value : values)
    chunk.Put(&value);
  return chunk;
}

TEST(IPluginBaseTest, IdentityComesFromTheConfiguration)
{
  TestPlugin plugin;
  EXPECT_STREQ(plugin.GetPluginName(), "Test");
  EXPECT_EQ(plugin.GetPluginVersion(false), 0x00010203);
  // With true, the version bytes 01, 02 and 03 become decimal digits: 1*10000 + 2*100 + 3 = 10203.
  EXPECT_EQ(plugin.GetPluginVersion(true), 10203);
  EXPECT_EQ(plugin.NPresets(), 3);
  EXPECT_EQ(plugin.GetEditorWidth(), 800);
  EXPECT_EQ(plugin.GetEditorHeight(), 600);
}

TEST(IPluginBaseTest, PresetsFillSlotsInOrderAndReadSwitchesAsIntegers)
{
  TestPlugin plugin;
  plugin.MakeDefaultPreset();
  plugin.MakePreset("first", 1.9, 2.5, 64.0);
  plugin.MakePreset("second", 0, -3.25, 1.0);
  // Only three slots exist, so this fourth preset is dropped, and GetPresetName(3) gives an empty
  // string.
  plugin.MakePreset("no slot left", 1, 1.0, 1.0);

  EXPECT_STREQ(plugin.GetPresetName(0), "Empty");
  EXPECT_STREQ(plugin.GetPresetName(1), "first");
  EXPECT_STREQ(plugin.GetPresetName(2), "second");
  EXPECT_STREQ(plugin.GetPresetName(3), "");
  // The switch value 1.9 is stored as the whole number 1.0, while the other values are stored as
  // given.
  EXPECT_TRUE(plugin.GetPresetChunk(1)->IsEqual(ListOf({1.0, 2.5, 64.0})));

  ASSERT_TRUE(plugin.RestorePreset(2));
  EXPECT_EQ(plugin.Values(), (std::vector<double>{0.0, -3.25, 1.0}));
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 2);
  // Recall sets every parameter and fires OnParamChange once for each, in index order.
  EXPECT_EQ(plugin.mChanges, (std::vector<int>{kSwitch, kLevel, kCurve}));
}

TEST(IPluginBaseTest, RecallOutsideTheSlotsChangesNothing)
{
  TestPlugin plugin;
  plugin.MakePreset("a", 1, 5.0, 5.0);
  plugin.MakePreset("b", 1, 6.0, 6.0);
  plugin.MakePreset("c", 1, 7.0, 7.0);
  ASSERT_TRUE(plugin.RestorePreset(1));
  plugin.mChanges.clear();
  const std::vector<double> before = plugin.Values();

  // Index -1, one past the last slot and a far index all fail without touching values, callbacks
  // or the current index.
  for (int idx : {-1, 3, 1000})
  {
    EXPECT_FALSE(plugin.RestorePreset(idx)) << idx;
    EXPECT_EQ(plugin.GetCurrentPresetIdx(), 1) << idx;
  }
  EXPECT_EQ(plugin.Values(), before);
  EXPECT_TRUE(plugin.mChanges.empty());
}

TEST(IPluginBaseTest, EnsureDefaultPresetFillsOnlyEmptySlots)
{
  TestPlugin plugin;
  plugin.MakePreset("kept", 1, 5.0, 5.0);
  plugin.GetParam(kLevel)->Set(-2.0);
  // Only slots without a preset are filled. They are named Empty and take the current values,
  // including the level just set to -2.
  plugin.EnsureDefaultPreset();
  EXPECT_STREQ(plugin.GetPresetName(0), "kept");
  EXPECT_STREQ(plugin.GetPresetName(1), "Empty");
  EXPECT_STREQ(plugin.GetPresetName(2), "Empty");
  EXPECT_TRUE(plugin.GetPresetChunk(2)->IsEqual(ListOf({0.0, -2.0, 50.0})));
}

TEST(IPluginBaseTest, ListReadingClampsAndStopsWhereTheListIsCut)
{
  IByteChunk cutInsideSecondValue = ListOf({1.0, 3.0});
  cutInsideSecondValue.Resize(12);
  // Before each read: switch on, level 7, curve 30. The first parameter without a whole value
  // left is set to 0 within its range; the ones after it keep their values.
  struct Case
  {
    const char* what;
    IByteChunk chunk;
    int startPos;
    int result;
    std::vector<double> values;
  } cases[] = {
    {"whole list, clamped", ListOf({0.7, 25.0, -4.0}), 0, 24, {1.0, 10.0, 0.0}},
    {"from a position", ListOf({99.0, 0.0, 1.0, 20.0}), 8, 32, {0.0, 1.0, 20.0}},
    {"cut inside the second value", cutInsideSecondValue, 0, -1, {1.0, 0.0, 30.0}},
    {"only the first value", ListOf({0.0}), 0, -1, {0.0, 0.0, 30.0}},
    {"empty", IByteChunk(), 0, -1, {0.0, 7.0, 30.0}},
    {"negative position", ListOf({1.0, 1.0, 1.0}), -8, -1, {0.0, 7.0, 30.0}},
  };

  // The return value is the read position after the last value: 24 for three doubles from 0, and
  // 32 for three from 8 after skipping 99.0. In the clamped case, 0.7 takes the switch to 1, 25
  // clamps the level to 10 and -4 clamps the curve to 0. A cut list returns -1. In the 12-byte
  // case the level has only 4 of its 8 bytes, so it gets 0 while the curve keeps 30.
  for (const Case& c : cases)
  {
    TestPlugin plugin;
    plugin.GetParam(kSwitch)->Set(1.0);
    plugin.GetParam(kLevel)->Set(7.0);
    plugin.GetParam(kCurve)->Set(30.0);
    EXPECT_EQ(plugin.UnserializeParams(c.chunk, c.startPos), c.result) << c.what;
    EXPECT_EQ(plugin.Values(), c.values) << c.what;
    // OnParamChange fires for every parameter even when reading fails partway.
    EXPECT_EQ(plugin.mChanges, (std::vector<int>{kSwitch, kLevel, kCurve})) << c.what;
  }
}

TEST(IPluginBaseTest, MessagesFromTheEditorArriveBeforeTheSendReturns)
{
  TestPlugin plugin;
  // OnMessage receives the message before the call returns; the one-argument form supplies
  // defaults for the rest.
  plugin.SendArbitraryMsgFromUI(100, -1, 0, nullptr);
  plugin.SendArbitraryMsgFromUI(7);
  EXPECT_EQ(plugin.mMessages, (std::vector<int>{100, 7}));
}

TEST(IPluginBaseTest, UIChangesReachTheParameterAndOnParamChange)
{
  TestPlugin plugin;
  plugin.SendParameterValueFromUI(kCurve, 0.5);
  // Normalised 0.5 on the curve's square shape is 0.25 of 0..100, which is 25.
  EXPECT_EQ(plugin.GetParam(kCurve)->Value(), 25.0);
  EXPECT_EQ(plugin.mChanges, std::vector<int>{kCurve});
  plugin.SendParameterValueFromUI(-1, 0.5);
  // Indices outside 0..NParams-1 are ignored and fire no callback.
  plugin.SendParameterValueFromUI(kNumTestParams, 0.5);
  EXPECT_EQ(plugin.mChanges.size(), 1u);
}

TEST(IPluginBaseTest, ProgramFileSavedThenLoadedRestoresTheValues)
{
  TempPath path("vq-core-roundtrip");
  TestPlugin saver;
  saver.MakeDefaultPreset("Saved", 3);
  saver.GetParam(kSwitch)->Set(1.0);
  saver.GetParam(kLevel)->Set(-7.3);
  saver.GetParam(kCurve)->Set(12.5);
  ASSERT_TRUE(saver.SavePresetAsFXP(path.Get().c_str()));

  TestPlugin loader;
  // Loading writes into the current slot, so the loader selects slot 1 first, and the file's name
  // and values must show up there.
  loader.MakeDefaultPreset(nullptr, 3);
  ASSERT_TRUE(loader.RestorePreset(1));
  loader.mChanges.clear();
  ASSERT_TRUE(loader.LoadPresetFromFXP(path.Get().c_str()));
  EXPECT_EQ(loader.Values(), (std::vector<double>{1.0, -7.3, 12.5}));
  EXPECT_STREQ(loader.GetPresetName(1), "Saved");
  EXPECT_TRUE(loader.GetPresetChunk(1)->IsEqual(ListOf({1.0, -7.3, 12.5})));
  EXPECT_EQ(loader.GetCurrentPresetIdx(), 1);
  // A successful load tells the host once that the preset changed.
  EXPECT_EQ(loader.mPresetChangesToHost, 1);
  EXPECT_FALSE(loader.mChanges.empty());
}

TEST(IPluginBaseTest, ParameterListFileSetsNormalisedValues)
{
  TempPath path("vq-core-list");
  ProgramFile file;
  file.kind = ProgramFile::kParameterList;
  file.pluginID = FourCC("tEsT");
  file.programName = "floats";
  file.normalizedValues = {1.0f, 0.25f, 0.5f};
  ASSERT_TRUE(WriteWholeFile(path.Get().c_str(), WriteProgramFile(file)));

  TestPlugin plugin;
  plugin.MakeDefaultPreset(nullptr, 3);
  ASSERT_TRUE(plugin.LoadPresetFromFXP(path.Get().c_str()));
  // Normalised 1.0 turns the switch on, 0.25 of -10..10 gives -5 on the level, and 0.5 on the
  // curve's square shape gives 25.
  EXPECT_EQ(plugin.Values(), (std::vector<double>{1.0, -5.0, 25.0}));
  EXPECT_STREQ(plugin.GetPresetName(0), "floats");
}

TEST(IPluginBaseTest, UnusableProgramFilesChangeNothing)
{
  IByteChunk shortList = ListOf({1.0});
  ProgramFile good;
  good.kind = ProgramFile::kOpaqueChunk;
  good.pluginID = FourCC("tEsT");
  good.programName = "good";
  IByteChunk list = ListOf({1.0, 9.0, 90.0});
  good.chunk.assign(list.GetData(), list.GetData() + list.Size());

  ProgramFile otherPlugin = good;
  otherPlugin.pluginID = FourCC("oThR");
  ProgramFile cutState = good;
  cutState.chunk.assign(shortList.GetData(), shortList.GetData() + shortList.Size());
  std::vector<std::uint8_t> truncated = WriteProgramFile(good);
  truncated.pop_back();
  std::vector<std::uint8_t> hugeChunkSize = WriteProgramFile(good);
  // Offset 56 holds the big-endian chunk size, so this sets its top byte and makes the size far
  // larger than the file.
  hugeChunkSize[56] = 0x7F;

  struct Case
  {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
    {"another plug-in's file", WriteProgramFile(otherPlugin)},
    {"state cut short", WriteProgramFile(cutState)},
    {"truncated file", truncated},
    {"huge chunk size", hugeChunkSize},
    {"empty file", {}},
    {"not a program file", std::vector<std::uint8_t>(100, 'x')},
  };

  for (const Case& c : cases)
  {
    TempPath path("vq-core-bad");
    ASSERT_TRUE(WriteWholeFile(path.Get().c_str(), c.bytes)) << c.what;
    TestPlugin plugin;
    plugin.MakeDefaultPreset(nullptr, 3);
    plugin.GetParam(kLevel)->Set(4.0);
    const std::vector<double> before = plugin.Values();
    EXPECT_FALSE(plugin.LoadPresetFromFXP(path.Get().c_str())) << c.what;
    EXPECT_EQ(plugin.Values(), before) << c.what;
    // A failed load leaves slot 0's name as well as the values, and does not notify the host.
    EXPECT_STREQ(plugin.GetPresetName(0), "Empty") << c.what;
    EXPECT_EQ(plugin.mPresetChangesToHost, 0) << c.what;
  }

  TestPlugin plugin;
  EXPECT_FALSE(plugin.LoadPresetFromFXP(nullptr));
  EXPECT_FALSE(plugin.LoadPresetFromFXP(""));
  EXPECT_FALSE(plugin.LoadPresetFromFXP(TempPath("vq-core-missing").Get().c_str()));
  EXPECT_FALSE(plugin.SavePresetAsFXP(""));
  EXPECT_FALSE(plugin.SavePresetAsFXP(nullptr));
  EXPECT_TRUE(plugin.mChanges.empty());
}
} // namespace
