// Entry points of the Windows VST 2.4 module: the loader's DllMain keeps the module handle, and
// VSTPluginMain (with its legacy name main) builds one plug-in instance per call under the
// module's creation lock and hands the host its effect record.

#include "entry/CreationLock.h"
#include "entry/ModuleHandle.h"
#include "framework/core/InstanceInfo.h"
#include "entry/VST2Instance.h"
#include "framework/formats/vst2/VstInterface.h"

#include <windows.h>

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
