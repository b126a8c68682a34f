/*
 * Keeps a module's factory record and a list of classes, each with a create function and a
 * context, and answers the host's factory calls from them. Classes are described by list index and
 * created by matching a 16-byte class ID. The reference count is atomic: the release that takes it
 * from 1 to 0 calls the destroyed callback and then deletes the factory. TryAddRef refuses once
 * the count is 0, so a factory in that final release is not taken up again.
 */
#include "framework/formats/vst3/CPluginFactory.h"

#include "framework/formats/vst3/Vst3Text.h"

#include <cstring>
#include <new>
#include <string>

using namespace Steinberg;

namespace
{
// A char8 field's text, never reading past the field.
std::string FieldText(const char8* field, std::size_t size)
{
  // With no terminator within size, all size bytes are returned; a field holding "ab" followed by
  // zeros gives "ab".
  const void* terminator = std::memchr(field, '\0', size);
  return std::string(field, terminator ? static_cast<const char*>(terminator) : field + size);
}
} // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info, DestroyedFunc onDestroyed)
  : mFactoryInfo(info)
  , mOnDestroyed(onDestroyed)
{
}

CPluginFactory::~CPluginFactory() = default;

// Registering one class ID twice lists both entries, and createInstance takes the first. On
// bad_alloc, push_back leaves the list unchanged.
bool CPluginFactory::registerClass(const PClassInfo2& info, CreateFunc createFunc, void* context)
{
  if (!createFunc)
    return false;
  try
  {
    mClasses.push_back(ClassEntry{info, createFunc, context});
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
  return true;
}

bool CPluginFactory::TryAddRef()
{
  // compare_exchange_weak reloads count when it fails, also spuriously, so the loop retries with
  // the current value and stops once another thread has taken the count to 0.
  uint32 count = mRefCount.load(std::memory_order_acquire);
  while (count > 0)
  {
    if (mRefCount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel))
      return true;
  }
  return false;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  // IPluginFactory3 derives from IPluginFactory2, IPluginFactory and FUnknown in one chain, so the
  // same pointer serves every one of these IDs.
  if (kFUnknownIid.Matches(iid) || kIPluginFactoryIid.Matches(iid) || kIPluginFactory2Iid.Matches(iid) ||
      kIPluginFactory3Iid.Matches(iid))
  {
    addRef();
    *obj = static_cast<IPluginFactory3*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
  return mRefCount.fetch_add(1, std::memory_order_acq_rel) + 1;
}

uint32 PLUGIN_API CPluginFactory::release()
{
  const uint32 previous = mRefCount.fetch_sub(1, std::memory_order_acq_rel);
  // Only the call that drops the count from 1 sees previous == 1; the callback runs before delete,
  // while the factory still exists.
  if (previous == 1)
  {
    if (mOnDestroyed)
      mOnDestroyed(this);
    delete this;
    return 0;
  }
  return previous - 1;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
  if (!info)
    return kInvalidArgument;
  *info = mFactoryInfo;
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
  return static_cast<int32>(mClasses.size());
}

const CPluginFactory::ClassEntry* CPluginFactory::EntryAt(int32 index) const
{
  return index >= 0 && static_cast<std::size_t>(index) < mClasses.size() ? &mClasses[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
  const ClassEntry* entry = EntryAt(index);
  if (!entry || !info)
    return kInvalidArgument;
  // PClassInfo is a smaller record than PClassInfo2, so the fields they share are copied one by
  // one.
  std::memcpy(info->cid, entry->info.cid, sizeof(info->cid));
  info->cardinality = entry->info.cardinality;
  std::memcpy(info->category, entry->info.category, sizeof(info->category));
  std::memcpy(info->name, entry->info.name, sizeof(info->name));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
  const ClassEntry* entry = EntryAt(index);
  if (!entry || !info)
    return kInvalidArgument;
  *info = entry->info;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
  const ClassEntry* entry = EntryAt(index);
  if (!entry || !info)
    return kInvalidArgument;
  const PClassInfo2& source = entry->info;
  // Zeroing first leaves as 0 every field and character that nothing below writes.
  std::memset(info, 0, sizeof(*info));
  std::memcpy(info->cid, source.cid, sizeof(info->cid));
  info->cardinality = source.cardinality;
  std::memcpy(info->category, source.category, sizeof(info->category));
  // The char8 fields go through FieldText, so a name that fills its field without a terminator is
  // still read within bounds.
  Utf8ToField(FieldText(source.name, sizeof(source.name)).c_str(), info->name, 64);
  info->classFlags = source.classFlags;
  std::memcpy(info->subCategories, source.subCategories, sizeof(info->subCategories));
  Utf8ToField(FieldText(source.vendor, sizeof(source.vendor)).c_str(), info->vendor, 64);
  Utf8ToField(FieldText(source.version, sizeof(source.version)).c_str(), info->version, 64);
  Utf8ToField(FieldText(source.sdkVersion, sizeof(source.sdkVersion)).c_str(), info->sdkVersion, 64);
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  *obj = nullptr;
  if (!cid || !iid)
    return kInvalidArgument;
  for (const ClassEntry& entry : mClasses)
  {
    if (std::memcmp(entry.info.cid, cid, sizeof(entry.info.cid)) != 0)
      continue;
    // The create function is the module's own; nothing may unwind into the host.
    FUnknown* instance = nullptr;
    try
    {
      instance = entry.createFunc(entry.context);
    }
    catch (...)
    {
      instance = nullptr;
    }
    if (!instance)
      return kNoInterface;
    const tresult result = instance->queryInterface(iid, obj);
    // The creation reference goes; the host holds the one the query added.
    instance->release();
    // When the query fails, the release above dropped the only reference. After a success the
    // count goes from 1 to 2 at the query and back to 1 at the release, and that reference is the
    // host's.
    if (result != kResultOk)
    {
      *obj = nullptr;
      return kNoInterface;
    }
    return kResultOk;
  }
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* context)
{
  // The context is neither kept nor referenced.
  return kResultOk;
}
