#include "framework/formats/aax/AAX_CEffectGUI_IPLUG.h"

#include <new>

AAX_IACFUnknown* AAX_CEffectGUI_IPLUG::Create()
{
  // The host may not be C++: no exception may reach it.
  return new (std::nothrow) AAX_CEffectGUI_IPLUG;
}
