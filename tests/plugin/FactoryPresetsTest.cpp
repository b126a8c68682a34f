/*
 * Checks the factory preset slots. Slot 0 holds the default document. Slots 1 to 7 are 192-byte
 * lists of 24 plain doubles, and their first four bytes can never pass as a document length.
 * Recalling a slot must set exactly its stored values, run one change per parameter and update the
 * current index. Indices outside the slots must change nothing.
 */
#include "PluginFixture.h"
#include "plugin/PluginConfig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The expected names, indexed by slot, with kNumPresets entries.
const char* const kPresetNames[kNumPresets] = {
  "Empty",
  "KERV JAZZ - FINGER BLACK BARON",
  "KERV PRECISION - PICK FLOYD",
  "KERV SLAPPA ROAR DRIVE",
  "KERV PARTIDO BASSO (fretless)",
  "KERV MUSIC LOVE MAN",
  "THE PICKUP OF THE DUCK AT THE BRIDGE",
  "SLAPPA",
};

// Slot 3's plain values in parameter order, 24 in all, one per parameter.
const std::vector<double> kSlot3 = {-0.971523, 0, 0, 100, 26.750201, 1, 1, 20, 20000, 0, 100, 0,
                                    531.354346, -11.066811, 1, 10356.429088, 7.071059, 1, -10.097976, 4, 0,
                                    61.063489, 0, 0};

TEST(FactoryPresetsTest, SlotsCarryTheirNamesInOrder)
{
  ObservedPlugin plugin;
  ASSERT_EQ(plugin.NPresets(), kNumPresets);
  for (int i = 0; i < kNumPresets; ++i)
    EXPECT_STREQ(plugin.GetPresetName(i), kPresetNames[i]) << "slot " << i;
}

TEST(FactoryPresetsTest, EnsuringDefaultPresetsLeavesTheFilledSlotsAlone)
{
  ObservedPlugin plugin;
  std::vector<IByteChunk> before;
  for (int i = 0; i < kNumPresets; ++i)
    before.push_back(*plugin.GetPresetChunk(i));
  // A changed parameter before EnsureDefaultPreset would show up in the chunks if that call
  // rewrote filled slots from the current values.
  plugin.GetParam(kInputGain)->Set(12.0);
  plugin.EnsureDefaultPreset();
  for (int i = 0; i < kNumPresets; ++i)
  {
    EXPECT_STREQ(plugin.GetPresetName(i), kPresetNames[i]);
    EXPECT_TRUE(plugin.GetPresetChunk(i)->IsEqual(before[static_cast<std::size_t>(i)])) << "slot " << i;
  }
}

TEST(FactoryPresetsTest, DefaultSlotHoldsTheDefaultDocument)
{
  ObservedPlugin plugin;
  EXPECT_EQ(TextOf(*plugin.GetPresetChunk(0)), kDefaultDocument);
}

TEST(FactoryPresetsTest, FactorySlotsArePlainListsThatNeverReadAsADocument)
{
  ObservedPlugin plugin;
  for (int slot = 1; slot < kNumPresets; ++slot)
  {
    const IByteChunk& chunk = *plugin.GetPresetChunk(slot);
    // 192 bytes is 24 parameters at 8 bytes per double.
    ASSERT_EQ(chunk.Size(), 192) << "slot " << slot;
    std::int32_t length = 0;
    chunk.Get(&length, 0);
    // Read as a document length, the first 4 bytes must be zero or negative, or reach past the
    // end. For example, 100 would fail because 100 + 4 fits inside 192 bytes.
    EXPECT_TRUE(length <= 0 || length + 4 > chunk.Size()) << "slot " << slot << " length " << length;
  }
}

TEST(FactoryPresetsTest, RecallingSlot3SetsItsValuesAndRunsEveryParameterChange)
{
  ObservedPlugin plugin;
  plugin.mChanges.clear();
  ASSERT_TRUE(plugin.RestorePreset(3));
  EXPECT_EQ(plugin.Values(), kSlot3);
  EXPECT_EQ(plugin.GetParam(kInputGain)->Value(), -0.971523);
  EXPECT_EQ(plugin.GetParam(kEQHighFreq)->Value(), 10356.429088);
  EXPECT_FALSE(plugin.GetParam(kCompEnable)->Bool());
  // One change per parameter, in the order AllParams gives, shows that recall ran every parameter
  // change.
  EXPECT_EQ(plugin.mChanges, AllParams());
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 3);
}

TEST(FactoryPresetsTest, EveryFactorySlotRecallsItsOwnValuesExactly)
{
  ObservedPlugin plugin;
  for (int slot = 1; slot < kNumPresets; ++slot)
  {
    plugin.mChanges.clear();
    ASSERT_TRUE(plugin.RestorePreset(slot));
    EXPECT_EQ(plugin.GetCurrentPresetIdx(), slot);
    // One pass over the parameters: the list was read, not a fallback to slot 0.
    EXPECT_EQ(plugin.mChanges, AllParams()) << "slot " << slot;
    for (int i = 0; i < kNumParams; ++i)
    {
      double stored = 0.0;
      // Value i of a slot's list is the double stored at byte offset 8 * i.
      plugin.GetPresetChunk(slot)->Get(&stored, 8 * i);
      EXPECT_EQ(plugin.GetParam(i)->Value(), stored) << "slot " << slot << " parameter " << i;
    }
  }
  // The loop ends on slot 7, whose output gain is 0.
  EXPECT_EQ(plugin.GetParam(kOutputGain)->Value(), 0.0);
  ASSERT_TRUE(plugin.RestorePreset(2));
  EXPECT_EQ(plugin.GetParam(kOutputGain)->Value(), -2.450657);
  EXPECT_EQ(plugin.GetParam(kEQHighGain)->Value(), -17.0);
}

TEST(FactoryPresetsTest, RecallingSlot0ReturnsToTheDefaults)
{
  ObservedPlugin plugin;
  ASSERT_TRUE(plugin.RestorePreset(5));
  ASSERT_TRUE(plugin.RestorePreset(0));
  EXPECT_EQ(plugin.Values(), kDefaults);
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 0);
}

TEST(FactoryPresetsTest, RecallingOutsideTheSlotsChangesNothing)
{
  ObservedPlugin plugin;
  ASSERT_TRUE(plugin.RestorePreset(4));
  plugin.mChanges.clear();
  const std::vector<double> before = plugin.Values();
  // 8 is one past the last slot and -1 is below the first.
  for (int slot : {8, -1})
  {
    EXPECT_FALSE(plugin.RestorePreset(slot));
    EXPECT_EQ(plugin.Values(), before);
    EXPECT_EQ(plugin.GetCurrentPresetIdx(), 4);
  }
  EXPECT_TRUE(plugin.mChanges.empty());
}
} // namespace
