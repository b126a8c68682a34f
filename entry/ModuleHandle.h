#pragma once

#if defined(_WIN32)
#include <windows.h>
// The editor's drawing interface has a DrawText of its own, which the Windows macro would rename.
#undef DrawText

// The instance handle of the Windows module this code is linked into. The module's load hook
// writes it before any other entry of the module runs; the editor reads it to load the fonts
// embedded in the module's resources. Each Windows deliverable defines it once, in its entry.
extern HINSTANCE gModuleHandle;
#endif
