#pragma once

#include "tools/audio/AudioBuffer.h"
#include "tools/vst2host/EffectInstance.h"
#include "tools/vst2host/ModuleLibrary.h"
#include "tools/vst2host/VstHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The built modules, as the build names them.
inline const char* PluginModulePath()
{
  return VQ_PLUGIN_MODULE;
}

inline const char* ProbeModulePath()
{
  return VQ_PROBE_MODULE;
}

// The module at path, loaded on first use and kept for the rest of the test process, as a host
// keeps a module for its session. (The system libraries the Linux module brings in keep allocations
// that an unload would orphan, which the leak checker of the sanitizer builds reports.) Null, with
// a failure recorded, when it cannot be loaded.
ModuleLibrary* LoadedModule(const char* path);

// A test that instantiates a module as a host does.
class ModuleTest : public ::testing::Test
{
protected:
  explicit ModuleTest(const char* path) : mPath(path) {}

  void SetUp() override
  {
    mModule = LoadedModule(mPath);
    ASSERT_TRUE(mModule);
  }

  std::unique_ptr<EffectInstance> NewInstance(VstHost& host, const char* entryName = "VSTPluginMain")
  {
    std::string error;
    std::unique_ptr<EffectInstance> instance = EffectInstance::Create(mModule->FindEntry(entryName), host, error);
    EXPECT_TRUE(instance) << error;
    return instance;
  }

  std::unique_ptr<EffectInstance> NewInstance() { return NewInstance(mHost); }

  const char* mPath;
  ModuleLibrary* mModule = nullptr;
  VstHost mHost;
};

class PluginModuleTest : public ModuleTest
{
protected:
  PluginModuleTest() : ModuleTest(PluginModulePath()) {}
};

// A stereo (or mono) test signal: the plucked bass line, 0.4 s by default.
AudioBuffer MakeBassInput(int sampleRate, int channels, double seconds = 0.4);
