#pragma once

#include "framework/formats/vst3/Vst3Factory.h"

#include <atomic>
#include <vector>

// The module's plug-in factory: the factory record, a list of registered classes with their
// create functions, and the class-information and creation calls hosts make.
//
// Threads: references may be added and released on any thread. Classes are registered before
// the factory is handed out; the list is then only read.
class CPluginFactory : public Steinberg::IPluginFactory3
{
public:
  // Makes one object of a class; returns it with one reference, or null. context is the value
  // given at registration.
  using CreateFunc = Steinberg::FUnknown* (*)(void* context);
  // Called when the last reference goes, just before the factory is destroyed.
  using DestroyedFunc = void (*)(CPluginFactory* factory);

  // A factory with one reference, owned by its creator.
  explicit CPluginFactory(const Steinberg::PFactoryInfo& info, DestroyedFunc onDestroyed = nullptr);
  virtual ~CPluginFactory();

  CPluginFactory(const CPluginFactory&) = delete;
  CPluginFactory& operator=(const CPluginFactory&) = delete;

  // Lists a class; false, with nothing listed, when the list cannot grow or an argument is missing.
  bool registerClass(const Steinberg::PClassInfo2& info, CreateFunc createFunc, void* context = nullptr);

  // Adds a reference unless the last one is already gone (the factory is being destroyed).
  bool TryAddRef();
  Steinberg::uint32 RefCount() const { return mRefCount.load(std::memory_order_acquire); }

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  Steinberg::tresult PLUGIN_API getFactoryInfo(Steinberg::PFactoryInfo* info) override;
  Steinberg::int32 PLUGIN_API countClasses() override;
  Steinberg::tresult PLUGIN_API getClassInfo(Steinberg::int32 index, Steinberg::PClassInfo* info) override;
  Steinberg::tresult PLUGIN_API createInstance(Steinberg::FIDString cid, Steinberg::FIDString iid,
                                               void** obj) override;
  Steinberg::tresult PLUGIN_API getClassInfo2(Steinberg::int32 index, Steinberg::PClassInfo2* info) override;
  Steinberg::tresult PLUGIN_API getClassInfoUnicode(Steinberg::int32 index, Steinberg::PClassInfoW* info) override;
  Steinberg::tresult PLUGIN_API setHostContext(Steinberg::FUnknown* context) override;

private:
  struct ClassEntry
  {
    Steinberg::PClassInfo2 info;
    CreateFunc createFunc;
    void* context;
  };

  const ClassEntry* EntryAt(Steinberg::int32 index) const;

  Steinberg::PFactoryInfo mFactoryInfo;
  DestroyedFunc mOnDestroyed;
  std::vector<ClassEntry> mClasses;
  std::atomic<Steinberg::uint32> mRefCount{1};
};
