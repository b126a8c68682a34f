#pragma once

// What the VST2 fuzz targets share: an effect made as the VST2 entry makes it (driven through its
// real dispatcher and processing functions), and the checks that hold after any call.

#include "entry/VST2Instance.h"
#include "plugin/VardelQ5870.h"
#include "tests/fuzz/FuzzReader.h"
#include "tests/fuzz/PluginSnapshot.h"

#include <cmath>
#include <string>
#include <vector>

namespace Fuzz {

inline VstIntPtr SilentHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
  return 0;
}

// An effect built and opened as the entry point builds it; closed (and deleted) on destruction.
class Effect
{
public:
  Effect()
  {
    mEffect = CreateVST2Instance(&SilentHost, [](const InstanceInfo& info) { return new VardelQ5870(info); });
    if (!mEffect)
      Fail("no effect");
    Dispatch(effOpen);
  }
  ~Effect() { Dispatch(effClose); }

  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  AEffect& Get() { return *mEffect; }
  VardelQ5870& Plugin() { return *static_cast<VardelQ5870*>(static_cast<IPlugVST2*>(mEffect->object)); }

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
  {
    return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
  }

private:
  AEffect* mEffect = nullptr;
};

// Every parameter reads back within 0..1 through the host interface, and its plain value lies in
// its range.
inline void CheckParameters(AEffect& effect, VardelQ5870& plugin)
{
  for (int i = 0; i < effect.numParams; ++i)
  {
    const float normalised = effect.getParameter(&effect, i);
    if (!(normalised >= 0.0f && normalised <= 1.0f))
      Fail("parameter outside 0..1", i, normalised);
  }
  CheckParameterValues(plugin);
}

} // namespace Fuzz
