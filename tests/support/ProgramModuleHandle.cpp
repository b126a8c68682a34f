// A Windows test program plays the part of the plug-in's module: the editor finds its fonts in the
// program's own resources, which carry the same font resources as the DLL.
#include "entry/ModuleHandle.h"

HINSTANCE gModuleHandle = GetModuleHandleW(nullptr);
