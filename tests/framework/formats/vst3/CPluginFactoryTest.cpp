/*
 * Checks CPluginFactory's reference counting, its interface answers, its class registry and the
 * class records it returns. Each test creates the factory with new, which starts it at one
 * reference, and ends with a release that must return zero. Objects are made by the create
 * functions below as CountedObject instances. Their static live count must be back at zero after
 * every createInstance case, which shows the factory releases any object it does not hand back.
 * ClassInfo builds class records whose IDs differ only in their last byte, so each case picks its
 * class by that byte.
 */
#include "framework/formats/vst3/CPluginFactory.h"
#include "framework/formats/vst3/Vst3Processor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using namespace Steinberg;

namespace
{
// A created object: answers FUnknown and IComponent's ID, and counts the live ones.
class CountedObject final : public FUnknown
{
public:
  // Raised by each constructor and lowered only when release takes an object's own count to zero,
  // so a nonzero value after a case means some reference was never given back.
  static inline int sLive = 0;
  CountedObject() { ++sLive; }
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
  {
    // Only these two IDs are answered; any other, such as IAudioProcessor in the create cases,
    // gets kNoInterface and a null out pointer, which the factory must pass on to its caller.
    if (kFUnknownIid.Matches(iid) || Vst::kIComponentIid.Matches(iid))
    {
      // A successful query adds a reference, so the caller owns one more than before the query.
      addRef();
      *obj = this;
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return ++mCount; }
  uint32 PLUGIN_API release() override
  {
    if (--mCount == 0)
    {
      --sLive;
      delete this;
      return 0;
    }
    return mCount;
  }

private:
  // Starts at one for the creation reference MakeObject hands over, so an object that was never
  // queried is deleted by its first release.
  uint32 mCount = 1;
};

// Create function for the class ending in byte 1: returns a fresh object carrying its single
// creation reference.
FUnknown* MakeObject(void*)
{
  return new CountedObject;
}

// Create function that succeeds without an object; the factory must answer kNoInterface and leave
// the out pointer null.
FUnknown* MakeNothing(void*)
{
  return nullptr;
}

// Create function that fails by throwing; createInstance is expected to contain the exception and
// answer kNoInterface.
FUnknown* Throw(void*)
{
  throw std::runtime_error("refused");
}

// Builds a class ID from the bytes 0 to 15 with index 15 replaced, so ClassInfo(1) and
// ClassInfo(9) agree on fifteen bytes and the lookup must still tell them apart.
PClassInfo2 ClassInfo(unsigned char lastByte)
{
  // Value-initialising zeroes every field, including unused text bytes, so the memcmp checks in
  // the record test compare defined bytes only.
  PClassInfo2 info{};
  for (int i = 0; i < 16; ++i)
    info.cid[i] = static_cast<char>(i);
  info.cid[15] = static_cast<char>(lastByte);
  CopyToField(info.category, sizeof(info.category), "Audio Module Class");
  CopyToField(info.name, sizeof(info.name), "Test");
  return info;
}

PFactoryInfo FactoryInfo()
{
  PFactoryInfo info{};
  CopyToField(info.vendor, sizeof(info.vendor), "Vardel");
  info.flags = PFactoryInfo::kUnicode;
  return info;
}

// Set by NoteDestroyed to the factory passed to the owner callback; the test that reads it resets
// it first.
CPluginFactory* gDestroyed = nullptr;
void NoteDestroyed(CPluginFactory* factory)
{
  gDestroyed = factory;
}
} // namespace

TEST(CPluginFactory, StartsWithOneReferenceAndTellsItsOwnerWhenTheLastGoes)
{
  gDestroyed = nullptr;
  auto* factory = new CPluginFactory(FactoryInfo(), &NoteDestroyed);
  EXPECT_EQ(factory->RefCount(), 1u);
  EXPECT_EQ(factory->addRef(), 2u);
  // TryAddRef succeeds on a live factory and counts as a reference, taking the count from 2 to 3.
  EXPECT_TRUE(factory->TryAddRef());
  EXPECT_EQ(factory->RefCount(), 3u);
  EXPECT_EQ(factory->release(), 2u);
  EXPECT_EQ(factory->release(), 1u);
  EXPECT_EQ(gDestroyed, nullptr);
  // Only the release that reaches zero tells the owner, and it passes the factory's own address.
  EXPECT_EQ(factory->release(), 0u);
  EXPECT_EQ(gDestroyed, factory);
}

TEST(CPluginFactory, AnswersItsFourInterfacesOnly)
{
  CPluginFactory* factory = new CPluginFactory(FactoryInfo());
  // Each answered ID hands out the same IPluginFactory3 pointer and adds a reference; the release
  // at the end of each pass gives it back, keeping the count at one.
  for (const Uid& iid : {kFUnknownIid, kIPluginFactoryIid, kIPluginFactory2Iid, kIPluginFactory3Iid})
  {
    void* obj = nullptr;
    ASSERT_EQ(factory->queryInterface(iid.data(), &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IPluginFactory3*>(factory));
    factory->release();
  }
  // Pre-filled with a non-null value so the test can see that a refused query writes null rather
  // than leaving the pointer untouched.
  void* obj = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(factory->queryInterface(Vst::kIComponentIid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(factory->release(), 0u);
}

TEST(CPluginFactory, CreatesOnlyRegisteredClassesWithTheirInterfaces)
{
  CPluginFactory* factory = new CPluginFactory(FactoryInfo());
  ASSERT_TRUE(factory->registerClass(ClassInfo(1), &MakeObject));
  ASSERT_TRUE(factory->registerClass(ClassInfo(2), &MakeNothing));
  ASSERT_TRUE(factory->registerClass(ClassInfo(3), &Throw));
  // A null create function is refused, so the count stays at the three classes registered above.
  EXPECT_FALSE(factory->registerClass(ClassInfo(4), nullptr));
  EXPECT_EQ(factory->countClasses(), 3);

  struct Case
  {
    const char* what;
    unsigned char lastByte;
    Uid iid;
    tresult result;
  };
  const Case cases[] = {
    {"a registered class", 1, Vst::kIComponentIid, kResultOk},
    {"an interface the object lacks", 1, Vst::kIAudioProcessorIid, kNoInterface},
    {"a create function that makes nothing", 2, Vst::kIComponentIid, kNoInterface},
    {"a create function that throws", 3, Vst::kIComponentIid, kNoInterface},
    {"an unknown class", 9, Vst::kIComponentIid, kNoInterface},
  };
  for (const Case& c : cases)
  {
    const PClassInfo2 info = ClassInfo(c.lastByte);
    void* obj = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->createInstance(info.cid, c.iid.data(), &obj), c.result) << c.what;
    if (c.result == kResultOk)
    {
      ASSERT_NE(obj, nullptr);
      // Returning 0 requires the factory to have dropped its creation reference after querying: 1
      // when made, 2 after queryInterface, 1 after the factory's release, 0 here.
      EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 0u) << c.what;
    }
    else
      EXPECT_EQ(obj, nullptr) << c.what;
    EXPECT_EQ(CountedObject::sLive, 0) << c.what;
  }
  EXPECT_EQ(factory->release(), 0u);
}

TEST(CPluginFactory, ClassRecordsComeBackInEveryForm)
{
  CPluginFactory* factory = new CPluginFactory(FactoryInfo());
  PClassInfo2 info = ClassInfo(1);
  info.cardinality = kManyInstances;
  info.classFlags = 2;
  CopyToField(info.version, sizeof(info.version), "1.0.1");
  ASSERT_TRUE(factory->registerClass(info, &MakeObject));

  PClassInfo2 two{};
  ASSERT_EQ(factory->getClassInfo2(0, &two), kResultOk);
  EXPECT_EQ(std::memcmp(&two, &info, sizeof(info)), 0);
  PClassInfo one{};
  ASSERT_EQ(factory->getClassInfo(0, &one), kResultOk);
  // The older, shorter record must equal the first sizeof(PClassInfo) bytes of the registered
  // PClassInfo2.
  EXPECT_EQ(std::memcmp(&one, &info, sizeof(one)), 0);
  // The wide form is compared field by field because its name and version are UTF-16 text
  // converted from the registered narrow text.
  PClassInfoW wide{};
  ASSERT_EQ(factory->getClassInfoUnicode(0, &wide), kResultOk);
  EXPECT_EQ(std::memcmp(wide.cid, info.cid, 16), 0);
  EXPECT_EQ(wide.cardinality, kManyInstances);
  EXPECT_EQ(std::u16string(wide.name), u"Test");
  EXPECT_EQ(std::u16string(wide.version), u"1.0.1");
  EXPECT_EQ(wide.classFlags, 2u);

  PFactoryInfo factoryInfo{};
  ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
  const PFactoryInfo expected = FactoryInfo();
  EXPECT_EQ(std::memcmp(&factoryInfo, &expected, sizeof(expected)), 0);
  EXPECT_EQ(factory->release(), 0u);
}
