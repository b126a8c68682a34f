// Instance creation and module start-up of the AAX deliverable: MakePlug builds one plug-in under
// the module's creation lock for the framework's creation function, and DllMain keeps the module
// handle from which the editor loads its embedded fonts.

#include "framework/core/InstanceInfo.h"
#include "framework/formats/aax/IPlugAAX.h"

#include <cstdlib>

#if defined(_WIN32)
#include "entry/ModuleHandle.h"

#include <windows.h>
#else
#include <pthread.h>
#endif

// The class the entry instantiates. A build that checks the entry itself names a stand-in class
// in VQ_ENTRY_PLUGIN_HEADER, which declares it as EntryPlugin.
#if defined(VQ_ENTRY_PLUGIN_HEADER)
#include VQ_ENTRY_PLUGIN_HEADER
#else
#include "plugin/VardelQ5870.h"
using EntryPlugin = VardelQ5870;
#endif

namespace
{
// Serialises the construction of instances: hosts may instantiate from several threads at once.
// Re-entrant, so a constructor that comes back into the entry on the same thread cannot deadlock.
// Created on first use by a one-time initialisation and deleted when the module unloads.
#if defined(_WIN32)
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
// one included, leaves it.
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
#else
// The build of this entry for the POSIX systems the tests run on: a recursive mutex, initialised
// with the function-local static's one-time initialisation, destroyed by its exit handler.
#if defined(PTHREAD_RECURSIVE_MUTEX_INITIALIZER)
#define VQ_RECURSIVE_MUTEX_INITIALIZER PTHREAD_RECURSIVE_MUTEX_INITIALIZER
#else
#define VQ_RECURSIVE_MUTEX_INITIALIZER PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP
#endif

struct CreationLock
{
  pthread_mutex_t mMutex = VQ_RECURSIVE_MUTEX_INITIALIZER;
  ~CreationLock() { pthread_mutex_destroy(&mMutex); }
};

class CreationLockScope
{
public:
  CreationLockScope() : mMutex(Mutex()) { pthread_mutex_lock(&mMutex); }
  ~CreationLockScope() { pthread_mutex_unlock(&mMutex); }

  CreationLockScope(const CreationLockScope&) = delete;
  CreationLockScope& operator=(const CreationLockScope&) = delete;

private:
  static pthread_mutex_t& Mutex()
  {
    static CreationLock sLock;
    return sLock.mMutex;
  }

  pthread_mutex_t& mMutex;
};
#endif
} // namespace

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
