/*
 * Loads the test modules once per process and builds the bass-line signal that module tests feed
 * them.
 */
#include "tests/modules/ModuleFixture.h"

#include "tools/audio/BassLine.h"

#include <map>
#include <mutex>

ModuleLibrary* LoadedModule(const char* path)
{
  static std::mutex sMutex;
  // Never unloaded; see the declaration.
  static auto* sModules = new std::map<std::string, ModuleLibrary*>;
  const std::lock_guard<std::mutex> lock(sMutex);
  // operator[] inserts null for a new path, so a failed load stays null and is tried again on the
  // next call.
  ModuleLibrary*& module = (*sModules)[path];
  if (!module)
  {
    std::string error;
    // release hands ownership to the map, whose entries are never freed.
    module = ModuleLibrary::Load(path, error).release();
    EXPECT_NE(module, nullptr) << error;
  }
  return module;
}

AudioBuffer MakeBassInput(int sampleRate, int channels, double seconds)
{
  AudioBuffer audio;
  audio.sampleRate = sampleRate;
  std::vector<double> line = SynthesiseBassLine(sampleRate, seconds);
  for (int c = 0; c < channels; ++c)
  {
    // The right channel a little quieter, so that swapped or duplicated channels show.
    std::vector<double> channel = line;
    // Only channel 1 is scaled; any channel beyond two is an unscaled copy.
    if (c == 1)
      for (double& sample : channel)
        sample *= 0.75;
    audio.channels.push_back(std::move(channel));
  }
  return audio;
}
