#pragma once

#include "tests/modules/ModuleFixture.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/Vst3Module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// The built VST3 modules, as the build names them: the shipped one (its binary inside the bundle)
// and the probe built from the same entry around a stand-in plug-in.
inline const char* Vst3ModulePath()
{
  return VQ_VST3_MODULE;
}

inline const char* Vst3ProbeModulePath()
{
  return VQ_VST3_PROBE_MODULE;
}

// The VST3 module at path, loaded and entered once (InitDll or ModuleEntry) and kept loaded for
// the test process, as a host keeps a module for its session.
ModuleLibrary* LoadedVst3Module(const char* path);

// The plain parameter list a state may hold: every plain value as a little-endian double.
std::vector<std::uint8_t> PlainListState(const double* values, int count);

// A test holding the module's factory for its duration.
class Vst3ModuleTest : public ::testing::Test
{
protected:
  explicit Vst3ModuleTest(const char* path = Vst3ModulePath()) : mPath(path) {}

  void SetUp() override
  {
    mLibrary = LoadedVst3Module(mPath);
    ASSERT_TRUE(mLibrary);
    mFactory = Vst3Module::CallGetPluginFactory(*mLibrary);
    ASSERT_TRUE(mFactory);
  }

  void TearDown() override
  {
    if (mFactory)
      mFactory->release();
  }

  std::unique_ptr<PluginInstance> NewInstance()
  {
    std::string error;
    std::unique_ptr<PluginInstance> instance = PluginInstance::Create(*mFactory, error);
    EXPECT_TRUE(instance) << error;
    return instance;
  }

  const char* mPath;
  ModuleLibrary* mLibrary = nullptr;
  Steinberg::IPluginFactory* mFactory = nullptr;
};
