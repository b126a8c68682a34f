#pragma once

// What the VST3 fuzz target and its seeds share: the plug-in on the VST3 wrapper, set up and
// activated as a host does, and a host's memory stream.

#include "plugin/VardelQ5870.h"
#include "tests/fuzz/FuzzReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Fuzz {

// A host's memory stream: one position for reading and writing, growing on write; reads give at
// most maxBytesPerRead bytes each (0: no limit), as some hosts' streams do.
class MemoryStream : public Steinberg::IBStream
{
public:
  MemoryStream() = default;
  MemoryStream(std::vector<std::uint8_t> bytes, Steinberg::int32 maxBytesPerRead)
    : mBytes(std::move(bytes)), mMaxBytesPerRead(maxBytesPerRead)
  {
  }

  const std::vector<std::uint8_t>& Bytes() const { return mBytes; }
  void Rewind() { mPosition = 0; }

  // Owned by the harness: counting is all a reference does.
  Steinberg::uint32 PLUGIN_API addRef() override { return ++mRefCount; }
  Steinberg::uint32 PLUGIN_API release() override { return --mRefCount; }
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    if (!obj)
      return Steinberg::kInvalidArgument;
    if (Steinberg::kFUnknownIid.Matches(iid) || Steinberg::kIBStreamIid.Matches(iid))
    {
      addRef();
      *obj = static_cast<Steinberg::IBStream*>(this);
      return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
  }

  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
  {
    if (!buffer || numBytes < 0)
      return Steinberg::kInvalidArgument;
    std::int64_t count = std::clamp<std::int64_t>(static_cast<std::int64_t>(mBytes.size()) - mPosition, 0, numBytes);
    if (mMaxBytesPerRead > 0)
      count = std::min<std::int64_t>(count, mMaxBytesPerRead);
    if (count > 0)
      std::memcpy(buffer, mBytes.data() + mPosition, static_cast<std::size_t>(count));
    mPosition += count;
    if (numBytesRead)
      *numBytesRead = static_cast<Steinberg::int32>(count);
    return Steinberg::kResultOk;
  }

  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override
  {
    if (!buffer || numBytes < 0)
      return Steinberg::kInvalidArgument;
    const auto end = static_cast<std::size_t>(mPosition) + static_cast<std::size_t>(numBytes);
    if (end > mBytes.size())
      mBytes.resize(end);
    std::memcpy(mBytes.data() + mPosition, buffer, static_cast<std::size_t>(numBytes));
    mPosition += numBytes;
    if (numBytesWritten)
      *numBytesWritten = numBytes;
    return Steinberg::kResultOk;
  }

  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
  {
    std::int64_t base = 0;
    if (mode == kIBSeekCur)
      base = mPosition;
    else if (mode == kIBSeekEnd)
      base = static_cast<std::int64_t>(mBytes.size());
    else if (mode != kIBSeekSet)
      return Steinberg::kInvalidArgument;
    if (pos < -base || pos > INT64_MAX - base)
      return Steinberg::kResultFalse;
    mPosition = base + pos;
    if (result)
      *result = mPosition;
    return Steinberg::kResultOk;
  }

  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override
  {
    if (!pos)
      return Steinberg::kInvalidArgument;
    *pos = mPosition;
    return Steinberg::kResultOk;
  }

private:
  std::vector<std::uint8_t> mBytes;
  std::int64_t mPosition = 0;
  Steinberg::int32 mMaxBytesPerRead = 0;
  Steinberg::uint32 mRefCount = 1;
};

// The plug-in as the VST3 entry creates it, initialised, set up for 64-bit blocks of kBlockFrames
// at 48 kHz, active and processing; taken down as a host does on destruction.
class Vst3Instance
{
public:
  static constexpr int kBlockFrames = 64;

  Vst3Instance() : mPlugin(new VardelQ5870(InstanceInfo{}))
  {
    Steinberg::Vst::ProcessSetup setup{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample64, kBlockFrames, 48000.0};
    if (mPlugin->initialize(nullptr) != Steinberg::kResultOk || mPlugin->setupProcessing(setup) != Steinberg::kResultOk ||
        mPlugin->setActive(1) != Steinberg::kResultOk || mPlugin->setProcessing(1) != Steinberg::kResultOk)
      Fail("VST3 instance not set up");
  }
  ~Vst3Instance()
  {
    mPlugin->setProcessing(0);
    mPlugin->setActive(0);
    mPlugin->terminate();
    mPlugin->release();
  }
  Vst3Instance(const Vst3Instance&) = delete;
  Vst3Instance& operator=(const Vst3Instance&) = delete;

  VardelQ5870& Plugin() { return *mPlugin; }
  Steinberg::Vst::IComponent& Component() { return *mPlugin; }
  Steinberg::Vst::IEditController& Controller() { return *mPlugin; }

private:
  VardelQ5870* mPlugin;
};

} // namespace Fuzz
