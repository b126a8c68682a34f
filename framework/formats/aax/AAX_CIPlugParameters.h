#pragma once

#include "framework/formats/aax/AAXDescription.h"
#include "framework/formats/aax/AAXObjects.h"
#include "framework/formats/aax/AAXPlugSetupInfo.h"

// The framework's base of a plug-in's effect-parameters object, and the description of its
// components.
class AAX_CIPlugParameters : public AAX_IEffectParameters
{
public:
  // Adds the component that setup describes to descriptor. AAX_SUCCESS, or the descriptor's error;
  // a null descriptor gives AAX_ERROR_NULL_OBJECT.
  static AAX_Result StaticDescribe(AAX_IEffectDescriptor* descriptor, const AAX_SIPlugSetupInfo& setup);
};
