// Instance creation and module start-up of the AAX deliverable: MakePlug builds one plug-in under
// the module's creation lock for the framework's creation function, and DllMain keeps the module
// handle from which the editor loads its embedded fonts.

#include "entry/CreationLock.h"
#include "framework/core/InstanceInfo.h"
#include "framework/formats/aax/IPlugAAX.h"

#if defined(_WIN32)
#include "entry/ModuleHandle.h"

#include <windows.h>
#endif

// The class the entry instantiates. A build that checks the entry itself names a stand-in class
// in VQ_ENTRY_PLUGIN_HEADER, which declares it as EntryPlugin.
#if defined(VQ_ENTRY_PLUGIN_HEADER)
#include VQ_ENTRY_PLUGIN_HEADER
#else
#include "plugin/VardelQ5870.h"
using EntryPlugin = VardelQ5870;
#endif

// Never returns null: a failed allocation or construction throws, after the storage is released
// and the lock left. IPlugAAX::Create turns that into no instance for the host.
IPlugAAX* MakePlug(const InstanceInfo& info)
{
  const CreationLockScope lock;
  return new EntryPlugin(info);
}

#if defined(_WIN32)
HINSTANCE gModuleHandle = nullptr;

// The loader passes the same module handle with every reason code.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
  gModuleHandle = instance;
  return TRUE;
}
#endif
