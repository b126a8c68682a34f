// The AAX entry built into this test program around the probe plug-in: the description helpers,
// instance creation under the creation lock, and the module's load hook.

#include "entry/aax/AAXDescription.h"
#include "framework/core/FourCC.h"
#include "framework/formats/aax/IPlugAAX.h"
#include "tests/modules/aax/AAXProbePlugin.h"
#include "tests/modules/aax/RecordingCollection.h"

#if defined(_WIN32)
#include "entry/ModuleHandle.h"
// Declared here so the tests can call the module's own entry point directly, as the loader would.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Wraps the entry's raw result so that each test deletes its instance. The result is null when a
// construction throws, and a null pointer makes an empty unique_ptr.
std::unique_ptr<AAX_IEffectParameters> Create()
{
  return std::unique_ptr<AAX_IEffectParameters>(static_cast<AAX_IEffectParameters*>(IPlugAAX::Create()));
}

// Each line before the first empty one gives an AddName and then an AddPackageName. A leading
// newline ends the list at once, and a trailing one adds no empty name. Even with no names at all,
// the result is AAX_SUCCESS.
TEST(AAXEntryTest, EachLineOfTheNameIsOneNameUpToAnEmptyLine)
{
  struct Case
  {
    const char* names;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
    {"VardelQ5870", {"AddName VardelQ5870", "AddPackageName VardelQ5870"}},
    {"VardelQ5870\nVQ5870", {"AddName VardelQ5870", "AddPackageName VardelQ5870", "AddName VQ5870", "AddPackageName VQ5870"}},
    {"VardelQ5870\n\nVQ5870", {"AddName VardelQ5870", "AddPackageName VardelQ5870"}},
    {"VardelQ5870\n", {"AddName VardelQ5870", "AddPackageName VardelQ5870"}},
    {"\nVardelQ5870", {}},
    {"", {}},
  };
  for (const Case& c : cases)
  {
    RecordingCollection collection;
    RecordingDescriptor descriptor(collection.mRecord);
    EXPECT_EQ(DescribeNames(c.names, descriptor, collection), AAX_SUCCESS) << c.names;
    EXPECT_EQ(collection.mRecord.calls, c.calls) << c.names;
  }
}

// AddName fails for both names, and 0x10 | 0x10 is still 0x10. Four calls show that AddPackageName
// and the second name still run after a failure.
TEST(AAXEntryTest, FailingNamesAreOredIntoTheResultAndTheListGoesOn)
{
  RecordingCollection collection;
  RecordingDescriptor descriptor(collection.mRecord);
  descriptor.mAddNameResult = 0x10;
  EXPECT_EQ(DescribeNames("A\nB", descriptor, collection), 0x10);
  EXPECT_EQ(collection.mRecord.calls.size(), 4u);
}

// expected is indexed by the channel count, from 0 to 17. Input and output routes give the same
// value for each count.
TEST(AAXEntryTest, StemFormatsFollowTheBussChannelCount)
{
  const std::uint32_t expected[] = {
    0xFF9C0000, 0x00000001, 0x00010002, 0x00020003, 0x000E0004, 0x00050005, 0x00060006, 0x000B0007, 0x000C0008,
    0x00120009, 0x000D000A, 0xFF9C0000, 0xFF9C0000, 0xFF9C0000, 0xFF9C0000, 0xFF9C0000, 0x00130010, 0xFF9C0000,
  };
  for (int channels = 0; channels <= 17; ++channels)
  {
    const IOConfig config{channels, channels};
    for (ERoute route : {kInput, kOutput})
    {
      // The configuration index takes no part.
      for (int configIdx : {0, 1, 7})
        EXPECT_EQ(StemFormatForChannels(configIdx, route, 0, config), expected[channels])
          << channels << " channels, route " << route << ", configuration " << configIdx;
    }
  }
  // A count far beyond the table gives no format at all.
  EXPECT_EQ(StemFormatForChannels(0, kInput, 0, IOConfig{1000, 2}), AAX_eStemFormat_None);
  // Only bus 0 exists.
  EXPECT_EQ(StemFormatForChannels(0, kInput, 1, IOConfig{2, 2}), AAX_eStemFormat_None);
  // A negative bus gives no format, like a bus above 0.
  EXPECT_EQ(StemFormatForChannels(0, kOutput, -1, IOConfig{2, 2}), AAX_eStemFormat_None);
}

TEST(AAXEntryTest, SetupInfoDescribesEachConfiguration)
{
  struct Case
  {
    IOConfig config;
    const char* nativeID;
    const char* audioSuiteID;
    AAX_EStemFormat stem;
  };
  const Case cases[] = {
    {{1, 1}, "EFN1", "EFA1", AAX_eStemFormat_Mono},
    {{2, 2}, "EFN2", "EFA2", AAX_eStemFormat_Stereo},
  };
  // Configuration i is paired with kAAXTypeIDs[i], so the mono case takes the first IDs and the
  // stereo case the second.
  for (int i = 0; i < 2; ++i)
  {
    const Case& c = cases[i];
    EXPECT_EQ(TypeIDText(kAAXTypeIDs[i].native), c.nativeID);
    EXPECT_EQ(TypeIDText(kAAXTypeIDs[i].audioSuite), c.audioSuiteID);
    // Default-constructed, so any field that FillSetupInfo leaves alone keeps the value that the
    // last checks expect.
    AAX_SIPlugSetupInfo setup;
    FillSetupInfo(i, c.config, kAAXTypeIDs[i].native, kAAXTypeIDs[i].audioSuite, setup);
    EXPECT_EQ(setup.mInputStemFormat, c.stem);
    EXPECT_EQ(setup.mOutputStemFormat, c.stem);
    EXPECT_EQ(setup.mNumAuxOutputStems, 0);
    EXPECT_EQ(TypeIDText(setup.mManufacturerID), "VrDl");
    EXPECT_EQ(TypeIDText(setup.mProductID), "pKVs");
    EXPECT_EQ(TypeIDText(setup.mPluginID), c.nativeID);
    EXPECT_EQ(TypeIDText(setup.mAudiosuiteID), c.audioSuiteID);
    EXPECT_TRUE(setup.mCanBypass);
    EXPECT_FALSE(setup.mNeedsInputMIDI);
    EXPECT_EQ(setup.mInputMIDINodeName, "VardelQ5870 Midi");
    EXPECT_EQ(setup.mInputMIDIChannelMask, 0x0001u);
    EXPECT_FALSE(setup.mNeedsOutputMIDI);
    EXPECT_EQ(setup.mOutputMIDINodeName, "VardelQ5870 Midi");
    EXPECT_EQ(setup.mOutputMIDIChannelMask, 0xFFFFu);
    EXPECT_TRUE(setup.mNeedsTransport);
    EXPECT_EQ(setup.mLatency, 0);
    // Left at their defaults.
    EXPECT_EQ(setup.mSideChainStemFormat, AAX_eStemFormat_None);
    EXPECT_EQ(setup.mHybridInputStemFormat, AAX_eStemFormat_None);
    EXPECT_FALSE(setup.mNeedsGlobalMIDI);
    EXPECT_EQ(setup.mNumAdditionalInputMIDINodes, 0);
    EXPECT_EQ(setup.mNumMeters, 0);
  }
}

// Resets the global hooks after each test, so a throw flag or callback set by one test cannot
// reach the next.
class AAXCreationTest : public ::testing::Test
{
protected:
  ~AAXCreationTest() override { gAAXProbeHooks = AAXProbeHooks{}; }
};

TEST_F(AAXCreationTest, CreateMakesOneProbeInstance)
{
  const std::unique_ptr<AAX_IEffectParameters> instance = Create();
  ASSERT_TRUE(instance);
  std::int32_t count = 0;
  instance->GetNumberOfParameters(&count);
  EXPECT_EQ(count, 1);
  EXPECT_NE(dynamic_cast<AAXProbePlugin*>(instance.get()), nullptr);
}

TEST_F(AAXCreationTest, AThrowingConstructionGivesTheHostNoInstanceAndLeavesTheLockFree)
{
  gAAXProbeHooks.throwOnConstruction = true;
  // Create turns the constructor's exception into a null result for the host, while MakePlug lets
  // the same exception pass out.
  EXPECT_EQ(IPlugAAX::Create(), nullptr);
  EXPECT_THROW(MakePlug(InstanceInfo{}), std::runtime_error);

  // Another thread gets the lock: nothing still holds it.
  gAAXProbeHooks.throwOnConstruction = false;
  std::unique_ptr<AAX_IEffectParameters> made;
  // Runs on another thread because the creation lock is re-entrant: the thread that threw could
  // take it again even if it were still held.
  std::thread other([&] { made = Create(); });
  other.join();
  EXPECT_TRUE(made);
}

TEST_F(AAXCreationTest, ConstructionsFromTwoThreadsRunOneAfterTheOther)
{
  std::mutex mutex;
  std::condition_variable firstEntered;
  std::vector<std::string> events;
  bool entered = false;
  // The first construction to begin signals the main thread and then sleeps while still inside the
  // creation lock. The second thread starts only after that signal. If the lock did not hold it
  // back, its begin would come before the first end.
  gAAXProbeHooks.onConstructionBegins = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    events.push_back("begin");
    if (!entered)
    {
      entered = true;
      firstEntered.notify_all();
      // Unlocked before the sleep so that this mutex blocks neither the end hook nor the second
      // begin; only the creation lock may keep the second construction waiting.
      lock.unlock();
      // Time for the second thread to reach the creation lock; were it free, its construction
      // would begin now.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  };
  gAAXProbeHooks.onConstructionEnds = [&] {
    const std::lock_guard<std::mutex> lock(mutex);
    events.push_back("end");
  };

  std::unique_ptr<AAX_IEffectParameters> first;
  std::unique_ptr<AAX_IEffectParameters> second;
  std::thread firstThread([&] { first = Create(); });
  {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate also covers a notify that came before the wait began.
    firstEntered.wait(lock, [&] { return entered; });
  }
  std::thread secondThread([&] { second = Create(); });
  firstThread.join();
  secondThread.join();

  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}

// A constructor that creates another instance on its own thread takes the lock a second time: with
// a lock that is not re-entrant the thread waits on itself for ever. The outer creation runs on a
// thread of its own, so that such a deadlock fails the test instead of hanging it.
TEST_F(AAXCreationTest, AConstructionMayCreateAnotherInstanceOnItsOwnThread)
{
  std::unique_ptr<AAX_IEffectParameters> inner;
  bool nested = false;
  gAAXProbeHooks.onConstructionBegins = [&] {
    // The inner Create runs this hook too; without the flag, every construction would create
    // another one without end.
    if (nested)
      return;
    nested = true;
    // Runs on the outer construction's thread while that construction still holds the creation
    // lock.
    inner = Create();
  };

  auto outerResult = std::make_shared<std::promise<AAX_IACFUnknown*>>();
  std::future<AAX_IACFUnknown*> outerFuture = outerResult->get_future();
  // Detached, with the promise shared, so that a deadlocked thread can be left blocked while the
  // test still fails and ends. The promise lives as long as the thread, not just the test's stack
  // frame.
  std::thread([outerResult] { outerResult->set_value(IPlugAAX::Create()); }).detach();
  ASSERT_EQ(outerFuture.wait_for(std::chrono::seconds(20)), std::future_status::ready)
    << "a construction that creates again on its own thread never finished";
  const std::unique_ptr<AAX_IEffectParameters> outer(static_cast<AAX_IEffectParameters*>(outerFuture.get()));
  ASSERT_TRUE(outer);
  ASSERT_TRUE(inner);
  EXPECT_NE(outer.get(), inner.get());

  // Both holds were given back: another thread gets the lock.
  gAAXProbeHooks.onConstructionBegins = nullptr;
  std::unique_ptr<AAX_IEffectParameters> later;
  std::thread other([&] { later = Create(); });
  other.join();
  EXPECT_TRUE(later);
}

#if defined(_WIN32)
// Every reason, including the unknown code 77, returns TRUE and stores its handle. Each handle is
// 0x1000 above the last, so a stale value cannot pass the check. The real handle is restored at
// the end for the code that runs after this test.
TEST(AAXEntryTest, DllMainKeepsTheHandleWithEveryReasonCode)
{
  const HINSTANCE saved = gModuleHandle;
  const DWORD reasons[] = {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH, 77};
  std::uintptr_t fake = 0x10000;
  for (DWORD reason : reasons)
  {
    const auto handle = reinterpret_cast<HINSTANCE>(fake += 0x1000);
    EXPECT_EQ(DllMain(handle, reason, nullptr), TRUE) << reason;
    EXPECT_EQ(gModuleHandle, handle) << reason;
  }
  gModuleHandle = saved;
}
#endif
} // namespace
