#include "framework/formats/aax/AAXHostServices.h"

#include <atomic>

namespace
{
// The one connection of this module to its host, set before and cleared after every other call
// of the host; atomic because the host may describe and create from different threads.
std::atomic<AAX_IHostServices*> gHostServices{nullptr};
} // namespace

void AAX_CHostServices::Set(AAX_IHostServices* hostServices)
{
  gHostServices.store(hostServices);
}

AAX_IHostServices* AAX_CHostServices::Get()
{
  return gHostServices.load();
}

AAX_Result AAX_CHostServices::HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                                  std::int32_t flags)
{
  if (AAX_IHostServices* hostServices = Get())
    return hostServices->HandleAssertFailure(file, line, note, flags);
  return AAX_SUCCESS;
}
