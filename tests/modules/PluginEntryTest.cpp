/*
 * Checks the VST2 entry points and effect record: its magic, ID, version, counts, flags, callbacks
 * and identity strings. Program names must follow the preset table, cut to 23 characters.
 * VSTPluginMain and main must each create a working instance whose record is the one the plug-in
 * then calls the host through. Separate calls must give separate instances. RecordingHost notes
 * the first non-null effect pointer and forwards every call to VstHost.
 */
#include "tests/modules/ModuleFixture.h"
#include "tests/modules/PresetTable.h"

#include <mutex>

namespace
{
// Remembers the effect record through which the plug-in first called its host.
class RecordingHost : public VstHost
{
public:
  // Takes the lock HandleCall writes under; null until the plug-in has called the host with an
  // effect.
  AEffect* FirstCaller() const
  {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mFirstCaller;
  }

protected:
  VstIntPtr HandleCall(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override
  {
    {
      const std::lock_guard<std::mutex> lock(mMutex);
      // Only the first non-null effect is kept; later calls and null effects leave it as it is.
      // The lock is released before the call is forwarded to VstHost.
      if (effect && !mFirstCaller)
        mFirstCaller = effect;
    }
    return VstHost::HandleCall(effect, opcode, index, value, ptr, opt);
  }

private:
  mutable std::mutex mMutex;
  AEffect* mFirstCaller = nullptr;
};

constexpr VstInt32 kMagicVstP = 0x56737450;
constexpr VstInt32 kUniqueIDpKVs = 0x704B5673;
// Editor 1, can mono 8, replacing 16, program chunks 32, double replacing 4096.
constexpr VstInt32 kExpectedFlags = 1 | 8 | 16 | 32 | 4096;
} // namespace

TEST_F(PluginModuleTest, EffectRecordIdentifiesThePlugin)
{
  const std::unique_ptr<EffectInstance> instance = NewInstance();
  ASSERT_TRUE(instance);
  const AEffect& effect = instance->Effect();
  EXPECT_EQ(effect.magic, kMagicVstP);
  EXPECT_EQ(effect.uniqueID, kUniqueIDpKVs);
  EXPECT_EQ(effect.version, 10001);
  EXPECT_EQ(effect.numPrograms, 8);
  EXPECT_EQ(effect.numParams, 24);
  EXPECT_EQ(effect.numInputs, 2);
  EXPECT_EQ(effect.numOutputs, 2);
  EXPECT_EQ(effect.initialDelay, 0);
  EXPECT_EQ(effect.ioRatio, 1.0f);
  EXPECT_EQ(effect.flags, kExpectedFlags);
  EXPECT_NE(effect.object, nullptr);
  EXPECT_NE(effect.processReplacing, nullptr);
  EXPECT_NE(effect.processDoubleReplacing, nullptr);
  // Hosts take a process equal to processReplacing for a broken plug-in.
  EXPECT_NE(reinterpret_cast<void*>(effect.process), reinterpret_cast<void*>(effect.processReplacing));

  EXPECT_EQ(instance->EffectName(), "VardelQ5870");
  EXPECT_EQ(instance->VendorString(), "Vardel");
  EXPECT_EQ(instance->ProductString(), "VardelQ5870");
  EXPECT_EQ(instance->VstVersion(), 2400);
  EXPECT_EQ(instance->Category(), 1);
}

TEST_F(PluginModuleTest, ProgramsAreThePresetSlotsInOrder)
{
  const std::unique_ptr<EffectInstance> instance = NewInstance();
  ASSERT_TRUE(instance);
  for (int program = 0; program < kProgramCount; ++program)
  {
    // A program name holds at most 23 characters and its terminator.
    EXPECT_EQ(instance->ProgramName(program), std::string(kProgramNames[program]).substr(0, 23)) << program;
  }
  // One past the last program gives an empty name.
  EXPECT_EQ(instance->ProgramName(kProgramCount), "");
  EXPECT_EQ(instance->CurrentProgram(), 0);
}

TEST_F(PluginModuleTest, MainAndVSTPluginMainGiveTheFullAddressOfANewEffect)
{
  // Both symbols must be exported; each then creates an instance through its own fresh
  // RecordingHost.
  ASSERT_NE(mModule->FindSymbol("VSTPluginMain"), nullptr);
  ASSERT_NE(mModule->FindSymbol("main"), nullptr);
  for (const char* entry : {"VSTPluginMain", "main"})
  {
    RecordingHost host;
    const std::unique_ptr<EffectInstance> instance = NewInstance(host, entry);
    ASSERT_TRUE(instance) << entry;
    // The record the plug-in calls the host through is the one the entry returned, to every bit.
    EXPECT_EQ(&instance->Effect(), host.FirstCaller()) << entry;
    EXPECT_EQ(instance->Effect().uniqueID, kUniqueIDpKVs) << entry;
    EXPECT_EQ(instance->Effect().numPrograms, 8) << entry;
    EXPECT_EQ(instance->ProgramName(3), "KERV SLAPPA ROAR DRIVE") << entry;
  }
}

TEST_F(PluginModuleTest, EveryCallMakesADistinctInstance)
{
  const std::unique_ptr<EffectInstance> first = NewInstance();
  const std::unique_ptr<EffectInstance> second = NewInstance();
  ASSERT_TRUE(first && second);
  EXPECT_NE(&first->Effect(), &second->Effect());
  EXPECT_NE(first->Effect().object, second->Effect().object);
  // Setting parameter 0 on the second instance must leave the first unchanged; this only shows a
  // difference when 0.9 is not parameter 0's default.
  second->SetParameter(0, 0.9f);
  EXPECT_NE(first->GetParameter(0), second->GetParameter(0));
}
