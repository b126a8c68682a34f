#include "entry/vst3/VST3CreationLock.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdlib>

namespace
{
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
} // namespace

VST3CreationLockScope::VST3CreationLockScope()
{
  InitOnceExecuteOnce(&gCreationLockOnce, &CreateCreationLock, nullptr, nullptr);
  EnterCriticalSection(&gCreationLock);
}

VST3CreationLockScope::~VST3CreationLockScope()
{
  LeaveCriticalSection(&gCreationLock);
}
#else
#include <pthread.h>

namespace
{
struct CreationLock
{
  pthread_mutex_t mMutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
  ~CreationLock() { pthread_mutex_destroy(&mMutex); }
};

// Initialised once, thread-safely, on the first call; its destructor runs when the module unloads.
pthread_mutex_t& CreationMutex()
{
  static CreationLock sLock;
  return sLock.mMutex;
}
} // namespace

VST3CreationLockScope::VST3CreationLockScope()
{
  pthread_mutex_lock(&CreationMutex());
}

VST3CreationLockScope::~VST3CreationLockScope()
{
  pthread_mutex_unlock(&CreationMutex());
}
#endif
