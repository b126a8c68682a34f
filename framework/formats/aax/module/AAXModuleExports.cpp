// The exported entry points of an AAX module (see AAXModule.h). Compiled into each AAX module
// beside its entry, not into a library, so that the linker keeps every export.

#include "framework/formats/aax/AAXModule.h"

#if defined(_WIN32)
#define VQ_AAX_EXPORT extern "C" __declspec(dllexport)
#else
#define VQ_AAX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

VQ_AAX_EXPORT AAX_Result ACFStartup(AAX_IHostServices* hostServices)
{
  AAX_CHostServices::Set(hostServices);
  return AAX_SUCCESS;
}

VQ_AAX_EXPORT AAX_Result ACFShutdown()
{
  AAX_CHostServices::Set(nullptr);
  return AAX_SUCCESS;
}

VQ_AAX_EXPORT AAX_Result ACFRegisterPlugin(AAX_ICollection* collection)
{
  if (!collection)
    return AAX_ERROR_NULL_OBJECT;
  // The host may not be C++: no exception may reach it.
  try
  {
    return GetEffectDescriptions(collection);
  }
  catch (...)
  {
    return AAX_ERROR_NULL_OBJECT;
  }
}

VQ_AAX_EXPORT AAX_Result ACFRegisterComponent(AAX_IHostServices*, std::uint32_t, void** definition)
{
  if (definition)
    *definition = nullptr;
  return AAX_ERROR_UNIMPLEMENTED;
}

VQ_AAX_EXPORT AAX_Result ACFGetClassFactory(const void*, const void*, void** factory)
{
  if (factory)
    *factory = nullptr;
  return AAX_ERROR_UNIMPLEMENTED;
}

// The stand-in does not count the objects it handed out, so it never tells the host that the
// module may go while instances might still live.
VQ_AAX_EXPORT AAX_Result ACFCanUnloadNow()
{
  return AAX_ERROR_UNIMPLEMENTED;
}

VQ_AAX_EXPORT AAX_Result ACFGetSDKVersion(std::uint64_t* version)
{
  if (!version)
    return AAX_ERROR_NULL_OBJECT;
  *version = kAAXStandInSDKVersion;
  return AAX_SUCCESS;
}
