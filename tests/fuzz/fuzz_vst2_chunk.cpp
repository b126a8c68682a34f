// Bank and program chunks from any bytes through the dispatcher (effSetChunk), then effGetChunk
// and one processed block. Input: one byte whose lowest bit picks bank (0) or program (1), then the
// chunk. Whatever the chunk, parameters stay in range, the chunk the effect then gives reads back,
// and ordinary audio comes out finite.

#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr int kFrames = 256;

// An effect running at 48 kHz in blocks of kFrames.
struct RunningEffect : Fuzz::Effect
{
  RunningEffect()
  {
    Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effSetBlockSize, 0, kFrames);
    Dispatch(effMainsChanged, 0, 1);
  }
};

void CheckOrdinaryAudioComesOutFinite(AEffect& effect)
{
  static double left[kFrames];
  static double right[kFrames];
  for (int i = 0; i < kFrames; ++i)
    left[i] = right[i] = 0.5 * std::sin(0.05 * i);
  double* channels[2] = {left, right};
  effect.processDoubleReplacing(&effect, channels, channels, kFrames);
  for (int i = 0; i < kFrames; ++i)
    if (!std::isfinite(left[i]) || !std::isfinite(right[i]))
      Fuzz::Fail("output not finite", i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Fuzz::ReusedInstance<RunningEffect> reused;
  RunningEffect& effect = reused.Begin();
  VardelQ5870& plugin = effect.Plugin();

  Fuzz::ByteReader reader(data, size);
  const int isProgram = reader.Take<std::uint8_t>() & 1;
  std::vector<std::uint8_t> chunk = reader.TakeRest();
  effect.Dispatch(effSetChunk, isProgram, static_cast<VstIntPtr>(chunk.size()), chunk.empty() ? nullptr : chunk.data());
  Fuzz::CheckParameters(effect.Get(), plugin);

  void* given = nullptr;
  const VstIntPtr givenSize = effect.Dispatch(effGetChunk, isProgram, 0, &given);
  if (givenSize <= 0 || !given)
    Fuzz::Fail("no chunk given back", static_cast<int>(givenSize));
  std::vector<std::uint8_t> copy(static_cast<const std::uint8_t*>(given), static_cast<const std::uint8_t*>(given) + givenSize);
  if (effect.Dispatch(effSetChunk, isProgram, givenSize, copy.data()) != 1)
    Fuzz::Fail("own chunk not taken back", static_cast<int>(givenSize));
  Fuzz::CheckParameters(effect.Get(), plugin);

  // A chunk that left the settings as they were plays as the new effect does, which the first
  // such input has shown; other settings are played here. Played audio stays in the filters'
  // histories, so the next input gets a new effect.
  static bool newSettingsPlayed = false;
  if (newSettingsPlayed && reused.Snapshot().SameSettings(plugin))
    return 0;
  newSettingsPlayed = newSettingsPlayed || reused.Snapshot().SameSettings(plugin);
  CheckOrdinaryAudioComesOutFinite(effect.Get());
  reused.Replace();
  return 0;
}
