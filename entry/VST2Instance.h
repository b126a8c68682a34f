#pragma once

// What both VST2 entries do with a new instance, whichever creation lock built it.

#include "framework/core/InstanceInfo.h"
#include "framework/formats/vst2/VstInterface.h"

// Builds one instance through construct (which takes the creation lock and returns the new object,
// or null) and readies it for the host: unfilled preset slots get the default preset and the host
// sees at least one program. No exception may reach the host, which may not even be C++: a failed
// creation is reported as no instance.
template <typename Construct>
AEffect* CreateVST2Instance(audioMasterCallback hostCallback, Construct construct)
{
  InstanceInfo info;
  info.mVSTHostCallback = hostCallback;

  decltype(construct(info)) plugin = nullptr;
  try
  {
    plugin = construct(info);
    if (!plugin)
      return nullptr;
    // The new object is known to no other thread yet, so this needs no lock.
    plugin->EnsureDefaultPreset();
  }
  catch (...)
  {
    delete plugin;
    return nullptr;
  }

  AEffect& effect = plugin->GetAEffect();
  if (effect.numPrograms < 1)
    effect.numPrograms = 1;
  return &effect;
}

// Older hosts look for "main". C++ reserves that name for a program's int main, so the function has
// another name in the source and is exported under the assembler name main (with the platform's
// prefix for C names: "_" on macOS, none on Linux and Windows x64).
#define VQ_STRINGIFY_EXPANDED(x) #x
#define VQ_STRINGIFY(x) VQ_STRINGIFY_EXPANDED(x)
#define VQ_ASSEMBLER_NAME(name) VQ_STRINGIFY(__USER_LABEL_PREFIX__) name
