// Entry points of the macOS VST 2.4 bundle: VSTPluginMain (with its legacy name main) builds one
// plug-in instance per call through MakePlug, under the module's creation lock, and hands the host
// its effect record. Portable POSIX code: the same source builds the Linux module.

#include "framework/core/InstanceInfo.h"
#include "entry/VST2Instance.h"
#include "framework/formats/vst2/VstInterface.h"

#include <pthread.h>

// The class the entry instantiates. A build that checks the entry itself names a stand-in class
// in VQ_ENTRY_PLUGIN_HEADER, which declares it as EntryPlugin.
#if defined(VQ_ENTRY_PLUGIN_HEADER)
#include VQ_ENTRY_PLUGIN_HEADER
#else
#include "plugin/VardelQ5870.h"
using EntryPlugin = VardelQ5870;
#endif

#define VQ_EXPORT extern "C" __attribute__((visibility("default")))

// macOS spells the static initialiser of a recursive mutex without the suffix glibc gives it.
#if defined(PTHREAD_RECURSIVE_MUTEX_INITIALIZER)
#define VQ_RECURSIVE_MUTEX_INITIALIZER PTHREAD_RECURSIVE_MUTEX_INITIALIZER
#else
#define VQ_RECURSIVE_MUTEX_INITIALIZER PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP
#endif

namespace
{
// Serialises the construction of instances: hosts may instantiate from several threads at once.
// Recursive, so a constructor that comes back into the entry on the same thread cannot deadlock.
struct CreationLock
{
  pthread_mutex_t mMutex = VQ_RECURSIVE_MUTEX_INITIALIZER;
  ~CreationLock() { pthread_mutex_destroy(&mMutex); }
};

// Initialised once, thread-safely, on the first call; its destructor is registered as an exit
// handler and runs when the module unloads.
pthread_mutex_t& CreationMutex()
{
  static CreationLock sLock;
  return sLock.mMutex;
}

// Holds the mutex for its lifetime, so that every path out of a construction, a throwing one
// included, unlocks it.
class CreationLockScope
{
public:
  explicit CreationLockScope(pthread_mutex_t& mutex) : mMutex(mutex) { pthread_mutex_lock(&mMutex); }
  ~CreationLockScope() { pthread_mutex_unlock(&mMutex); }

  CreationLockScope(const CreationLockScope&) = delete;
  CreationLockScope& operator=(const CreationLockScope&) = delete;

private:
  pthread_mutex_t& mMutex;
};

// Never returns null: a failed allocation or construction throws, after the storage is released
// and the lock unlocked.
EntryPlugin* MakePlug(const InstanceInfo& info)
{
  const CreationLockScope lock(CreationMutex());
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
