#include "tests/modules/ModuleFixture.h"
#include "tests/modules/probe/ProbeProtocol.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace
{
using namespace ProbeProtocol;

// The host the probe plug-in asks during its construction: it sets the probe's preset slots,
// makes a construction throw, holds constructions for a while, and logs when each begins and ends.
class ProbeHost : public VstHost
{
public:
  struct Event
  {
    EQuestion what;
    std::thread::id thread;
  };

  std::atomic<int> mPresetSlots{8};
  std::atomic<int> mFilledSlots{8};
  std::atomic<bool> mThrowNext{false};
  std::atomic<int> mHoldMilliseconds{0};

  std::vector<Event> Events() const
  {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mEvents;
  }

protected:
  VstIntPtr HandleCall(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override
  {
    if (opcode != kAudioMasterVendorSpecific || value != kProbeMagic)
      return VstHost::HandleCall(effect, opcode, index, value, ptr, opt);
    switch (index)
    {
    case kAskPresetSlots:
      return mPresetSlots.load();
    case kAskFilledSlots:
      return mFilledSlots.load();
    case kAskThrow:
      return mThrowNext.exchange(false) ? 1 : 0;
    case kConstructionBegins:
      Log(kConstructionBegins);
      std::this_thread::sleep_for(std::chrono::milliseconds(mHoldMilliseconds.load()));
      return 0;
    case kConstructionEnds:
      Log(kConstructionEnds);
      return 0;
    default:
      return 0;
    }
  }

private:
  void Log(EQuestion what)
  {
    const std::lock_guard<std::mutex> lock(mMutex);
    mEvents.push_back({what, std::this_thread::get_id()});
  }

  mutable std::mutex mMutex;
  std::vector<Event> mEvents;
};

class ProbeModuleTest : public ModuleTest
{
protected:
  ProbeModuleTest() : ModuleTest(ProbeModulePath()) {}

  VstEntryProc Entry() const { return mModule->FindEntry("VSTPluginMain"); }

  static void Close(AEffect* effect)
  {
    if (effect)
      effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  }

  ProbeHost mProbeHost;
};

// Lets threads go on together once all of them have arrived. Not std::latch: the atomic waits it
// is built on, where the platform offers the library no wait of its own (MinGW's GCC 12), can miss
// the last arrival's wake-up and leave a thread waiting for ever; a mutex with a condition cannot.
class StartGate
{
public:
  explicit StartGate(int threads) : mWaiting(threads) {}

  void ArriveAndWait()
  {
    std::unique_lock<std::mutex> lock(mMutex);
    if (--mWaiting == 0)
      mAllArrived.notify_all();
    else
      mAllArrived.wait(lock, [this] { return mWaiting == 0; });
  }

private:
  std::mutex mMutex;
  std::condition_variable mAllArrived;
  int mWaiting;
};

// Instantiates on a thread of its own; null when that does not finish within the time limit
// (the thread is then left behind, blocked).
AEffect* InstantiateOnAnotherThread(ProbeHost& host, VstEntryProc entry, bool& finished)
{
  auto result = std::make_shared<std::promise<AEffect*>>();
  std::future<AEffect*> future = result->get_future();
  std::thread([&host, entry, result] { result->set_value(host.Instantiate(entry)); }).detach();
  finished = future.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  return finished ? future.get() : nullptr;
}
} // namespace

TEST_F(ProbeModuleTest, ConcurrentCallsConstructOneAfterTheOther)
{
  mProbeHost.mHoldMilliseconds = 150;
  StartGate start(2);
  AEffect* effects[2] = {nullptr, nullptr};
  std::vector<std::thread> threads;
  for (AEffect*& effect : effects)
  {
    threads.emplace_back([&] {
      start.ArriveAndWait();
      effect = mProbeHost.Instantiate(Entry());
    });
  }
  for (std::thread& thread : threads)
    thread.join();

  ASSERT_NE(effects[0], nullptr);
  ASSERT_NE(effects[1], nullptr);
  EXPECT_NE(effects[0], effects[1]);
  EXPECT_NE(effects[0]->object, effects[1]->object);

  const std::vector<ProbeHost::Event> events = mProbeHost.Events();
  ASSERT_EQ(events.size(), 4u);
  // Each construction ends before the other begins, on the same thread that began it.
  EXPECT_EQ(events[0].what, kConstructionBegins);
  EXPECT_EQ(events[1].what, kConstructionEnds);
  EXPECT_EQ(events[2].what, kConstructionBegins);
  EXPECT_EQ(events[3].what, kConstructionEnds);
  EXPECT_EQ(events[0].thread, events[1].thread);
  EXPECT_EQ(events[2].thread, events[3].thread);
  EXPECT_NE(events[0].thread, events[2].thread);

  Close(effects[0]);
  Close(effects[1]);
}

TEST_F(ProbeModuleTest, ThrowingConstructionGivesNoInstanceAndFreesTheLock)
{
  mProbeHost.mThrowNext = true;
  EXPECT_EQ(mProbeHost.Instantiate(Entry()), nullptr);
  ASSERT_EQ(mProbeHost.Events().size(), 1u);
  EXPECT_EQ(mProbeHost.Events()[0].what, kConstructionBegins);

  // The lock is re-entrant, so only another thread can tell whether it was left held.
  bool finished = false;
  AEffect* effect = InstantiateOnAnotherThread(mProbeHost, Entry(), finished);
  ASSERT_TRUE(finished) << "the creation lock stayed held after a construction threw";
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->uniqueID, kProbeUniqueID);
  Close(effect);
}

TEST_F(ProbeModuleTest, UnfilledPresetSlotsBecomeEmptyDefaults)
{
  mProbeHost.mPresetSlots = 3;
  mProbeHost.mFilledSlots = 1;
  const std::unique_ptr<EffectInstance> instance = NewInstance(mProbeHost);
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->NumPrograms(), 3);
  EXPECT_EQ(instance->ProgramName(0), "Probe 0");
  EXPECT_EQ(instance->ProgramName(1), "Empty");
  EXPECT_EQ(instance->ProgramName(2), "Empty");
}

TEST_F(ProbeModuleTest, FilledPresetSlotsKeepTheirNames)
{
  mProbeHost.mPresetSlots = 3;
  mProbeHost.mFilledSlots = 3;
  const std::unique_ptr<EffectInstance> instance = NewInstance(mProbeHost);
  ASSERT_TRUE(instance);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(instance->ProgramName(i), "Probe " + std::to_string(i));
}

TEST_F(ProbeModuleTest, AnEffectWithoutPresetsReportsOneProgram)
{
  mProbeHost.mPresetSlots = 0;
  mProbeHost.mFilledSlots = 0;
  const std::unique_ptr<EffectInstance> instance = NewInstance(mProbeHost);
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->NumPrograms(), 1);
}

#if defined(_WIN32)
TEST_F(ProbeModuleTest, DllMainStoresTheHandleForEveryReason)
{
  using HandleProc = HINSTANCE (*)();
  using DllMainProc = BOOL (*)(HINSTANCE, DWORD);
  const auto moduleHandle = reinterpret_cast<HandleProc>(mModule->FindSymbol("VQProbeModuleHandle"));
  const auto callDllMain = reinterpret_cast<DllMainProc>(mModule->FindSymbol("VQProbeCallDllMain"));
  ASSERT_NE(moduleHandle, nullptr);
  ASSERT_NE(callDllMain, nullptr);

  // The loader's own call at load time.
  const HINSTANCE loaded = reinterpret_cast<HINSTANCE>(mModule->NativeHandle());
  EXPECT_EQ(moduleHandle(), loaded);

  const DWORD reasons[] = {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH};
  std::uintptr_t fake = 0x10000;
  for (DWORD reason : reasons)
  {
    fake += 0x10000;
    const HINSTANCE handle = reinterpret_cast<HINSTANCE>(fake);
    EXPECT_EQ(callDllMain(handle, reason), TRUE) << reason;
    EXPECT_EQ(moduleHandle(), handle) << reason;
  }
  callDllMain(loaded, DLL_THREAD_ATTACH);
  EXPECT_EQ(moduleHandle(), loaded);
}
#endif
