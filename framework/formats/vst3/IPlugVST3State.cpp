#include "framework/formats/vst3/IPlugVST3.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

// The component's state is the plug-in's state chunk followed by a 32-bit bypass flag, which this
// plug-in, having no bypass, always writes as 0. Reading also accepts a chunk that starts with the
// framework's version header, as the VST2 format saves it, so that a state moves between formats.

namespace
{
constexpr int32 kReadPieceBytes = 4096;

// Writes all of bytes at the stream's position; false when the stream takes less.
bool WriteAll(IBStream* stream, const std::uint8_t* bytes, int size)
{
  int written = 0;
  while (written < size)
  {
    int32 count = 0;
    const tresult result = stream->write(const_cast<std::uint8_t*>(bytes + written), size - written, &count);
    if (result != kResultOk || count <= 0 || count > size - written)
      return false;
    written += count;
  }
  return true;
}

// Reads from the stream's position to its end, in pieces, as far as the stream gives bytes; hosts
// report short reads through the count, not the result. False when the stream fails before giving
// anything or holds more than maxBytes.
bool ReadAll(IBStream* stream, std::vector<std::uint8_t>& bytes, std::int64_t maxBytes)
{
  bytes.clear();
  std::uint8_t piece[kReadPieceBytes];
  for (;;)
  {
    int32 count = 0;
    const tresult result = stream->read(piece, kReadPieceBytes, &count);
    if (result != kResultOk || count <= 0)
      break;
    count = std::min(count, kReadPieceBytes);
    if (static_cast<std::int64_t>(bytes.size()) + count > maxBytes)
      return false;
    bytes.insert(bytes.end(), piece, piece + count);
  }
  return !bytes.empty();
}
} // namespace

tresult IPlugVST3::GetComponentState(IBStream* state)
{
  if (!state)
    return kInvalidArgument;
  IByteChunk chunk;
  SerializeState(chunk);
  const std::int32_t bypass = 0;
  chunk.Put(&bypass);
  return WriteAll(state, chunk.GetData(), chunk.Size()) ? kResultOk : kResultFalse;
}

tresult IPlugVST3::SetComponentState(IBStream* state)
{
  return LoadState(state, false);
}

tresult PLUGIN_API IPlugVST3::setComponentState(IBStream* state)
{
  // The controller's parameters are the component's own, which the component's setState has
  // already set from this same state; a host that hands the controller another state still gets
  // it applied.
  return LoadState(state, true);
}

tresult IPlugVST3::LoadState(IBStream* state, bool unlessCurrent)
{
  if (!state)
    return kInvalidArgument;
  std::vector<std::uint8_t> bytes;
  if (!ReadAll(state, bytes, kMaxStateBytes))
    return kResultFalse;
  IByteChunk chunk;
  chunk.PutBytes(bytes.data(), static_cast<int>(bytes.size()));
  const int start = IByteChunk::SkipVersionHeader(chunk, 0);
  IByteChunk previous;
  SerializeState(previous);
  const bool isCurrent = chunk.Size() - start >= previous.Size() &&
                         std::equal(previous.GetData(), previous.GetData() + previous.Size(), chunk.GetData() + start);
  if (unlessCurrent && isCurrent)
    return kResultOk;
  if (UnserializeState(chunk, start) < 0)
  {
    UnserializeState(previous, 0);
    return kResultFalse;
  }
  return kResultOk;
}
