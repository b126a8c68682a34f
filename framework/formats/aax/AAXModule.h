#pragma once

#include "framework/formats/aax/AAXDescription.h"
#include "framework/formats/aax/AAXHostServices.h"
#include "framework/formats/aax/AAXTypes.h"

#include <cstdint>

// What an AAX module exports to its host, and the description function its entry defines.
//
// The host connects its services with ACFStartup, has the module describe its effects into a
// fresh collection with ACFRegisterPlugin, creates instances through the creation functions the
// description registered, and disconnects with ACFShutdown. This stand-in has no class factory and
// no component registration: those exports answer AAX_ERROR_UNIMPLEMENTED.

// Defined by the module's entry: describes the module's effects into collection. AAX_SUCCESS or an
// error, which registration returns to the host.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);

// The stand-in's SDK version, as ACFGetSDKVersion reports it.
constexpr std::uint64_t kAAXStandInSDKVersion = 0x0000000100000000ull;

extern "C"
{
using ACFStartupProc = AAX_Result (*)(AAX_IHostServices* hostServices);
using ACFShutdownProc = AAX_Result (*)();
using ACFRegisterPluginProc = AAX_Result (*)(AAX_ICollection* collection);
using ACFRegisterComponentProc = AAX_Result (*)(AAX_IHostServices* hostServices, std::uint32_t index, void** definition);
using ACFGetClassFactoryProc = AAX_Result (*)(const void* classID, const void* interfaceID, void** factory);
using ACFCanUnloadNowProc = AAX_Result (*)();
using ACFGetSDKVersionProc = AAX_Result (*)(std::uint64_t* version);
}

// The exported names, in the order a host looks them up.
inline constexpr const char* kAAXModuleExports[] = {
  "ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent",
  "ACFRegisterPlugin", "ACFShutdown", "ACFStartup",
};
