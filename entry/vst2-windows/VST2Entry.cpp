// Entry points of the Windows VST 2.4 module: the loader's DllMain keeps the module handle, and
// VSTPluginMain (with its legacy name main) builds one plug-in instance per call under the
// module's creation lock and hands the host its effect record.

#include "entry/ModuleHandle.h"
#include "framework/core/InstanceInfo.h"
#include "entry/VST2Instance.h"
#include "framework/formats/vst2/VstInterface.h"

#include <windows.h>

#include <cstdlib>

// The class the entry instantiates. A build that checks the entry itself names a stand-in class
// in VQ_ENTRY_PLUGIN_HEADER, which declares it as EntryPlugin.
#if defined(VQ_ENTRY_PLUGIN_HEADER)
#include VQ_ENTRY_PLUGIN_HEADER
#else
#include "plugin/VardelQ5870.h"
using EntryPlugin = VardelQ5870;
#endif

HINSTANCE gModuleHandle = nullptr;

namespace
{
// Serialises the construction of instances: hosts may instantiate from several threads at once.
// Re-entrant, so a constructor that comes back into the entry on the same thread cannot deadlock.
// Created on first use and deleted when the module unloads.
INIT_ONCE gCreationLockOnce = INIT_ONCE_STATIC_INIT;
CRITICAL_SECTION gCreationLock;

void DeleteCreationLock()
{
  DeleteCriticalSection(&gCreationLock);
}

BOOL CALLBACK CreateCreationLock(PINIT_ONCE, PVOID, PVOID*)
{
  InitializeCriticalSection(&gCreationLock);
  // A DLL's exit handlers run when the DLL unloads.
  std::atexit(&DeleteCreationLock);
  return TRUE;
}

// Holds the creation lock for its lifetime, so that every path out of a construction, a throwing
// one included, releases it.
class CreationLockScope
{
public:
  CreationLockScope()
  {
    InitOnceExecuteOnce(&gCreationLockOnce, &CreateCreationLock, nullptr, nullptr);
    EnterCriticalSection(&gCreationLock);
  }
  ~CreationLockScope() { LeaveCriticalSection(&gCreationLock); }

  CreationLockScope(const CreationLockScope&) = delete;
  CreationLockScope& operator=(const CreationLockScope&) = delete;
};

EntryPlugin* ConstructPlugin(const InstanceInfo& info)
{
  const CreationLockScope lock;
  return new EntryPlugin(info);
}
} // namespace

extern "C" __declspec(dllexport) AEffect* VSTPluginMain(audioMasterCallback hostCallback)
{
  return CreateVST2Instance(hostCallback, ConstructPlugin);
}

// Older hosts look for "main" (see VQ_ASSEMBLER_NAME).
extern "C" __declspec(dllexport) AEffect* LegacyMain(audioMasterCallback hostCallback) __asm__(VQ_ASSEMBLER_NAME("main"));

extern "C" AEffect* LegacyMain(audioMasterCallback hostCallback)
{
  return VSTPluginMain(hostCallback);
}

// The loader passes the same module handle with every reason code.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
  gModuleHandle = instance;
  return TRUE;
}
