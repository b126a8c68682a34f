/*
 * Loads each VST3 module path once and runs its load hook the first time that path is asked for,
 * and writes plain parameter values as the bytes of a state.
 */
#include "tests/modules/vst3/Vst3Fixture.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

ModuleLibrary* LoadedVst3Module(const char* path)
{
  static std::mutex sMutex;
  static std::map<std::string, bool> sEntered;
  ModuleLibrary* library = LoadedModule(path);
  const std::lock_guard<std::mutex> lock(sMutex);
  // The hook runs under the lock, so a path asked for by several threads is entered once; a failed
  // hook still counts as entered.
  if (library && !sEntered[path])
  {
    EXPECT_TRUE(Vst3Module::CallLoadHook(*library)) << path;
    sEntered[path] = true;
  }
  return library;
}

std::vector<std::uint8_t> PlainListState(const double* values, int count)
{
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < count; ++i)
  {
    std::uint8_t raw[8];
    std::memcpy(raw, &values[i], 8);
    // The values are stored little-endian; every platform built here is little-endian.
    bytes.insert(bytes.end(), raw, raw + 8);
  }
  return bytes;
}
