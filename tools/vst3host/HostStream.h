#pragma once

#include "framework/formats/vst3/Vst3Stream.h"
#include "tools/vst3host/HostObject.h"

#include <cstdint>
#include <vector>

// A host's memory stream: one position for reading and writing, growing on write. It can give
// short reads (at most a set number of bytes per call, as some hosts do) to check that a plug-in
// reads until the stream is empty.
class HostStream : public HostObject<Steinberg::IBStream>
{
public:
  HostStream() = default;
  explicit HostStream(std::vector<std::uint8_t> bytes) : mBytes(std::move(bytes)) {}

  void SetMaxBytesPerRead(Steinberg::int32 maxBytes) { mMaxBytesPerRead = maxBytes; }
  const std::vector<std::uint8_t>& Bytes() const { return mBytes; }
  std::int64_t Position() const { return mPosition; }
  void Rewind() { mPosition = 0; }

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    return Answer(iid, Steinberg::kIBStreamIid, obj);
  }
  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

private:
  std::vector<std::uint8_t> mBytes;
  std::int64_t mPosition = 0;
  Steinberg::int32 mMaxBytesPerRead = 0;
};
