/*
 * A growable in-memory byte stream that plug-ins read and write through. Read and write share one
 * position, write grows the buffer, and seek may move the position past the end. Tests can cap the
 * bytes given per read to force short reads.
 */
#include "tools/vst3host/HostStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace Steinberg;

tresult PLUGIN_API HostStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  if (!buffer || numBytes < 0)
    return kInvalidArgument;
  // After a seek past the end, available is negative, and clamping it to 0 makes the read return
  // no bytes. For example, with 10 bytes, position 4 and a request for 100, count is 6.
  const auto available = static_cast<std::int64_t>(mBytes.size()) - mPosition;
  std::int64_t count = std::clamp<std::int64_t>(available, 0, numBytes);
  if (mMaxBytesPerRead > 0)
    count = std::min<std::int64_t>(count, mMaxBytesPerRead);
  if (count > 0)
    std::memcpy(buffer, mBytes.data() + mPosition, static_cast<std::size_t>(count));
  mPosition += count;
  if (numBytesRead)
    *numBytesRead = static_cast<int32>(count);
  // As common hosts do: a short or empty read still succeeds.
  return kResultOk;
}

tresult PLUGIN_API HostStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  if (!buffer || numBytes < 0)
    return kInvalidArgument;
  // A write after a seek past the end grows the buffer, and resize fills the gap with zero bytes.
  const auto end = static_cast<std::size_t>(mPosition) + static_cast<std::size_t>(numBytes);
  if (end > mBytes.size())
    mBytes.resize(end);
  std::memcpy(mBytes.data() + mPosition, buffer, static_cast<std::size_t>(numBytes));
  mPosition += numBytes;
  if (numBytesWritten)
    *numBytesWritten = numBytes;
  return kResultOk;
}

tresult PLUGIN_API HostStream::seek(int64 pos, int32 mode, int64* result)
{
  std::int64_t base = 0;
  if (mode == kIBSeekCur)
    base = mPosition;
  else if (mode == kIBSeekEnd)
    base = static_cast<std::int64_t>(mBytes.size());
  else if (mode != kIBSeekSet)
    return kInvalidArgument;
  // Checked before adding: a plug-in's offset may be anything, and the sum must neither overflow
  // nor fall before the start.
  if (pos < -base || pos > INT64_MAX - base)
    return kResultFalse;
  mPosition = base + pos;
  if (result)
    *result = mPosition;
  return kResultOk;
}

tresult PLUGIN_API HostStream::tell(int64* pos)
{
  if (!pos)
    return kInvalidArgument;
  *pos = mPosition;
  return kResultOk;
}
