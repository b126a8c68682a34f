#pragma once

#include "framework/formats/aax/AAXTypes.h"

#include <cstdint>

// What the host offers every object of a module: here, its report of a failed check.
class AAX_IHostServices
{
public:
  virtual ~AAX_IHostServices() = default;
  virtual AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                         std::int32_t flags) = 0;
};

// The module's connection to the host's services: made by the module's start-up export, cut by
// its shut-down export. Calls made while no host is connected do nothing.
class AAX_CHostServices
{
public:
  // hostServices: the host's services, or null to disconnect. The host keeps them alive while
  // connected.
  static void Set(AAX_IHostServices* hostServices);
  static AAX_IHostServices* Get();

  // Reports a failed check (note: the condition that failed) to the host, if connected. The
  // caller goes on either way.
  static AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note, std::int32_t flags);
};
