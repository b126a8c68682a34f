#pragma once

#include "framework/formats/vst3/Vst3Types.h"

#include <atomic>

// Reference counting for objects the host owns by value and hands the plug-in: counts are kept
// (so tests can see that the plug-in balances them) but never destroy the object.
template <typename Interface>
class HostObject : public Interface
{
public:
  Steinberg::uint32 PLUGIN_API addRef() override { return ++mRefCount; }
  Steinberg::uint32 PLUGIN_API release() override { return --mRefCount; }
  Steinberg::uint32 RefCount() const { return mRefCount.load(); }

protected:
  // Answers FUnknown and iid with this object.
  Steinberg::tresult Answer(const Steinberg::TUID requested, const Steinberg::Uid& iid, void** obj)
  {
    if (!obj)
      return Steinberg::kInvalidArgument;
    if (Steinberg::kFUnknownIid.Matches(requested) || iid.Matches(requested))
    {
      addRef();
      *obj = static_cast<Interface*>(this);
      return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
  }

private:
  std::atomic<Steinberg::uint32> mRefCount{1};
};
