/*
 * Builds a one-parameter AAX effect whose constructor runs the hooks in gAAXProbeHooks before and
 * after its own work, and can be made to throw, so tests can watch or disturb construction.
 */
#include "tests/modules/aax/AAXProbePlugin.h"

#include "framework/core/FourCC.h"

#include <stdexcept>

AAXProbeHooks gAAXProbeHooks;

namespace
{
Config ProbeConfig()
{
  Config config;
  config.nParams = 1;
  config.nPresets = 1;
  config.channelIOStr = "1-1 2-2";
  config.pluginName = "AAX Probe";
  config.mfrName = "Vardel";
  config.uniqueID = FourCC("VqPa");
  config.plugDoesChunks = true;
  return config;
}
} // namespace

AAXProbePlugin::AAXProbePlugin(const InstanceInfo& info)
  : IPlugAAX(info, ProbeConfig())
{
  if (gAAXProbeHooks.onConstructionBegins)
    gAAXProbeHooks.onConstructionBegins();
  // The throw comes after onConstructionBegins, so a refused construction still runs the begin
  // hook but never runs onConstructionEnds.
  if (gAAXProbeHooks.throwOnConstruction)
    throw std::runtime_error("probe construction refused");
  GetParam(0)->InitDouble("Level", 0.5, 0.0, 1.0, 0.01);
  if (gAAXProbeHooks.onConstructionEnds)
    gAAXProbeHooks.onConstructionEnds();
}
