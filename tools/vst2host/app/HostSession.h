#pragma once

#include "tools/vst2host/EffectInstance.h"
#include "tools/vst2host/ModuleLibrary.h"
#include "tools/vst2host/VstHost.h"

#include <memory>
#include <string>

// One loaded module and the host that instantiates it. Instances must go before the session.
class HostSession
{
public:
  bool Open(const std::string& modulePath, std::string& error);
  std::unique_ptr<EffectInstance> NewInstance(std::string& error);
  // A new instance prepared with the default set-up and resumed, as a host runs the effect whose
  // editor it shows.
  std::unique_ptr<EffectInstance> NewRunningInstance(std::string& error);
  VstHost& Host() { return mHost; }

private:
  std::unique_ptr<ModuleLibrary> mModule;
  VstHost mHost;
};
