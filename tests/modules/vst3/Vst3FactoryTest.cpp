/*
 * Checks the module's plug-in factory as hosts use it. Each call to the entry returns one shared
 * factory with one more reference, and after the last release a new one reports the same records.
 * The info records are compared byte for byte against zero-padded fields in their 8-bit, extended
 * and UTF-16 forms, and createInstance is tried with each class and interface pair it must accept
 * or refuse. Further tests call the load hooks directly and get factories and instances from
 * several threads at once, and the probe module checks that a throwing construction and concurrent
 * creations leave creation usable and one at a time.
 */
#include "tests/modules/vst3/Vst3Fixture.h"

#include "framework/formats/vst3/Vst3Text.h"

#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

using namespace Steinberg;

namespace
{
using InitProc = bool (*)();

// The class ID in the memory order of Windows hosts, and its text form everywhere.
constexpr std::array<unsigned char, 16> kClassIdWindowsBytes = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                                                0x56, 0x72, 0x44, 0x6C, 0x70, 0x4B, 0x56, 0x73};
constexpr const char* kClassIdText = "F2AEE70D00DE4F4E5672446C704B5673";

// Every test that passes the class ID to createInstance or compares a returned cid uses these
// bytes, so the same test holds on both platforms.
std::array<unsigned char, 16> ExpectedClassIdBytes()
{
#if defined(_WIN32)
  return kClassIdWindowsBytes;
#else
  // The same words, each big-endian.
  return {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E, 0x56, 0x72, 0x44, 0x6C, 0x70, 0x4B, 0x56, 0x73};
#endif
}

// A field as the records give it: the text, then zeros to the end.
template <std::size_t N>
void ExpectField(const char (&field)[N], const char* text, const char* what)
{
  // The expected field is the text followed by zeros up to N, so a record passes only if every
  // byte after the text is zero too, not just the terminator; "" expects all N bytes zero.
  char expected[N] = {};
  std::memcpy(expected, text, std::strlen(text));
  EXPECT_EQ(std::memcmp(field, expected, N), 0) << what << ": \"" << FieldText(field, N) << "\"";
}

// The current count, read through addRef and release.
uint32 RefCount(FUnknown* object)
{
  // addRef returns the count including its own new reference, so one is taken off, and the release
  // gives that reference back; for a factory held once, addRef gives 2 and 1 is reported.
  const uint32 count = object->addRef() - 1;
  object->release();
  return count;
}

class Vst3FactoryTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    mLibrary = LoadedVst3Module(Vst3ModulePath());
    ASSERT_TRUE(mLibrary);
  }

  IPluginFactory* Factory() { return Vst3Module::CallGetPluginFactory(*mLibrary); }

  ModuleLibrary* mLibrary = nullptr;
};
} // namespace

TEST_F(Vst3FactoryTest, FirstCallGivesOneReferenceASecondCallTheSameFactoryWithTwo)
{
  IPluginFactory* first = Factory();
  ASSERT_TRUE(first);
  EXPECT_EQ(RefCount(first), 1u);
  IPluginFactory* second = Factory();
  EXPECT_EQ(second, first);
  EXPECT_EQ(RefCount(first), 2u);
  // The releases count down in turn: the second leaves 1 and the first 0, which ends the factory.
  EXPECT_EQ(second->release(), 1u);
  EXPECT_EQ(first->release(), 0u);
}

TEST_F(Vst3FactoryTest, AfterTheLastReleaseANewFactoryGivesTheSameInformation)
{
  // Each round ends at a count of 0, so rounds 1 and 2 check a factory made after the previous one
  // was destroyed.
  for (int round = 0; round < 3; ++round)
  {
    IPluginFactory* factory = Factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(RefCount(factory), 1u) << "round " << round;
    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    ExpectField(info.vendor, "Vardel", "vendor");
    EXPECT_EQ(info.flags, 16);
    EXPECT_EQ(factory->countClasses(), 1);
    PClassInfo2 classInfo{};
    ASSERT_EQ(static_cast<IPluginFactory2*>(factory)->getClassInfo2(0, &classInfo), kResultOk);
    EXPECT_EQ(UidText(classInfo.cid), kClassIdText);
    EXPECT_EQ(factory->release(), 0u);
  }
}

TEST_F(Vst3FactoryTest, RecordsAreExactlyTheTables)
{
  IPluginFactory* factory = Factory();
  ASSERT_TRUE(factory);
  PFactoryInfo info;
  // Filling the records with 0xAB first makes any byte the factory leaves unwritten fail the
  // zero-padding checks in ExpectField.
  std::memset(&info, 0xAB, sizeof(info));
  ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
  ExpectField(info.vendor, "Vardel", "vendor");
  ExpectField(info.url, "", "url");
  ExpectField(info.email, "", "email");
  EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);

  void* queried = nullptr;
  // queryInterface adds a reference to the same factory; factory3->release at the end gives it
  // back, so the last release can still reach 0.
  ASSERT_EQ(factory->queryInterface(kIPluginFactory3Iid.data(), &queried), kResultOk);
  auto* factory3 = static_cast<IPluginFactory3*>(queried);

  PClassInfo2 classInfo;
  std::memset(&classInfo, 0xAB, sizeof(classInfo));
  ASSERT_EQ(factory3->getClassInfo2(0, &classInfo), kResultOk);
  const auto cid = ExpectedClassIdBytes();
  EXPECT_EQ(std::memcmp(classInfo.cid, cid.data(), 16), 0);
  EXPECT_EQ(classInfo.cardinality, 0x7FFFFFFF);
  ExpectField(classInfo.category, "Audio Module Class", "category");
  ExpectField(classInfo.name, "VardelQ5870", "name");
  EXPECT_EQ(classInfo.classFlags, 2u);
  ExpectField(classInfo.subCategories, "Fx", "subCategories");
  ExpectField(classInfo.vendor, "", "class vendor");
  ExpectField(classInfo.version, "1.0.1", "version");
  ExpectField(classInfo.sdkVersion, "VST 3.6.13", "sdkVersion");
  EXPECT_EQ(UidText(classInfo.cid), kClassIdText);
#if defined(_WIN32)
  EXPECT_EQ(std::memcmp(classInfo.cid, kClassIdWindowsBytes.data(), 16), 0);
#endif

  // The 8-bit and the UTF-16 records agree with it.
  PClassInfo plain{};
  ASSERT_EQ(factory->getClassInfo(0, &plain), kResultOk);
  // PClassInfo2 begins with the same fields as PClassInfo (cid, cardinality, category, name), so
  // the 8-bit record must equal the front of the extended one.
  EXPECT_EQ(std::memcmp(&plain, &classInfo, sizeof(plain)), 0);
  PClassInfoW wide{};
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
  EXPECT_EQ(std::memcmp(wide.cid, cid.data(), 16), 0);
  EXPECT_EQ(Utf16ToUtf8(wide.name, 64), "VardelQ5870");
  EXPECT_EQ(Utf16ToUtf8(wide.version, 64), "1.0.1");
  EXPECT_EQ(Utf16ToUtf8(wide.sdkVersion, 64), "VST 3.6.13");
  EXPECT_EQ(wide.classFlags, 2u);

  // Indices beyond the one class give nothing.
  EXPECT_NE(factory->getClassInfo(1, &plain), kResultOk);
  // -1 lies below the only valid index 0, so the lower bound is checked as well as the upper.
  EXPECT_NE(factory->getClassInfo(-1, &plain), kResultOk);
  EXPECT_NE(factory3->getClassInfo2(1, &classInfo), kResultOk);
  EXPECT_NE(factory3->getClassInfoUnicode(1, &wide), kResultOk);
  EXPECT_NE(factory->getFactoryInfo(nullptr), kResultOk);
  EXPECT_EQ(factory3->setHostContext(nullptr), kResultOk);

  factory3->release();
  EXPECT_EQ(factory->release(), 0u);
}

TEST_F(Vst3FactoryTest, CreatesTheClassThroughComponentAndProcessorIdsOnly)
{
  IPluginFactory* factory = Factory();
  ASSERT_TRUE(factory);
  const auto cid = ExpectedClassIdBytes();
  const char* classId = reinterpret_cast<const char*>(cid.data());

  struct Case
  {
    const char* what;
    const char* classId;
    Uid iid;
    bool creates;
  };
  // Flipping the lowest bit of the last byte gives an ID that differs from the class in one bit
  // only.
  std::array<unsigned char, 16> otherId = cid;
  otherId[15] ^= 1;
  const Case cases[] = {
    {"component", classId, Vst::kIComponentIid, true},
    {"audio processor", classId, Vst::kIAudioProcessorIid, true},
    {"edit controller of the one object", classId, Vst::kIEditControllerIid, true},
    {"an interface the object lacks", classId, kIPluginFactoryIid, false},
    {"another class ID", reinterpret_cast<const char*>(otherId.data()), Vst::kIComponentIid, false},
    {"the factory's own ID as class", kIPluginFactoryIid.data(), Vst::kIComponentIid, false},
  };
  for (const Case& c : cases)
  {
    // The pointer starts non-null, so a refusal shows that createInstance wrote nullptr rather
    // than leaving it as it was.
    void* object = reinterpret_cast<void*>(0x1);
    const tresult result = factory->createInstance(c.classId, c.iid.data(), &object);
    // Only the class ID with the component, processor or controller interface creates; any other
    // interface, or any other class ID including the factory's own interface ID, must give
    // kNoInterface.
    if (c.creates)
    {
      ASSERT_EQ(result, kResultOk) << c.what;
      ASSERT_NE(object, nullptr) << c.what;
      // The host holds exactly the one reference.
      EXPECT_EQ(static_cast<FUnknown*>(object)->release(), 0u) << c.what;
    }
    else
    {
      EXPECT_EQ(result, kNoInterface) << c.what;
      EXPECT_EQ(object, nullptr) << c.what;
    }
  }
  EXPECT_NE(factory->createInstance(classId, Vst::kIComponentIid.data(), nullptr), kResultOk);
  EXPECT_EQ(factory->release(), 0u);
}

TEST_F(Vst3FactoryTest, LoadHooksReturnTrue)
{
  // The fixture has already run the module's load hook once; here each hook is called directly and
  // must return true.
  const auto initDll = reinterpret_cast<InitProc>(mLibrary->FindSymbol("InitDll"));
  const auto exitDll = reinterpret_cast<InitProc>(mLibrary->FindSymbol("ExitDll"));
  ASSERT_TRUE(initDll);
  ASSERT_TRUE(exitDll);
  EXPECT_TRUE(initDll());
  EXPECT_TRUE(exitDll());
#if !defined(_WIN32)
  // Linux hosts enter through ModuleEntry with the library's native handle and leave through
  // ModuleExit, so these are looked up only outside Windows.
  const auto moduleEntry = reinterpret_cast<bool (*)(void*)>(mLibrary->FindSymbol("ModuleEntry"));
  const auto moduleExit = reinterpret_cast<InitProc>(mLibrary->FindSymbol("ModuleExit"));
  ASSERT_TRUE(moduleEntry);
  ASSERT_TRUE(moduleExit);
  EXPECT_TRUE(moduleEntry(mLibrary->NativeHandle()));
  EXPECT_TRUE(moduleExit());
#endif
}

TEST_F(Vst3FactoryTest, ThreadsAskingForTheFactoryAtOnceShareOne)
{
  constexpr int kThreads = 8;
  IPluginFactory* got[kThreads] = {};
  std::thread threads[kThreads];
  for (int t = 0; t < kThreads; ++t)
    threads[t] = std::thread([&, t] { got[t] = Factory(); });
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 0; t < kThreads; ++t)
  {
    ASSERT_TRUE(got[t]);
    EXPECT_EQ(got[t], got[0]);
  }
  // A count of 8 shows that each of the eight concurrent calls added exactly one reference, with
  // none lost to the race.
  EXPECT_EQ(RefCount(got[0]), static_cast<uint32>(kThreads));
  for (IPluginFactory* factory : got)
    factory->release();
}

// Factories made and destroyed by many threads at once: every one handed out is whole and lists
// the class, also while another thread releases what may be the last reference.
TEST_F(Vst3FactoryTest, FactoriesComeAndGoSafelyAcrossThreads)
{
  constexpr int kThreads = 8;
  constexpr int kRounds = 500;
  // Counts factories that were null or listed other than one class; it is atomic because every
  // thread increments it.
  std::atomic<int> broken{0};
  std::thread threads[kThreads];
  for (std::thread& thread : threads)
    thread = std::thread([&] {
      for (int round = 0; round < kRounds; ++round)
      {
        IPluginFactory* factory = Factory();
        if (!factory || factory->countClasses() != 1)
          ++broken;
        if (factory)
          factory->release();
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(broken.load(), 0);
  // With every thread's references returned, a new factory must start again at one reference, so
  // no reference leaked or was counted twice.
  IPluginFactory* factory = Factory();
  ASSERT_TRUE(factory);
  EXPECT_EQ(RefCount(factory), 1u);
  factory->release();
}

TEST_F(Vst3FactoryTest, TwoThreadsCreatingAtOnceGetTwoInstances)
{
  IPluginFactory* factory = Factory();
  ASSERT_TRUE(factory);
  const auto cid = ExpectedClassIdBytes();
  void* objects[2] = {};
  tresult results[2] = {kResultFalse, kResultFalse};
  std::thread threads[2];
  for (int t = 0; t < 2; ++t)
    threads[t] = std::thread([&, t] {
      results[t] = factory->createInstance(reinterpret_cast<const char*>(cid.data()), Vst::kIComponentIid.data(), &objects[t]);
    });
  for (std::thread& thread : threads)
    thread.join();
  ASSERT_EQ(results[0], kResultOk);
  ASSERT_EQ(results[1], kResultOk);
  // Both threads called createInstance on one shared factory at once; distinct pointers show that
  // each got its own object.
  EXPECT_NE(objects[0], objects[1]);
  for (void* object : objects)
    static_cast<FUnknown*>(object)->release();
  factory->release();
}

namespace
{
class Vst3ProbeTest : public Vst3ModuleTest
{
protected:
  // Uses the probe module, loaded and entered under its own path; the base SetUp takes its factory
  // and TearDown releases it.
  Vst3ProbeTest() : Vst3ModuleTest(Vst3ProbeModulePath()) {}

  void* CreateComponent(tresult& result)
  {
    const auto cid = ExpectedClassIdBytes();
    void* object = reinterpret_cast<void*>(0x1);
    result = mFactory->createInstance(reinterpret_cast<const char*>(cid.data()), Vst::kIComponentIid.data(), &object);
    return object;
  }
};
} // namespace

TEST_F(Vst3ProbeTest, AThrowingConstructionGivesNoObjectAndLeavesTheLockFree)
{
  // After this call the test expects the next creation to give no object and kNoInterface.
  const auto throwNext = reinterpret_cast<void (*)()>(mLibrary->FindSymbol("VQProbeThrowNext"));
  ASSERT_TRUE(throwNext);
  throwNext();
  tresult result = kResultOk;
  EXPECT_EQ(CreateComponent(result), nullptr);
  EXPECT_EQ(result, kNoInterface);

  // The next creation works: nothing was left locked.
  void* object = CreateComponent(result);
  ASSERT_EQ(result, kResultOk);
  ASSERT_NE(object, nullptr);
  static_cast<FUnknown*>(object)->release();
}

TEST_F(Vst3ProbeTest, ConcurrentCreationsAreSerialised)
{
  const auto mostAtOnce = reinterpret_cast<int (*)()>(mLibrary->FindSymbol("VQProbeMostAtOnce"));
  ASSERT_TRUE(mostAtOnce);
  // The value left from before this test is discarded; after three threads create at once, the
  // test expects it to report 1.
  mostAtOnce();
  void* objects[3] = {};
  tresult results[3] = {};
  std::thread threads[3];
  for (int t = 0; t < 3; ++t)
    threads[t] = std::thread([&, t] { objects[t] = CreateComponent(results[t]); });
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 0; t < 3; ++t)
  {
    ASSERT_EQ(results[t], kResultOk);
    static_cast<FUnknown*>(objects[t])->release();
  }
  EXPECT_EQ(mostAtOnce(), 1);
}
