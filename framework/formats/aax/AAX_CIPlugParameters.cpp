/*
 * Passes the component that setup describes to the host's effect descriptor, and refuses a null
 * descriptor.
 */
#include "framework/formats/aax/AAX_CIPlugParameters.h"

AAX_Result AAX_CIPlugParameters::StaticDescribe(AAX_IEffectDescriptor* descriptor, const AAX_SIPlugSetupInfo& setup)
{
  if (!descriptor)
    return AAX_ERROR_NULL_OBJECT;
  return descriptor->AddComponent(setup);
}
