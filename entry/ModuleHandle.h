#pragma once

#if defined(_WIN32)
#include <windows.h>
// The editor's drawing interface has a DrawText of its own, which the Windows macro would rename.
#undef DrawText

// The instance handle of the Windows module this code is linked into, written before the host
// creates a plug-in: by the module's load hook DllMain (VST2, AAX), or by InitDll, which the host
// calls right after loading the VST3 module. The Windows make-graphics function reads it so that
// the editor loads the fonts embedded in the module's resources. Each Windows deliverable defines
// it once, in its entry.
extern HINSTANCE gModuleHandle;
#endif
