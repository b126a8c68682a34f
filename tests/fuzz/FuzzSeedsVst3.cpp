// Writes the VST3 state target's first corpus into the folder given: the component state of each
// factory preset and of a new instance, as getState gives them, each behind the byte that lets the
// stream give them whole. Run by the build.

#include "tests/fuzz/Vst3Support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void WriteState(Fuzz::Vst3Instance& instance, const fs::path& file)
{
  Fuzz::MemoryStream state;
  if (instance.Component().getState(&state) != Steinberg::kResultOk)
    Fuzz::Fail("no state given");
  std::ofstream out(file, std::ios::binary);
  const char wholeReads = 0;
  out.write(&wholeReads, 1);
  out.write(reinterpret_cast<const char*>(state.Bytes().data()), static_cast<std::streamsize>(state.Bytes().size()));
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: fuzz_seeds_vst3 <corpus folder>\n");
    return 2;
  }
  const fs::path folder = fs::path(argv[1]) / "fuzz_vst3_state";
  fs::create_directories(folder);
  {
    Fuzz::Vst3Instance instance;
    WriteState(instance, folder / "default");
  }
  Fuzz::Vst3Instance instance;
  for (int preset = 0; preset < instance.Plugin().NPresets(); ++preset)
  {
    instance.Plugin().RestorePreset(preset);
    WriteState(instance, folder / ("preset-" + std::to_string(preset)));
  }
  return 0;
}
