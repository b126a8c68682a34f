// Program files from any bytes, loaded from disk as the editor's LOAD button loads them. A file
// that loads leaves parameters in range, and saving and loading it again succeeds.

#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

namespace {
std::string ScratchPath(const char* name)
{
  return "/tmp/vq-fuzz-" + std::to_string(getpid()) + "-" + name;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Fuzz::ReusedInstance<Fuzz::Effect> reused;
  static const std::string input = ScratchPath("input.fxp");
  static const std::string saved = ScratchPath("saved.fxp");
  Fuzz::Effect& effect = reused.Begin();
  VardelQ5870& plugin = effect.Plugin();

  FILE* file = std::fopen(input.c_str(), "wb");
  if (!file)
    Fuzz::Fail("scratch file");
  if (size > 0)
    std::fwrite(data, 1, size, file);
  std::fclose(file);

  if (!plugin.LoadPresetFromFXP(input.c_str()))
  {
    // A file that does not load changes nothing.
    if (!reused.Snapshot().SameSettings(plugin) || !reused.Snapshot().SameSlots(plugin))
      Fuzz::Fail("a file that did not load changed the plug-in");
  }
  else
  {
    Fuzz::CheckParameters(effect.Get(), plugin);
    if (!plugin.SavePresetAsFXP(saved.c_str()) || !plugin.LoadPresetFromFXP(saved.c_str()))
      Fuzz::Fail("a loaded program did not save and load again");
  }
  Fuzz::CheckParameters(effect.Get(), plugin);
  if (!reused.Snapshot().SameSettings(plugin))
    Fuzz::CheckStateRoundTrip(plugin);
  return 0;
}
