// The state document read from any bytes and any start position: a negative result or the position
// after what was read, parameters in range, and the plug-in's own state still reading back whole.
// Input: a little-endian int32 start position, then the chunk's bytes.

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Fuzz::ReusedInstance<Fuzz::Effect> reused;
  Fuzz::Effect& effect = reused.Begin();
  VardelQ5870& plugin = effect.Plugin();
  static const bool newStateReadsBack = (Fuzz::CheckStateRoundTrip(plugin), true);
  (void)newStateReadsBack;

  Fuzz::ByteReader reader(data, size);
  const std::int32_t startPos = reader.Take<std::int32_t>();
  const std::vector<std::uint8_t> bytes = reader.TakeRest();
  IByteChunk chunk;
  chunk.PutBytes(bytes.data(), static_cast<int>(bytes.size()));

  const int end = plugin.UnserializeState(chunk, startPos);
  if (end >= 0 && (end < startPos || end > chunk.Size()))
    Fuzz::Fail("end position outside the chunk", end);
  Fuzz::CheckParameters(effect.Get(), plugin);
  // The new instance's state was tried once above; any other is tried after every input.
  if (!reused.Snapshot().SameSettings(plugin))
    Fuzz::CheckStateRoundTrip(plugin);
  return 0;
}
