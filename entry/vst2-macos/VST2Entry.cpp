// Entry points of the macOS VST 2.4 bundle: VSTPluginMain (with its legacy name main) builds one
// plug-in instance per call through MakePlug, under the module's creation lock, and hands the host
// its effect record. Portable POSIX code: the same source builds the Linux module.

#include "entry/CreationLock.h"
#include "framework/core/InstanceInfo.h"
#include "entry/VST2Instance.h"
#include "framework/formats/vst2/VstInterface.h"

// The class the entry instantiates. A build that checks the entry itself names a stand-in class
// in VQ_ENTRY_PLUGIN_HEADER, which declares it as EntryPlugin.
#if defined(VQ_ENTRY_PLUGIN_HEADER)
#include VQ_ENTRY_PLUGIN_HEADER
#else
#include "plugin/VardelQ5870.h"
using EntryPlugin = VardelQ5870;
#endif

#define VQ_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
// Never returns null: a failed allocation or construction throws, after the storage is released
// and the lock unlocked.
EntryPlugin* MakePlug(const InstanceInfo& info)
{
  const CreationLockScope lock;
  return new EntryPlugin(info);
}
} // namespace

VQ_EXPORT AEffect* VSTPluginMain(audioMasterCallback hostCallback)
{
  return CreateVST2Instance(hostCallback, MakePlug);
}

// Older hosts look for "main" (see VQ_ASSEMBLER_NAME).
VQ_EXPORT AEffect* LegacyMain(audioMasterCallback hostCallback) __asm__(VQ_ASSEMBLER_NAME("main"));

VQ_EXPORT AEffect* LegacyMain(audioMasterCallback hostCallback)
{
  return VSTPluginMain(hostCallback);
}
