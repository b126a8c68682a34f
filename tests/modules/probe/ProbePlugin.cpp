/*
 * Builds a one-parameter VST2 effect whose configuration and constructor follow answers from the
 * host callback. The preset slot count is asked before the base class is built. The constructor
 * then announces its start, asks whether to throw, fills as many presets as the host says, and
 * announces its end. Without a host callback every question answers 0: no slots, no throw, no
 * presets. On Windows the file also exports a reader for the module handle and a way to call
 * DllMain directly.
 */
#include "tests/modules/probe/ProbePlugin.h"

#include "tests/modules/probe/ProbeProtocol.h"

#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include "entry/ModuleHandle.h"
#endif

namespace
{
VstIntPtr Ask(const InstanceInfo& info, ProbeProtocol::EQuestion question)
{
  if (!info.mVSTHostCallback)
    return 0;
  return info.mVSTHostCallback(nullptr, ProbeProtocol::kAudioMasterVendorSpecific, question,
                               ProbeProtocol::kProbeMagic, nullptr, 0.0f);
}

Config ProbeConfig(const InstanceInfo& info)
{
  Config config;
  config.nParams = 1;
  // Asked while the initializer runs, so the base class is built with the host's slot count.
  config.nPresets = static_cast<int>(Ask(info, ProbeProtocol::kAskPresetSlots));
  config.channelIOStr = "2-2";
  config.pluginName = "Probe";
  config.productName = "Probe";
  config.mfrName = "Vardel";
  config.vendorVersion = 0x00010000;
  config.uniqueID = ProbeProtocol::kProbeUniqueID;
  config.plugDoesChunks = true;
  return config;
}
} // namespace

ProbePlugin::ProbePlugin(const InstanceInfo& info)
  : IPlugVST2(info, ProbeConfig(info))
{
  Ask(info, ProbeProtocol::kConstructionBegins);
  if (Ask(info, ProbeProtocol::kAskThrow))
    throw std::runtime_error("probe construction refused");
  GetParam(0)->InitDouble("Level", 0.5, 0.0, 1.0, 0.01);
  const auto filled = static_cast<int>(Ask(info, ProbeProtocol::kAskFilledSlots));
  for (int i = 0; i < filled; ++i)
  {
    // Preset i holds Level 0.1 * i, so "Probe 3" holds 0.3.
    const double value = 0.1 * i;
    MakePresetFromValues(("Probe " + std::to_string(i)).c_str(), &value, 1);
  }
  Ask(info, ProbeProtocol::kConstructionEnds);
}

#if defined(_WIN32)
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// What the loader's calls of DllMain left in gModuleHandle.
extern "C" __declspec(dllexport) HINSTANCE VQProbeModuleHandle()
{
  return gModuleHandle;
}

// Calls the module's DllMain as the loader would.
extern "C" __declspec(dllexport) BOOL VQProbeCallDllMain(HINSTANCE instance, DWORD reason)
{
  // Null is passed as the reserved argument.
  return DllMain(instance, reason, nullptr);
}
#endif
