/*
 * Owns one loaded module and the host handed to every instance made from it. NewInstance fails
 * until Open has loaded a module, and NewRunningInstance prepares and resumes what NewInstance
 * makes.
 */
#include "tools/vst2host/app/HostSession.h"

bool HostSession::Open(const std::string& modulePath, std::string& error)
{
  mModule = ModuleLibrary::Load(modulePath, error);
  return mModule != nullptr;
}

std::unique_ptr<EffectInstance> HostSession::NewInstance(std::string& error)
{
  if (!mModule)
  {
    error = "no module loaded";
    return nullptr;
  }
  return EffectInstance::Create(mModule->FindEntry(), mHost, error);
}

std::unique_ptr<EffectInstance> HostSession::NewRunningInstance(std::string& error)
{
  std::unique_ptr<EffectInstance> effect = NewInstance(error);
  // A failed Prepare leaves its reason in error, and the half-made instance is destroyed on
  // return.
  if (!effect || !effect->Prepare(ProcessSetup(), error))
    return nullptr;
  effect->Resume();
  return effect;
}
