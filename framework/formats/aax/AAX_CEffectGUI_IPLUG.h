#pragma once

#include "framework/formats/aax/AAXObjects.h"

// The GUI object the host creates beside each instance's effect-parameters object. The editor
// opens through the plug-in's own make-graphics and layout functions; this object only stands for
// the instance's GUI towards the host.
class AAX_CEffectGUI_IPLUG : public AAX_IEffectGUI
{
public:
  // The GUI creation function a module registers under kAAX_ProcPtrID_Create_EffectGUI; null
  // when no object could be made.
  static AAX_IACFUnknown* Create();
};
